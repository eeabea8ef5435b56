// The mixer backend behind the audio engine, on SDL's silent audio driver:
// sounds whose files exist really play, at the volumes the game sets, and
// everything is recorded as the headless backend records it.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "DesktopTestSupport.h"
#include "orv/base/Log.h"
#include "orv/desktop/MixerAudioBackend.h"
#include "orv/services/AudioEngine.h"

using namespace orv;

namespace {

// A mono 16-bit sine of the given length as a WAV file.
void writeTone(const std::string& path, float seconds) {
    const std::uint32_t rate = 22050;
    const std::uint32_t samples = static_cast<std::uint32_t>(rate * seconds);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * ((i / 25) % 2 ? 1 : -1))));
}

class MixerAudioTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        writeTone(folder.path() + "click.wav", 2.0f);
        writeTone(folder.path() + "short.wav", 0.05f);
        FileUtils::getInstance()->addSearchPath(folder.path(), true);
        auto backend = std::make_unique<MixerAudioBackend>();
        mixer = backend.get();
        AudioEngine::getInstance()->setBackend(std::move(backend));
        ASSERT_TRUE(mixer->isDeviceOpen()) << "the dummy audio driver opens";
    }

    DesktopTestFolder folder;
    MixerAudioBackend* mixer = nullptr;
};

TEST_F(MixerAudioTest, AnExistingSoundPlaysAtTheVolumesTheGameSets) {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->setEffectsVolume(0.5f);
    const unsigned int id = audio->playEffect("click.wav", false, 1.0f, 0.0f, 0.5f);
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(mixer->isEffectSounding(id));
    const int channel = mixer->channelOf(id);
    EXPECT_EQ(mixer->channelVolume(channel), 32) << "gain 0.5 at effects volume 0.5";
    audio->setEffectsVolume(1.0f);
    EXPECT_EQ(mixer->channelVolume(channel), 64) << "a playing effect follows the volume";

    audio->pauseEffect(id);
    EXPECT_FALSE(mixer->isEffectSounding(id));
    audio->resumeEffect(id);
    EXPECT_TRUE(mixer->isEffectSounding(id));
    audio->stopEffect(id);
    EXPECT_EQ(mixer->channelOf(id), -1);
    EXPECT_EQ(
        mixer->countOf("playEffect", FileUtils::getInstance()->fullPathForFilename("click.wav")),
        1u)
        << "recorded as well";

    // Unloading a sound that plays stops it first; it loads again when next
    // played.
    const unsigned int again = audio->playEffect("click.wav");
    audio->unloadEffect("click.wav");
    EXPECT_EQ(mixer->channelOf(again), -1);
    EXPECT_TRUE(mixer->isEffectSounding(audio->playEffect("click.wav")));
}

TEST_F(MixerAudioTest, AMissingSoundIsLoggedOnceAndOnlyRecorded) {
    std::vector<std::string> warnings;
    setLogSink([&warnings](LogLevel level, const std::string& line) {
        if (level == LogLevel::Warning)
            warnings.push_back(line);
    });
    AudioEngine* audio = AudioEngine::getInstance();
    const unsigned int id = audio->playEffect("GameMusic/no_such_sound.mp3");
    EXPECT_NE(id, 0u) << "the game goes on as if it played";
    EXPECT_EQ(mixer->channelOf(id), -1);
    audio->playEffect("GameMusic/no_such_sound.mp3");
    audio->playBackgroundMusic("GameMusic/no_such_music.mp3", true);
    resetLogSink();
    EXPECT_EQ(mixer->countOf("playMusic"), 1u);
    EXPECT_EQ(mixer->effectsPlayed().size(), 2u);
    EXPECT_EQ(warnings.size(), 2u) << "one line per missing name";
}

// The game names ".mp3" files; the build writes its placeholder sounds as
// WAV files of the same stem, and those play in their place.
TEST_F(MixerAudioTest, TheGamesSoundNamesPlayTheBuildsPlaceholders) {
    AudioEngine* audio = AudioEngine::getInstance();
    for (const char* name : {"GameMusic/UI_ClickBtn_1.mp3", "GameMusic/game_env_15.mp3",
                             "GameMusic/card_bundleCard_5.mp3", "GameMusic/map_walk_3.mp3"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(
            MixerAudioBackend::playableFile(FileUtils::getInstance()->fullPathForFilename(name)),
            "");
        EXPECT_TRUE(mixer->isEffectSounding(audio->playEffect(name)));
    }
    audio->playBackgroundMusic("GameMusic/game_BgSound2.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // A file of the asked name itself wins over the stems.
    EXPECT_EQ(MixerAudioBackend::playableFile(folder.path() + "click.wav"),
              folder.path() + "click.wav");
}

TEST_F(MixerAudioTest, MusicThatDoesNotLoopEndsByItself) {
    AudioEngine* audio = AudioEngine::getInstance();
    audio->setBackgroundMusicVolume(0.25f);
    audio->playBackgroundMusic("short.wav", false);
    EXPECT_EQ(mixer->musicVolume(), 32);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // The track lasts 50 ms of real playback; wait for it with a deadline.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (audio->isBackgroundMusicPlaying() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    audio->playBackgroundMusic("click.wav", true);
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

}  // namespace
