/*
 * Plays one music track and up to 16 effects at a time through SDL_mixer, on top of
 * RecordingAudioBackend, which receives each playback call first. When no audio device opens,
 * open_ stays false and the recorded state is all there is. Sound data loads on first use or by a
 * preload call and is keyed by the requested path, even if a substitute file was found. effects_
 * links the caller's effect ids to mixer channels; since channels are reused, an entry must go
 * when its channel is taken over.
 */
#include "orv/desktop/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "orv/base/Log.h"
#include "orv/services/FileUtils.h"

namespace orv {

namespace {

// Also the bound of the loop in unloadEffect, which has to cover every allocated channel.
constexpr int kChannels = 16;

// Maps 0..1 to the mixer's 0..128: 0.5 gives 64, and 1.5 is clamped to 128.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool fileExists(const std::string& path) {
    return !path.empty() && FileUtils::getInstance()->isFileExist(path);
}

}  // namespace

// Falls back to a file of the same name in another format: for a missing music/a.mp3 it tries
// music/a.ogg, then music/a.wav. Empty when none exists.
std::string MixerAudioBackend::playableFile(const std::string& path) {
    if (fileExists(path))
        return path;
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a directory, as in snd.v2/click, so there is no
    // extension to replace.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    for (const char* extension : {".ogg", ".wav"}) {
        const std::string candidate =
            FileUtils::getInstance()->fullPathForFilename(path.substr(0, dot) + extension);
        if (fileExists(candidate))
            return candidate;
    }
    return std::string();
}

std::string MixerAudioBackend::fileToPlay(const std::string& path) {
    std::string file = playableFile(path);
    // insert() reports true only the first time, so each missing path is logged once however often
    // it is requested.
    if (file.empty() && reportedMissing_.insert(path).second)
        ORV_LOG_WARNING("no sound file for %s; it stays silent", path.c_str());
    return file;
}

MixerAudioBackend::MixerAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ORV_LOG_WARNING("no audio (%s); sounds are only recorded", SDL_GetError());
        return;
    }
    // A decoder that does not load is not fatal here; files that need it fail later with a warning
    // of their own.
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        ORV_LOG_WARNING("no audio device (%s); sounds are only recorded", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    // Set last, so the destructor tears down only a start that went all the way; the early returns
    // above undo their own steps.
    open_ = true;
}

MixerAudioBackend::~MixerAudioBackend() {
    if (!open_)
        return;
    // Playback stops before any data is freed, and the data is freed before the device closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_)
        Mix_FreeMusic(music_);
    for (auto& entry : chunks_)
        Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// --- music -----------------------------------------------------------------------

void MixerAudioBackend::preloadMusic(const std::string& path) {
    RecordingAudioBackend::preloadMusic(path);
    if (!open_ || path == musicPath_)
        return;
    const std::string file = fileToPlay(path);
    // The previous track stays loaded in this case, with musicPath_ still naming it.
    if (file.empty())
        return;
    // The old track must be silent before it is freed and replaced.
    Mix_HaltMusic();
    if (music_)
        Mix_FreeMusic(music_);
    music_ = Mix_LoadMUS(file.c_str());
    // Left empty on failure, so the next request for the path tries to load it again.
    musicPath_ = music_ ? path : std::string();
    if (!music_)
        ORV_LOG_WARNING("cannot decode the music %s: %s", path.c_str(), Mix_GetError());
}

void MixerAudioBackend::playMusic(const std::string& path, bool loop) {
    RecordingAudioBackend::playMusic(path, loop);
    if (!open_)
        return;
    preloadMusic(path);
    // Halts even if the new track turns out to be unplayable, so the old one does not run on in
    // its place.
    Mix_HaltMusic();
    // After a failed lookup music_ may still hold the previous track, which must not start under
    // the new path.
    if (!music_ || musicPath_ != path)
        return;
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    // For music, 1 means play once and -1 means repeat forever.
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void MixerAudioBackend::stopMusic(bool releaseData) {
    RecordingAudioBackend::stopMusic(releaseData);
    if (!open_)
        return;
    Mix_HaltMusic();
    // Without releaseData the track stays loaded, and playing the same path again skips the load.
    if (releaseData && music_) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
        musicPath_.clear();
    }
}

void MixerAudioBackend::pauseMusic() {
    RecordingAudioBackend::pauseMusic();
    if (open_)
        Mix_PauseMusic();
}

void MixerAudioBackend::resumeMusic() {
    RecordingAudioBackend::resumeMusic();
    if (open_)
        Mix_ResumeMusic();
}

bool MixerAudioBackend::isMusicPlaying() const {
    // A track that really plays answers for itself: it ends on its own
    // unless it loops.
    if (open_ && music_)
        return RecordingAudioBackend::isMusicPlaying() && Mix_PlayingMusic() != 0 &&
               Mix_PausedMusic() == 0;
    return RecordingAudioBackend::isMusicPlaying();
}

void MixerAudioBackend::setMusicVolume(float volume) {
    RecordingAudioBackend::setMusicVolume(volume);
    // Kept even without a device; playMusic applies it again at each start.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_)
        Mix_VolumeMusic(mixerVolume(musicVolume_));
}

int MixerAudioBackend::musicVolume() const {
    // Passing -1 reads the volume without changing it. The result is in mixer units, 0 to 128.
    return open_ ? Mix_VolumeMusic(-1) : 0;
}

// --- effects ---------------------------------------------------------------------

Mix_Chunk* MixerAudioBackend::chunk(const std::string& path) {
    auto found = chunks_.find(path);
    if (found != chunks_.end())
        return found->second;
    const std::string file = fileToPlay(path);
    if (file.empty())
        return nullptr;
    Mix_Chunk* loaded = Mix_LoadWAV(file.c_str());
    if (!loaded) {
        ORV_LOG_WARNING("cannot decode the sound %s: %s", path.c_str(), Mix_GetError());
        // Failures are not stored, so the next request tries to decode the file again.
        return nullptr;
    }
    chunks_.emplace(path, loaded);
    return loaded;
}

void MixerAudioBackend::preloadEffect(const std::string& path) {
    RecordingAudioBackend::preloadEffect(path);
    if (open_)
        chunk(path);
}

void MixerAudioBackend::applyChannelVolume(int channel, float gain) {
    // The product is clamped, not each factor: gain 2 at effects volume 0.5 gives full volume.
    Mix_Volume(channel, mixerVolume(gain * effectsVolume_));
}

bool MixerAudioBackend::playEffect(unsigned int effectId, const std::string& path, bool loop,
                                   float pitch, float pan, float gain) {
    // The recorded result is returned on every path below, whether or not a sound is heard.
    const bool recorded = RecordingAudioBackend::playEffect(effectId, path, loop, pitch, pan, gain);
    if (!open_)
        return recorded;
    Mix_Chunk* sound = chunk(path);
    if (!sound)
        return recorded;
    // Channel -1 picks a free one. Here the count is of extra repeats, so 0 plays once, unlike for
    // music. With all channels busy the effect stays silent.
    const int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0)
        return recorded;
    // The channel may have belonged to an effect that has ended.
    for (auto it = effects_.begin(); it != effects_.end();) {
        // Otherwise a late stopEffect for the old id would halt the new sound.
        it = it->second.channel == channel ? effects_.erase(it) : std::next(it);
    }
    // The gain is kept so that setEffectsVolume can work out the channel's volume anew.
    effects_[effectId] = Playing{channel, gain};
    applyChannelVolume(channel, gain);
    // Pan -1 (left) .. 1 (right); pitch has no mixer counterpart and is left
    // out.
    const float right = std::clamp((pan + 1) / 2, 0.0f, 1.0f);
    // The two sides add up to 254: pan 0 gives 127 and 127, pan 1 gives 0 and 254.
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround((1 - right) * 254)),
                   static_cast<Uint8>(std::lround(right * 254)));
    return recorded;
}

void MixerAudioBackend::stopEffect(unsigned int effectId) {
    RecordingAudioBackend::stopEffect(effectId);
    auto found = effects_.find(effectId);
    if (found == effects_.end())
        return;
    if (open_)
        Mix_HaltChannel(found->second.channel);
    effects_.erase(found);
}

void MixerAudioBackend::pauseEffect(unsigned int effectId) {
    RecordingAudioBackend::pauseEffect(effectId);
    const int channel = channelOf(effectId);
    // The channel check matters: -1 for an unknown id would tell the mixer to pause every channel.
    if (open_ && channel >= 0)
        Mix_Pause(channel);
}

void MixerAudioBackend::resumeEffect(unsigned int effectId) {
    RecordingAudioBackend::resumeEffect(effectId);
    const int channel = channelOf(effectId);
    // As in pauseEffect, -1 would reach all channels.
    if (open_ && channel >= 0)
        Mix_Resume(channel);
}

void MixerAudioBackend::pauseAllEffects() {
    RecordingAudioBackend::pauseAllEffects();
    if (open_)
        Mix_Pause(-1);
}

void MixerAudioBackend::resumeAllEffects() {
    RecordingAudioBackend::resumeAllEffects();
    if (open_)
        Mix_Resume(-1);
}

void MixerAudioBackend::stopAllEffects() {
    RecordingAudioBackend::stopAllEffects();
    if (open_)
        Mix_HaltChannel(-1);
    // Old ids must not point at channels that later effects will use.
    effects_.clear();
}

void MixerAudioBackend::setEffectsVolume(float volume) {
    RecordingAudioBackend::setEffectsVolume(volume);
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!open_)
        return;
    // Running effects change at once, each scaled by its own gain.
    for (const auto& entry : effects_)
        applyChannelVolume(entry.second.channel, entry.second.gain);
}

void MixerAudioBackend::unloadEffect(const std::string& path) {
    RecordingAudioBackend::unloadEffect(path);
    auto found = chunks_.find(path);
    if (found == chunks_.end())
        return;
    // A chunk must not be freed while any channel still plays it.
    for (int channel = 0; channel < kChannels; ++channel) {
        if (Mix_GetChunk(channel) == found->second)
            Mix_HaltChannel(channel);
    }
    for (auto it = effects_.begin(); it != effects_.end();) {
        // Mix_Playing also counts paused channels, so paused effects keep their entries; those
        // just halted or already ended go.
        it = Mix_Playing(it->second.channel) ? std::next(it) : effects_.erase(it);
    }
    Mix_FreeChunk(found->second);
    chunks_.erase(found);
}

// An id stays known after its sound has ended, until the channel is reused or the entry is
// cleared, so a channel here does not mean it is sounding.
int MixerAudioBackend::channelOf(unsigned int effectId) const {
    auto found = effects_.find(effectId);
    return found == effects_.end() ? -1 : found->second.channel;
}

bool MixerAudioBackend::isEffectSounding(unsigned int effectId) const {
    const int channel = channelOf(effectId);
    // A paused channel still counts as playing, hence the separate test.
    return open_ && channel >= 0 && Mix_Playing(channel) != 0 && Mix_Paused(channel) == 0;
}

int MixerAudioBackend::channelVolume(int channel) const {
    // The guard keeps -1 from being read as a query over all channels.
    return open_ && channel >= 0 ? Mix_Volume(channel, -1) : 0;
}

}  // namespace orv
