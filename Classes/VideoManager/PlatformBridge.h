#pragma once

#include <memory>
#include <string>

class CarrierPayOrder;
class PlatformSide;
class VideoPlayer;

// The game's one way to the platform under it. The wrappers below are what
// the game calls; the bridge forwards them to the installed PlatformSide (the
// Java side through JNI on Android, the desktop side elsewhere) and routes the
// side's three reports (video end, exit dialog answer, payment result) back
// into the game.
// Invariants:
// - A side is always installed: the first use installs the desktop side
//   unless one was set before (the Android glue sets the JNI side when the
//   library is loaded).
// - The device's MAC address, UUID and system text are asked for once and
//   kept while non-empty; an empty answer is asked for again next time.
// - At most one video player and one payment order are current. The bridge
//   retains the current player until its end is reported or another player
//   replaces it. It does not retain the order: an order that is destroyed
//   first is forgotten.
// Main thread only.
class PlatformBridge {
public:
    // Made on first use.
    static PlatformBridge* getInstance();
    // Releases the current player, forgets the order and drops the side.
    static void destroyInstance();
    // The bridge if it exists, without making one.
    static PlatformBridge* peekInstance();

    // Takes ownership of `side`, drops the previous one and forgets the kept
    // device values. Null installs the desktop side.
    void setSide(std::unique_ptr<PlatformSide> side);
    PlatformSide* getSide() const { return side_.get(); }

    // --- device -------------------------------------------------------------------
    const std::string& getDeviceMacAddress();
    const std::string& getDeviceUUID();
    const std::string& getDeviceSystem();
    // True when online. Offline while a login is being made, it adds 1 to
    // the stored count of logins made without network.
    bool getNetConnectionState();
    // One of "en", "zh", "fr", "it", "de", "es", "ru", "ko"; "" for any other
    // language.
    std::string getDeviceLanguage();

    // --- video ------------------------------------------------------------------------
    // Makes `player` the current player (retains it) and starts the video.
    void playGameVideo(const std::string& path, VideoPlayer* player, bool first, bool second);
    // Only through a current player that is playing; otherwise nothing.
    void pauseVideoPlay();
    void resumeVideoPlay();
    VideoPlayer* getCurrentVideoPlayer() const { return currentPlayer_; }

    // --- exit ---------------------------------------------------------------------------
    void showExitAlterView();
    // Puts `text` on the system clipboard; false when there is none.
    bool copyTextToClipboard(const std::string& text);
    // Ends the process with status 0.
    void exitGame();

    // --- carrier payment ----------------------------------------------------------------------
    int MMStoreGetPayPlatform();
    void MMStoreSetPlatformIsVaide(int card, int available, int index, int count);
    // Makes `order` the current order (does not retain it) and starts the
    // payment of product `product` (0-based).
    void MMStoreBeginPayOrder(int product, CarrierPayOrder* order);
    CarrierPayOrder* getCurrentPayOrder() const { return currentOrder_; }
    // Forgets `order` when it is the current one.
    void forgetPayOrder(CarrierPayOrder* order);

    // --- reports from the side ------------------------------------------------------------------
    // The current player hears videoPlayFinished(result, seconds); then no
    // player is current. Without a current player the report is dropped.
    void videoPlayFinishedCallback(int result, float seconds);
    // A non-zero answer ends the game.
    void exitAlterDialogCallback(int confirm);
    // A result below 1 is a success with the receipt "Android", any other a
    // failure of error type 0. The order hears it once and is then no
    // longer current.
    void payOrderFinishCallback(int result);

    ~PlatformBridge();

private:
    PlatformBridge();
    void releaseCurrentPlayer();

    std::unique_ptr<PlatformSide> side_;
    std::string macAddress_;
    std::string uuid_;
    std::string systemText_;
    VideoPlayer* currentPlayer_ = nullptr;
    CarrierPayOrder* currentOrder_ = nullptr;
};

// --- the wrappers the game calls ----------------------------------------------------------------

std::string getDeviceMacAddress();
std::string getDeviceUUID();
std::string getDeviceSystem();
bool getNetConnectionState();
// The MAC address again: the device has no separate process identity to send.
std::string getDeviceProcessID();
// The server's code for this device family: "2".
std::string getDeviceModel();
// The server's code for this platform: 3.
int getPlatformType();
std::string getDeviceLanguage();
// Copying to the clipboard is not offered on this platform: does nothing.
void setStringToPasteboard(const std::string& text);
void exitGame();

void playGameVideo(const std::string& path, VideoPlayer* player, bool first, bool second);
void pauseVideoPlay();
void resumeVideoPlay();
void showExitAlterView();

int MMStoreGetPayPlatform();
void MMStoreSetPlatformIsVaide(int card, int available, int index, int count);
void MMStoreBeginPayOrder(int product, CarrierPayOrder* order);
