#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "orv/services/AudioBackend.h"

namespace orv {

// One call the audio engine made, as the recording backend saw it.
struct AudioCall {
    // The backend operation: "playMusic", "pauseAllEffects", ...
    std::string operation;
    std::string path;
    unsigned int effectId = 0;
    // The volume of a volume call, the gain of playEffect.
    float value = 0;
    bool loop = false;
};

// The headless backend: plays nothing and records every call in order, so
// tests read what the game asked for. Music counts as playing from playMusic
// until it is stopped or paused (a track never ends by itself here).
class RecordingAudioBackend : public AudioBackend {
public:
    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Calls of the operation; with a path, only those for that path.
    std::size_t countOf(const std::string& operation, const std::string& path = "") const;
    // Paths of the effects played, in order.
    std::vector<std::string> effectsPlayed() const;
    const std::string& currentMusic() const { return music_; }
    // Effects started and neither stopped nor paused.
    bool isEffectPlaying(unsigned int effectId) const { return playing_.count(effectId) > 0; }

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_; }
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

private:
    void record(const std::string& operation, const std::string& path = "",
                unsigned int effectId = 0, float value = 0, bool loop = false);

    std::vector<AudioCall> calls_;
    std::string music_;
    bool musicPlaying_ = false;
    std::set<unsigned int> playing_;
    std::set<unsigned int> paused_;
};

}  // namespace orv
