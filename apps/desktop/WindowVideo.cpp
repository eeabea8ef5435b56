/*
 * Lends one VideoScreen to two holders: the window shows it as its overlay, and the platform side
 * reaches it through a small adapter that forwards each call by reference. The constructor makes
 * both links and the destructor undoes them while the screen member is still alive.
 */
#include "WindowVideo.h"

#include "VideoManager/DesktopPlatformSide.h"
#include "VideoManager/DesktopVideoOutput.h"
#include "VideoManager/PlatformBridge.h"
#include "orv/desktop/DesktopWindow.h"

namespace {

// The side's view of the screen.
class ScreenVideoOutput : public DesktopVideoOutput {
public:
    explicit ScreenVideoOutput(orv::VideoScreen& screen) : screen_(screen) {}

    bool start(const std::string& fullPath) override { return screen_.play(fullPath); }
    void pause() override { screen_.pause(); }
    void resume() override { screen_.resume(); }
    void stop() override { screen_.stop(); }
    State state() const override {
        switch (screen_.state()) {
            case orv::VideoScreen::State::Playing:
                return State::Playing;
            case orv::VideoScreen::State::Ended:
                return State::Ended;
            case orv::VideoScreen::State::Cancelled:
                return State::Cancelled;
            case orv::VideoScreen::State::Idle:
                break;
        }
        return State::Idle;
    }
    float position() const override { return static_cast<float>(screen_.position()); }
    std::string lastError() const override { return screen_.lastError(); }

private:
    orv::VideoScreen& screen_;
};

DesktopPlatformSide* desktopSide() {
    PlatformBridge* bridge = PlatformBridge::peekInstance();
    return bridge ? dynamic_cast<DesktopPlatformSide*>(bridge->getSide()) : nullptr;
}

}  // namespace

WindowVideo::WindowVideo(orv::DesktopWindow& window)
    : window_(window), screen_(window.getSdlRenderer()) {
    // The overlay is set before the side is looked up, so a screen whose side is not the desktop
    // side is still on the window.
    window_.setOverlay(&screen_);
    auto* side = dynamic_cast<DesktopPlatformSide*>(PlatformBridge::getInstance()->getSide());
    if (!side)
        return;
    auto output = std::make_unique<ScreenVideoOutput>(screen_);
    // The address is taken before the move, which leaves output null. It serves as an identity to
    // compare with later; the side owns the adapter.
    installed_ = output.get();
    side->setVideoOutput(std::move(output));
}

WindowVideo::~WindowVideo() {
    // Overlay and output are each taken off only if they are still this object's, so one set by
    // someone else since then stays in place.
    if (window_.getOverlay() == &screen_)
        window_.setOverlay(nullptr);
    DesktopPlatformSide* side = desktopSide();
    if (side && installed_ && side->getVideoOutput() == installed_)
        side->setVideoOutput(nullptr);
    screen_.stop();
    screen_.setRenderer(nullptr);
}
