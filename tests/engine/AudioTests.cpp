/*
 * Drives the audio engine without sound and checks what it passes on to a recording backend, which
 * logs each operation with its path, value and loop flag. Tests call the engine and then read
 * either its own state or the backend's log. The engine and the file service are single shared
 * instances, so the fixture destroys both after each test. Replacing the backend destroys the old
 * one, so pointers to it must not be used afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/ServicesTestFolder.h"
#include "orv/base/Log.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/FileUtils.h"
#include "orv/services/RecordingAudioBackend.h"

using namespace orv;

namespace {

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only the test's own folder is searched, so a name resolves to a full path just when the
        // test has written that file.
        FileUtils::getInstance()->setSearchPaths({folder.path()});
        audio = AudioEngine::getInstance();
        recorder = audio->getRecordingBackend();
        // A fatal failure here skips the test body, which would otherwise use the null pointer.
        ASSERT_NE(recorder, nullptr) << "headless, the recording backend plays";
    }
    void TearDown() override {
        AudioEngine::destroyInstance();
        FileUtils::destroyInstance();
    }

    ServicesTestFolder folder;
    AudioEngine* audio = nullptr;
    // Owned by the engine. It is valid until the backend is replaced or the engine is destroyed.
    RecordingAudioBackend* recorder = nullptr;
};

// Hands its record out when the engine lets it go.
class KeepingBackend : public RecordingAudioBackend {
public:
    explicit KeepingBackend(std::vector<AudioCall>* out) : out_(out) {}
    // Runs before the base class is destroyed, so the log can still be read. The vector behind the
    // pointer has to outlive this backend.
    ~KeepingBackend() override { *out_ = calls(); }

private:
    std::vector<AudioCall>* out_;
};

}  // namespace

TEST_F(AudioTest, BackgroundMusicPlaysPausesResumesAndStops) {
    // Returns the full path of the file it creates, which is what the backend must be given
    // although the engine is called with the short name.
    const std::string track = folder.write("GameMusic/Map_Bg.mp3", "mp3");
    audio->preloadBackgroundMusic("GameMusic/Map_Bg.mp3");
    audio->playBackgroundMusic("GameMusic/Map_Bg.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(recorder->currentMusic(), track) << "names resolve through the search paths";
    ASSERT_EQ(recorder->countOf("playMusic", track), 1u);
    EXPECT_TRUE(recorder->calls().back().loop);

    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Stopping with true also releases the track. That is why the resume below has nothing to
    // start, unlike the one after a pause.
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "nothing to resume after a release";

    // A missing file keeps its name: the backend decides what to do.
    audio->playBackgroundMusic("GameMusic/Missing.mp3");
    EXPECT_EQ(recorder->currentMusic(), "GameMusic/Missing.mp3");
}

TEST_F(AudioTest, VolumesAreClampedAndReachTheBackend) {
    struct Case {
        // The kept value is the asked one limited to 0 to 1: -0.1 becomes 0 and 1.1 becomes 1,
        // while both ends pass unchanged.
        float asked;
        float kept;
    } cases[] = {{0.5f, 0.5f}, {-0.1f, 0.0f}, {1.1f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
    for (const Case& c : cases) {
        audio->setBackgroundMusicVolume(c.asked);
        // Set last on purpose of the checks below: the newest entry in the log is then the effects
        // volume, already clamped.
        audio->setEffectsVolume(c.asked);
        EXPECT_EQ(audio->getBackgroundMusicVolume(), c.kept) << c.asked;
        EXPECT_EQ(audio->getEffectsVolume(), c.kept) << c.asked;
        EXPECT_EQ(recorder->calls().back().operation, "setEffectsVolume");
        EXPECT_EQ(recorder->calls().back().value, c.kept);
    }
    int asserts = 0;
    setAssertHandler([&](const std::string&) { ++asserts; });
    // Comparisons with NaN are false, so a plain clamp need not catch it. It has to be reported
    // once and leave the volume at 1, the value of the last case above.
    audio->setEffectsVolume(std::nanf(""));
    resetAssertHandler();
    EXPECT_EQ(asserts, 1);
    EXPECT_EQ(audio->getEffectsVolume(), 1.0f) << "a volume that is no number is refused";
}

TEST_F(AudioTest, EffectsGetDistinctIdsAndPauseAndResumeTogether) {
    // No such file exists in the test folder, so the backend receives the names as given.
    const unsigned int click = audio->playEffect("GameMusic/UI_ClickBtn_1.mp3");
    const unsigned int fire = audio->playEffect("GameMusic/Fire.mp3", true, 1.0f, 0.0f, 0.5f);
    EXPECT_NE(click, 0u);
    EXPECT_NE(fire, 0u);
    EXPECT_NE(click, fire);
    EXPECT_EQ(recorder->effectsPlayed(),
              (std::vector<std::string>{"GameMusic/UI_ClickBtn_1.mp3", "GameMusic/Fire.mp3"}));
    // The last argument, 0.5, is the value the backend records for a played effect.
    EXPECT_EQ(recorder->calls().back().value, 0.5f);

    audio->pauseAllEffects();
    EXPECT_FALSE(recorder->isEffectPlaying(click));
    EXPECT_FALSE(recorder->isEffectPlaying(fire));
    audio->resumeAllEffects();
    EXPECT_TRUE(recorder->isEffectPlaying(fire));
    // After the calls for all effects, pausing one must leave the other playing, which shows that
    // the ids are told apart.
    audio->pauseEffect(fire);
    EXPECT_FALSE(recorder->isEffectPlaying(fire));
    EXPECT_TRUE(recorder->isEffectPlaying(click));
    audio->resumeEffect(fire);
    audio->stopEffect(click);
    EXPECT_FALSE(recorder->isEffectPlaying(click));
    EXPECT_TRUE(recorder->isEffectPlaying(fire));
    audio->stopAllEffects();
    EXPECT_FALSE(recorder->isEffectPlaying(fire));

    audio->preloadEffect("GameMusic/UI_Scene_In.mp3");
    audio->unloadEffect("GameMusic/UI_Scene_In.mp3");
    EXPECT_EQ(recorder->countOf("preloadEffect", "GameMusic/UI_Scene_In.mp3"), 1u);
    EXPECT_EQ(recorder->countOf("unloadEffect", "GameMusic/UI_Scene_In.mp3"), 1u);
}

TEST_F(AudioTest, ANewBackendStopsTheOldOneAndTakesTheVolumes) {
    // Declared before the backend that writes to it. The backend must be replaced inside this
    // test, because the engine's destruction in the tear-down would come after this vector is
    // gone.
    std::vector<AudioCall> oldCalls;
    audio->setBackend(std::make_unique<KeepingBackend>(&oldCalls));
    audio->setBackgroundMusicVolume(0.25f);
    audio->playBackgroundMusic("GameMusic/Game_Bg.mp3", true);
    audio->playEffect("GameMusic/UI_ClickBtn_1.mp3");

    // Null brings back a recording backend. The old one is destroyed here, which fills the vector.
    audio->setBackend(nullptr);
    // Fatal, because the index below would wrap around on a shorter log.
    ASSERT_GE(oldCalls.size(), 2u);
    EXPECT_EQ(oldCalls[oldCalls.size() - 2].operation, "stopAllEffects");
    EXPECT_EQ(oldCalls.back().operation, "stopMusic");

    RecordingAudioBackend* fresh = audio->getRecordingBackend();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // The volume was set on the old backend, so the new one can know 0.25 only if the engine keeps
    // it and hands it over, once and as the first recorded call. The music itself is not carried
    // over.
    ASSERT_EQ(fresh->countOf("setMusicVolume"), 1u);
    EXPECT_EQ(fresh->calls().front().value, 0.25f);
}
