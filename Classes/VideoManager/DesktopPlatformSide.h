#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "VideoManager/DesktopVideoOutput.h"
#include "VideoManager/PlatformSide.h"

// The platform side of desktop builds and tests. It answers from the machine
// and lets a test (or the desktop app) play the part of the device and the
// player:
// - The device values are derived from the machine's identity (a hash of
//   /etc/machine-id, or of the host name when there is none), so they are
//   stable per machine and differ between machines.
// - The network is up until a test switches it off.
// - With a video output installed (the desktop app shows videos in its
//   window) a video really plays: the file is found through the search
//   paths and the output's end or cancel is reported at the position it
//   reached. A file that cannot be opened or decoded is reported as played
//   (result 0 at 0 s) on the next frame, with one log line, so nothing waits
//   for a video that never comes.
// - Without an output a video "plays" for a number of frames of the
//   director's loop (pausing holds it), then reports its end; a test can
//   skip it, as a player would.
// - The exit dialog waits for answerExitDialog(); leaving calls the exit
//   handler (by default the process ends with status 0).
// - A payment reports its result on the next frame: a success unless a test
//   asked for a failure. With the payment window on (the interactive
//   window), the player answers it instead: pay, cancel or fail.
// Invariants: at most one video plays. Frames are counted by a task the side
// posts to the director's main-thread queue once per frame while the video
// plays; tasks left over after the side (or the video) is gone do nothing.
class DesktopPlatformSide : public PlatformSide {
public:
    DesktopPlatformSide();
    ~DesktopPlatformSide() override;

    // --- PlatformSide ------------------------------------------------------------
    std::string getLocalMacAddress() override;
    std::string getMyUUID() override;
    std::string getSystemNumber() override;
    bool isOpenNetwork() override { return networkOpen_; }
    std::string getLanguageCode() override;
    void playAndroidVideo(const std::string& path, bool first, bool second) override;
    void pauseAndroidVideo() override;
    void resumeAndroidVideo() override;
    void showExitAlterDialog() override { exitDialogShown_ = true; }
    void exitProcess() override;
    int androidPayGetPlatform() override { return payPlatform_; }
    void androidMMSetPlatformIsValide(int card, int available, int index, int count) override;
    void androidMMBuyDiamond(int product) override;
    // Through the clipboard writer when one is installed (the desktop app's
    // window); without one the text is only kept for getClipboardText().
    bool copyTextToClipboard(const std::string& text) override;

    // --- what a test controls ------------------------------------------------------
    void setNetworkOpen(bool open) { networkOpen_ = open; }
    // The identity the device values are derived from (the machine's by
    // default).
    void setMachineIdentity(const std::string& identity) { machineIdentity_ = identity; }
    const std::string& getMachineIdentity() const { return machineIdentity_; }
    // Empty: the language of the environment (LC_ALL, LC_MESSAGES, LANG).
    void setLanguageCode(const std::string& code) { languageCode_ = code; }
    void setPayPlatform(int platform) { payPlatform_ = platform; }
    // Takes ownership of `output`; null goes back to counting frames. A video
    // playing on the old output is stopped.
    void setVideoOutput(std::unique_ptr<DesktopVideoOutput> output);
    DesktopVideoOutput* getVideoOutput() const { return videoOutput_.get(); }
    // How many frames a video lasts without an output (30 by default, half a
    // second at 60 fps).
    void setVideoFrameCount(int frames) { videoFrameCount_ = frames; }
    // Ends the playing video as a player's cancel would (result 2 at the
    // position reached).
    void skipVideo();
    // Answers the exit dialog when it is shown; false when it is not.
    bool answerExitDialog(bool confirm);
    // Replaces what leaving the game does (tests count instead of exiting).
    void setExitHandler(std::function<void()> handler) { exitHandler_ = std::move(handler); }
    // The result the next payments report: 0 a success, 1 a failure.
    void setPaymentResult(int result) { paymentResult_ = result; }
    // Payments wait for the player's answer in a DesktopPayWindow.
    void setPaymentWindow(bool on) { paymentWindow_ = on; }
    bool getPaymentWindow() const { return paymentWindow_; }
    // What puts a text on the system clipboard (false when it failed).
    void setClipboardWriter(std::function<bool(const std::string&)> writer) {
        clipboardWriter_ = std::move(writer);
    }

    // --- what a test reads -----------------------------------------------------------
    struct VideoRequest {
        std::string path;
        bool first = false;
        bool second = false;
    };
    struct PhoneCard {
        int card = 0;
        int available = 0;
        int index = 0;
        int count = 0;
    };
    const std::vector<VideoRequest>& getVideoRequests() const { return videoRequests_; }
    bool isVideoPlaying() const { return videoPlaying_; }
    bool isVideoPaused() const { return videoPaused_; }
    float getVideoPosition() const { return videoPosition_; }
    bool isExitDialogShown() const { return exitDialogShown_; }
    const std::vector<PhoneCard>& getPhoneCards() const { return phoneCards_; }
    const std::vector<int>& getPayOrders() const { return payOrders_; }
    // The text last put on the clipboard.
    const std::string& getClipboardText() const { return clipboardText_; }

    // The machine's own identity text: /etc/machine-id, then
    // /var/lib/dbus/machine-id, then the host name.
    static std::string readMachineIdentity();

private:
    // Posts the next frame's tick of video `generation`.
    void postVideoTick(unsigned long generation);
    void tickVideo(unsigned long generation);
    // A frame of a video on the output: false once its end was reported.
    bool followOutput();
    void endVideo(int result);
    std::string derivedHex(const char* purpose, std::size_t digits) const;

    // Tasks posted to the director hold a weak copy: once the side is gone
    // they find it expired.
    std::shared_ptr<DesktopPlatformSide*> liveness_;

    std::string machineIdentity_;
    std::string languageCode_;
    std::function<bool(const std::string&)> clipboardWriter_;
    std::string clipboardText_;
    bool networkOpen_ = true;
    int payPlatform_ = 1;
    int videoFrameCount_ = 30;
    int paymentResult_ = 0;
    bool paymentWindow_ = false;
    bool exitDialogShown_ = false;
    std::function<void()> exitHandler_;

    bool videoPlaying_ = false;
    bool videoPaused_ = false;
    unsigned long videoGeneration_ = 0;
    int videoFramesLeft_ = 0;
    float videoPosition_ = 0;
    // The playing video is on the output; it could not be opened.
    bool videoOnOutput_ = false;
    bool videoUnplayable_ = false;
    std::unique_ptr<DesktopVideoOutput> videoOutput_;

    std::vector<VideoRequest> videoRequests_;
    std::vector<PhoneCard> phoneCards_;
    std::vector<int> payOrders_;
};
