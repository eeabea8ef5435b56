/*
 * Plays a video over the game as an overlay: a decoder supplies pictures, SDL_mixer plays the
 * sound, and a streaming texture carries the current picture to the screen. Opening a video starts
 * the Playing state, in which each overlay frame first moves the clock by the frame's delta and
 * then draws. Input is swallowed only in that state, which ends by itself, by the user cancelling,
 * or by a stop.
 */
#include "orv/desktop/VideoScreen.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "orv/base/Log.h"

namespace orv {

namespace {

// The video's sound has a channel the game's effects never take.
constexpr int kVideoSoundChannel = 0;

}  // namespace

VideoScreen::VideoScreen(SDL_Renderer* renderer) : renderer_(renderer) {}

VideoScreen::~VideoScreen() {
    stop();
    dropTexture();
}

// A texture belongs to the renderer that made it, so a change of renderer drops it and the next
// draw makes a new one.
void VideoScreen::setRenderer(SDL_Renderer* renderer) {
    if (renderer == renderer_)
        return;
    dropTexture();
    renderer_ = renderer;
}

void VideoScreen::dropTexture() {
    if (texture_)
        SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    // No decoded count equals -1, so a new texture gets its picture on the first draw.
    textureFrames_ = -1;
}

bool VideoScreen::play(const std::string& path) {
    stop();
    // The next video may have another size.
    dropTexture();
    if (!decoder_.open(path)) {
        error_ = decoder_.lastError();
        return false;
    }
    error_.clear();
    state_ = State::Playing;
    paused_ = false;
    position_ = 0;
    // Sound is optional: if it cannot start, the video plays on silently and this still returns
    // true.
    startSound(path);
    return true;
}

void VideoScreen::startSound(const std::string& path) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Sound only where the mixer runs, in its own format.
    if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS)
        return;
    std::string why;
    if (!VideoDecoder::decodeSound(path, rate, channels, &sound_, &why)) {
        ORV_LOG_INFO("video without sound: %s", why.c_str());
        return;
    }
    // The chunk points into sound_ without copying it, so the buffer must stay unchanged until the
    // chunk is freed. The length is in bytes, two per sample.
    chunk_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound_.data()),
                               static_cast<Uint32>(sound_.size() * sizeof(std::int16_t)));
    if (!chunk_)
        return;
    // Keeps the channel out of the mixer's pick when an effect asks for any free one.
    Mix_ReserveChannels(kVideoSoundChannel + 1);
    soundChannel_ = Mix_PlayChannel(kVideoSoundChannel, chunk_, 0);
}

// The order matters: the channel halts before its chunk is freed, and the samples go last because
// the chunk reads them.
void VideoScreen::stopSound() {
    if (soundChannel_ >= 0)
        Mix_HaltChannel(soundChannel_);
    soundChannel_ = -1;
    if (chunk_)
        Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
    sound_.clear();
}

void VideoScreen::pause() {
    if (state_ != State::Playing || paused_)
        return;
    // The state stays Playing, so a paused video is still drawn and still takes input.
    paused_ = true;
    if (soundChannel_ >= 0)
        Mix_Pause(soundChannel_);
}

void VideoScreen::resume() {
    if (state_ != State::Playing || !paused_)
        return;
    paused_ = false;
    if (soundChannel_ >= 0)
        Mix_Resume(soundChannel_);
}

void VideoScreen::stop() {
    stopSound();
    decoder_.close();
    state_ = State::Idle;
    paused_ = false;
}

// Unlike stop(), leaves Cancelled rather than Idle, and does not overwrite Ended.
void VideoScreen::cancel() {
    if (state_ != State::Playing)
        return;
    stopSound();
    decoder_.close();
    state_ = State::Cancelled;
    paused_ = false;
}

void VideoScreen::advance(float dt) {
    if (state_ != State::Playing || paused_)
        return;
    position_ += dt;
    if (!decoder_.advanceTo(position_)) {
        stopSound();
        // The position stays where the last picture ended.
        state_ = State::Ended;
    }
}

void VideoScreen::draw(SDL_Renderer* renderer) {
    if (state_ != State::Playing || !renderer)
        return;
    setRenderer(renderer);
    const int w = decoder_.width();
    const int h = decoder_.height();
    if (!texture_) {
        texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888,
                                     SDL_TEXTUREACCESS_STREAMING, w, h);
        if (!texture_)
            return;
    }
    // Uploads only when a new picture was decoded; other frames redraw the texture as it is.
    if (textureFrames_ != decoder_.framesDecoded()) {
        SDL_UpdateTexture(texture_, nullptr, decoder_.picture().data(), w * 4);
        textureFrames_ = decoder_.framesDecoded();
    }
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    // The smaller ratio fits the whole picture: 640x480 on 1280x720 gives min(2, 1.5) = 1.5, so
    // 960x720 with bars 160 wide at each side.
    const float scale = std::min(static_cast<float>(outW) / w, static_cast<float>(outH) / h);
    SDL_Rect target;
    target.w = static_cast<int>(w * scale);
    target.h = static_cast<int>(h * scale);
    target.x = (outW - target.w) / 2;
    target.y = (outH - target.h) / 2;
    // The target is in whole-output coordinates; a viewport or clip left set would shift or cut
    // it.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture_, nullptr, &target);
}

bool VideoScreen::overlayHandleEvent(const SDL_Event& event) {
    if (state_ != State::Playing)
        return false;
    switch (event.type) {
        case SDL_KEYDOWN:
            if ((event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) &&
                !event.key.repeat)
                cancel();
            return true;
        case SDL_MOUSEBUTTONUP:
            // Cancelling on release means the video takes both halves of the click, so the game
            // gets no stray button-up.
            if (event.button.button == SDL_BUTTON_LEFT)
                cancel();
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            return true;
        default:
            return false;
    }
}

void VideoScreen::overlayDrawFrame(SDL_Renderer* renderer, float dt) {
    // If this ends the video, draw() returns at once and the last picture is not drawn again.
    advance(dt);
    draw(renderer);
}

}  // namespace orv
