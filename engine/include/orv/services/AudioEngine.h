#pragma once

#include <memory>
#include <string>

namespace orv {

class AudioBackend;
class RecordingAudioBackend;

// Background music (one track at a time) and sound effects, played through
// an AudioBackend; headless the backend is a RecordingAudioBackend. Names
// are resolved through FileUtils' search paths before they reach the
// backend.
// Invariants: both volumes stay within 0..1 (1 at start); effect ids are
// never 0 and never reused within one engine's life; 0 means no effect.
// Main thread only.
class AudioEngine {
public:
    static AudioEngine* getInstance();
    // Stops the music and every effect, then drops the backend.
    static void destroyInstance();

    // Stops what the old backend plays and hands it the current volumes.
    // Null puts a fresh recording backend in.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() const { return backend_.get(); }
    // The recording backend, or null when another backend plays.
    RecordingAudioBackend* getRecordingBackend() const;

    // --- background music ------------------------------------------------------
    void preloadBackgroundMusic(const std::string& path);
    // Replaces the track that plays.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    // `releaseData` also frees the decoded track.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    float getBackgroundMusicVolume() const { return musicVolume_; }
    // Clamped to 0..1.
    void setBackgroundMusicVolume(float volume);

    // --- effects -------------------------------------------------------------------
    void preloadEffect(const std::string& path);
    // The new effect's id, or 0 when it could not play.
    unsigned int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                            float pan = 0.0f, float gain = 1.0f);
    void stopEffect(unsigned int effectId);
    void pauseEffect(unsigned int effectId);
    void resumeEffect(unsigned int effectId);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void unloadEffect(const std::string& path);
    float getEffectsVolume() const { return effectsVolume_; }
    // Clamped to 0..1.
    void setEffectsVolume(float volume);

private:
    AudioEngine();
    ~AudioEngine();

    std::unique_ptr<AudioBackend> backend_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned int lastEffectId_ = 0;
};

}  // namespace orv
