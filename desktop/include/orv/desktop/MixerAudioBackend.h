#pragma once

#include <map>
#include <set>
#include <string>

#include "orv/services/RecordingAudioBackend.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace orv {

// Sound through SDL_mixer. Every call is recorded as the recording backend
// records it (tests and logs read the same list); a sound whose file exists
// is also played, at the volumes the audio engine sets. Without an audio
// device (a machine without sound, CI) it only records.
// Invariants:
// - An effect id maps to at most one mixer channel; a channel taken over by
//   a later effect no longer answers to the earlier id.
// - Decoded sounds stay loaded until unloadEffect() or the backend ends.
// - A name whose file is absent is played from the same stem with ".ogg",
//   then ".wav", through the search paths (the placeholder sounds are WAV
//   files beside the game's ".mp3" names); a sound found under none of them
//   is logged once and otherwise only recorded.
// Main thread only.
class MixerAudioBackend : public RecordingAudioBackend {
public:
    MixerAudioBackend();
    // Stops every sound and closes the device.
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    // True when an audio device opened.
    bool isDeviceOpen() const { return open_; }

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    bool playEffect(unsigned int effectId, const std::string& path, bool loop, float pitch,
                    float pan, float gain) override;
    void stopEffect(unsigned int effectId) override;
    void pauseEffect(unsigned int effectId) override;
    void resumeEffect(unsigned int effectId) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void unloadEffect(const std::string& path) override;

    // The mixer channel an effect plays on, or -1; and whether it sounds.
    int channelOf(unsigned int effectId) const;
    bool isEffectSounding(unsigned int effectId) const;
    // The mixer's volume of a channel (0..128) and of the music.
    int channelVolume(int channel) const;
    int musicVolume() const;
    // The file that plays for a name: the name itself when it exists, else
    // the first of its ".ogg" and ".wav" stems found; empty when none is.
    static std::string playableFile(const std::string& path);

private:
    Mix_Chunk* chunk(const std::string& path);
    // playableFile, logging a name found nowhere once.
    std::string fileToPlay(const std::string& path);
    void applyChannelVolume(int channel, float gain);

    bool open_ = false;
    _Mix_Music* music_ = nullptr;
    std::string musicPath_;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    std::map<std::string, Mix_Chunk*> chunks_;
    struct Playing {
        int channel = -1;
        float gain = 1;
    };
    std::map<unsigned int, Playing> effects_;
    std::set<std::string> reportedMissing_;
};

}  // namespace orv
