#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "orv/desktop/VideoDecoder.h"
#include "orv/desktop/WindowOverlay.h"

struct SDL_Texture;
struct Mix_Chunk;

namespace orv {

// A full-screen video in the window: the decoder's pictures scaled to fit
// the window (black around them), the sound on a mixer channel of its own,
// and a click or Escape to cancel. The window's frame loop moves it on
// (overlayDrawFrame), so the video keeps the game's time; a test calls
// advance() itself.
// Invariants:
// - At most one video plays; play() replaces the one before.
// - While a video plays the screen takes every key, button and touch event:
//   the game under it sees none. A left click (on release) or Escape
//   cancels it; the state becomes Cancelled at the position reached.
// - Paused, neither the picture nor the sound moves on.
// - Without a renderer the screen decodes without showing; without an open
//   mixer it plays no sound.
// Does not retain the SDL renderer: it must outlive this object (or call
// setRenderer(nullptr) before it goes).
class VideoScreen : public WindowOverlay {
public:
    enum class State { Idle, Playing, Ended, Cancelled };

    explicit VideoScreen(SDL_Renderer* renderer = nullptr);
    ~VideoScreen() override;
    VideoScreen(const VideoScreen&) = delete;
    VideoScreen& operator=(const VideoScreen&) = delete;

    // Drops the picture kept for the old renderer.
    void setRenderer(SDL_Renderer* renderer);

    // False (with the reason in lastError()) when the file cannot be opened
    // or decoded; the state is then Idle.
    bool play(const std::string& path);
    void pause();
    void resume();
    // Ends the video without a result (the state becomes Idle).
    void stop();
    // Cancels as the player's click would.
    void cancel();

    State state() const { return state_; }
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return paused_; }
    // Seconds played.
    double position() const { return position_; }
    const VideoDecoder& decoder() const { return decoder_; }
    const std::string& lastError() const { return error_; }
    // The mixer channel of the sound, or -1 when it plays none.
    int soundChannel() const { return soundChannel_; }

    // Moves the video on by `dt` seconds (nothing while paused).
    void advance(float dt);
    // Draws the current picture over the whole output.
    void draw(SDL_Renderer* renderer);

    bool overlayHandleEvent(const SDL_Event& event) override;
    void overlayDrawFrame(SDL_Renderer* renderer, float dt) override;

private:
    void startSound(const std::string& path);
    void stopSound();
    void dropTexture();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureFrames_ = -1;
    VideoDecoder decoder_;
    State state_ = State::Idle;
    bool paused_ = false;
    double position_ = 0;
    std::string error_;
    std::vector<std::int16_t> sound_;
    Mix_Chunk* chunk_ = nullptr;
    int soundChannel_ = -1;
};

}  // namespace orv
