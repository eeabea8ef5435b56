#pragma once

#include <string>

namespace orv {

// What plays the sounds. The audio engine keeps the volumes and hands out
// effect ids; a backend only makes (or records) the sound. Paths arrive
// resolved through the search paths; volumes arrive clamped to 0..1.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadMusic(const std::string& path) = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // False once a track that does not loop has ended, or when none plays.
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& path) = 0;
    // False when the sound cannot be played.
    virtual bool playEffect(unsigned int effectId, const std::string& path, bool loop, float pitch,
                            float pan, float gain) = 0;
    virtual void stopEffect(unsigned int effectId) = 0;
    virtual void pauseEffect(unsigned int effectId) = 0;
    virtual void resumeEffect(unsigned int effectId) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void unloadEffect(const std::string& path) = 0;
};

}  // namespace orv
