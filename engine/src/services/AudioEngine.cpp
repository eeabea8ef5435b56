/*
 * Plays music and effects through a replaceable backend. Calls that take a file name reject an
 * empty one and resolve it to a full path before passing the work on. backend_ is never null, so
 * no call has to test it. The engine itself keeps the volumes, which must outlast a backend
 * change, and the counter that numbers the effects.
 */
#include "orv/services/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "orv/base/Log.h"
#include "orv/services/AudioBackend.h"
#include "orv/services/FileUtils.h"
#include "orv/services/RecordingAudioBackend.h"

namespace orv {

namespace {

AudioEngine* instance = nullptr;

std::string resolve(const std::string& path) {
    return FileUtils::getInstance()->fullPathForFilename(path);
}

// False for a volume that is no number at all; others are clamped.
bool clampVolume(float* volume) {
    // Comparisons with NaN are false, so the clamp below would quietly turn it into 0; infinities
    // pass this check and end at 0 or 1.
    if (!ORV_CHECK(!std::isnan(*volume), "a volume must be a number"))
        return false;
    *volume = std::min(1.0f, std::max(0.0f, *volume));
    return true;
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    if (!instance)
        instance = new AudioEngine();
    return instance;
}

void AudioEngine::destroyInstance() {
    delete instance;
    instance = nullptr;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<RecordingAudioBackend>()) {}

AudioEngine::~AudioEngine() {
    backend_->stopAllEffects();
    backend_->stopMusic(true);
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend falls silent before it is destroyed; music and effects are not carried over
    // to the new one.
    backend_->stopAllEffects();
    backend_->stopMusic(true);
    // A null argument selects the recording backend, which keeps backend_ valid.
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    // A new backend has not been told the volumes set earlier, so the engine's own values are
    // passed on.
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

// Null when another kind of backend is in use.
RecordingAudioBackend* AudioEngine::getRecordingBackend() const {
    return dynamic_cast<RecordingAudioBackend*>(backend_.get());
}

// --- background music -----------------------------------------------------------------

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    if (!ORV_CHECK(!path.empty(), "preloading music without a name"))
        return;
    backend_->preloadMusic(resolve(path));
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (!ORV_CHECK(!path.empty(), "playing music without a name"))
        return;
    backend_->playMusic(resolve(path), loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    backend_->stopMusic(releaseData);
}

void AudioEngine::pauseBackgroundMusic() {
    backend_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    backend_->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return backend_->isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    if (!clampVolume(&volume))
        return;
    musicVolume_ = volume;
    backend_->setMusicVolume(volume);
}

// --- effects -----------------------------------------------------------------------------

void AudioEngine::preloadEffect(const std::string& path) {
    if (!ORV_CHECK(!path.empty(), "preloading an effect without a name"))
        return;
    backend_->preloadEffect(resolve(path));
}

unsigned int AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                     float gain) {
    if (!ORV_CHECK(!path.empty(), "playing an effect without a name"))
        return 0;
    // The id is drawn before the backend is asked, so a failed play uses up a number and the next
    // effect gets a new one.
    const unsigned int effectId = ++lastEffectId_;
    if (!backend_->playEffect(effectId, resolve(path), loop, pitch, pan, gain)) {
        ORV_LOG_WARNING("sound effect %s cannot be played", path.c_str());
        return 0;
    }
    return effectId;
}

void AudioEngine::stopEffect(unsigned int effectId) {
    // 0 is what a failed playEffect returns, so callers can pass its result on without checking
    // it.
    if (effectId != 0)
        backend_->stopEffect(effectId);
}

void AudioEngine::pauseEffect(unsigned int effectId) {
    if (effectId != 0)
        backend_->pauseEffect(effectId);
}

void AudioEngine::resumeEffect(unsigned int effectId) {
    if (effectId != 0)
        backend_->resumeEffect(effectId);
}

void AudioEngine::pauseAllEffects() {
    backend_->pauseAllEffects();
}

void AudioEngine::resumeAllEffects() {
    backend_->resumeAllEffects();
}

void AudioEngine::stopAllEffects() {
    backend_->stopAllEffects();
}

void AudioEngine::unloadEffect(const std::string& path) {
    if (!ORV_CHECK(!path.empty(), "unloading an effect without a name"))
        return;
    backend_->unloadEffect(resolve(path));
}

void AudioEngine::setEffectsVolume(float volume) {
    // A rejected volume leaves both the stored value and the backend as they were.
    if (!clampVolume(&volume))
        return;
    effectsVolume_ = volume;
    backend_->setEffectsVolume(volume);
}

}  // namespace orv
