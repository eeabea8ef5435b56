#pragma once

union SDL_Event;
struct SDL_Renderer;

namespace orv {

// Something the window shows over the game (a full-screen video): it has the
// first say on the window's input and draws after the frame's scene.
// Invariant: an event the overlay takes does not reach the game.
class WindowOverlay {
public:
    virtual ~WindowOverlay() = default;

    // True when the overlay takes the event.
    virtual bool overlayHandleEvent(const SDL_Event& event) = 0;
    // After the scene of a frame `dt` seconds long is drawn, before the
    // picture is shown.
    virtual void overlayDrawFrame(SDL_Renderer* renderer, float dt) = 0;
};

}  // namespace orv
