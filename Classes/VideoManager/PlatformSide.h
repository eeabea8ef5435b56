#pragma once

#include <string>

// What the platform under the game answers: the calls the game makes into the
// host app (device identity, network state, full-screen video, the exit
// dialog and the carrier payment). One implementation talks to the Java side
// of the Android app through JNI; the desktop one answers from the machine
// and lets tests drive it.
// The game never calls a side directly: every call goes through the wrappers
// of PlatformBridge, which cache, keep the current player and order, and route
// the side's reports back into the game.
// Invariants: a side answers with empty texts, false or 0 when it has nothing
// better, never by throwing; a side reports the end of a video, the answer of
// the exit dialog and the result of a payment through PlatformBridge's
// callbacks, on the main thread.
class PlatformSide {
public:
    virtual ~PlatformSide() = default;

    // --- device ---------------------------------------------------------------
    // The device's network address ("getLocalMacAddress").
    virtual std::string getLocalMacAddress() = 0;
    // A stable identifier of the installation, at least 16 characters
    // ("getMyUUID").
    virtual std::string getMyUUID() = 0;
    // "<phone type>=<system version>" ("getSystemNumber").
    virtual std::string getSystemNumber() = 0;
    // True when the device is online ("isOpenNetwork").
    virtual bool isOpenNetwork() = 0;
    // The system language as a lowercase ISO 639-1 code ("en", "zh", ...);
    // empty when unknown.
    virtual std::string getLanguageCode() = 0;

    // --- video ----------------------------------------------------------------
    // Starts a full-screen video ("playAndroidVideo"); its end is reported
    // through PlatformBridge::videoPlayFinishedCallback.
    virtual void playAndroidVideo(const std::string& path, bool first, bool second) = 0;
    virtual void pauseAndroidVideo() = 0;
    virtual void resumeAndroidVideo() = 0;

    // --- exit -------------------------------------------------------------------
    // Asks the player to confirm leaving ("showExitAlterDialog"); the answer
    // comes through PlatformBridge::exitAlterDialogCallback.
    virtual void showExitAlterDialog() = 0;
    // Ends the process with status 0.
    virtual void exitProcess() = 0;

    // --- carrier payment ----------------------------------------------------------
    // The SIM carrier: 1 China Mobile, 2 China Unicom, 3 China Telecom
    // ("androidPayGetPlatform").
    virtual int androidPayGetPlatform() = 0;
    // Whether the phone card `card` may pay; entry `index` (from 1) of `count`
    // ("androidMMSetPlatformIsValide").
    virtual void androidMMSetPlatformIsValide(int card, int available, int index, int count) = 0;
    // Starts the payment of diamond product `product` (0-based)
    // ("androidMMBuyDiamond"); its result comes through
    // PlatformBridge::payOrderFinishCallback.
    virtual void androidMMBuyDiamond(int product) = 0;

    // --- clipboard ---------------------------------------------------------------
    // Puts `text` on the system clipboard; false when the side has none (the
    // phone shares through the social network's kit instead).
    virtual bool copyTextToClipboard(const std::string& text) {
        static_cast<void>(text);
        return false;
    }
};
