/*
 * Stands in for a real audio device: it plays nothing, but logs each call and keeps track of which
 * music and effects would be sounding. Every operation first appends an AudioCall through record
 * and then updates the state, so calls_ keeps the exact order of requests. Effects move by id
 * between the playing_ and paused_ sets. No effect ends by itself; it stays in a set until it is
 * stopped.
 */
#include "orv/services/RecordingAudioBackend.h"

#include <algorithm>

namespace orv {

// All operations share one record shape, so fields an operation has no use for carry filler
// values, such as id 0 where no effect is meant.
void RecordingAudioBackend::record(const std::string& operation, const std::string& path,
                                   unsigned int effectId, float value, bool loop) {
    calls_.push_back(AudioCall{operation, path, effectId, value, loop});
}

std::size_t RecordingAudioBackend::countOf(const std::string& operation,
                                           const std::string& path) const {
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [&](const AudioCall& call) {
            // An empty path counts the operation for all paths.
            return call.operation == operation && (path.empty() || call.path == path);
        }));
}

// Lists paths in the order they were played, with repeats, and includes effects that have since
// stopped.
std::vector<std::string> RecordingAudioBackend::effectsPlayed() const {
    std::vector<std::string> paths;
    for (const AudioCall& call : calls_) {
        if (call.operation == "playEffect")
            paths.push_back(call.path);
    }
    return paths;
}

// --- music ---------------------------------------------------------------------------

void RecordingAudioBackend::preloadMusic(const std::string& path) {
    record("preloadMusic", path);
}

void RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    record("playMusic", path, 0, 0, loop);
    music_ = path;
    musicPlaying_ = true;
}

void RecordingAudioBackend::stopMusic(bool releaseData) {
    // Logged before the path is cleared, so the entry still names the music. The loop field
    // carries releaseData here.
    record("stopMusic", music_, 0, 0, releaseData);
    musicPlaying_ = false;
    if (releaseData)
        music_.clear();
}

void RecordingAudioBackend::pauseMusic() {
    record("pauseMusic", music_);
    musicPlaying_ = false;
}

void RecordingAudioBackend::resumeMusic() {
    record("resumeMusic", music_);
    // Without a remembered path there is nothing to resume; the call is logged but the state stays
    // as it was.
    if (!music_.empty())
        musicPlaying_ = true;
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    record("setMusicVolume", "", 0, volume);
}

// --- effects ---------------------------------------------------------------------------

void RecordingAudioBackend::preloadEffect(const std::string& path) {
    record("preloadEffect", path);
}

// Reports success for any path, without looking for a file. The gain goes into the value field;
// pitch and pan are not recorded.
bool RecordingAudioBackend::playEffect(unsigned int effectId, const std::string& path, bool loop,
                                       float /*pitch*/, float /*pan*/, float gain) {
    record("playEffect", path, effectId, gain, loop);
    playing_.insert(effectId);
    return true;
}

void RecordingAudioBackend::stopEffect(unsigned int effectId) {
    record("stopEffect", "", effectId);
    playing_.erase(effectId);
    paused_.erase(effectId);
}

void RecordingAudioBackend::pauseEffect(unsigned int effectId) {
    record("pauseEffect", "", effectId);
    // erase returns how many ids it removed, so only an effect that was playing becomes paused; an
    // unknown or stopped id changes nothing.
    if (playing_.erase(effectId))
        paused_.insert(effectId);
}

void RecordingAudioBackend::resumeEffect(unsigned int effectId) {
    record("resumeEffect", "", effectId);
    if (paused_.erase(effectId))
        playing_.insert(effectId);
}

void RecordingAudioBackend::pauseAllEffects() {
    record("pauseAllEffects");
    // Adds to the set instead of replacing it, so effects paused one by one earlier stay paused.
    paused_.insert(playing_.begin(), playing_.end());
    playing_.clear();
}

void RecordingAudioBackend::resumeAllEffects() {
    record("resumeAllEffects");
    // Resumes every paused effect, including those paused singly through pauseEffect.
    playing_.insert(paused_.begin(), paused_.end());
    paused_.clear();
}

void RecordingAudioBackend::stopAllEffects() {
    record("stopAllEffects");
    playing_.clear();
    paused_.clear();
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    record("setEffectsVolume", "", 0, volume);
}

void RecordingAudioBackend::unloadEffect(const std::string& path) {
    record("unloadEffect", path);
}

}  // namespace orv
