/*
 * Passes the game's device, video, exit and payment calls to one replaceable side and hands the
 * side's reports back to whoever started the action. The free functions at the end reach the
 * shared bridge, which forwards to the side. A video or payment first records its player or order
 * here, and the matching callback takes that record out before it delivers the result, so each
 * record serves one report.
 */
#include "VideoManager/PlatformBridge.h"

#include <new>

#include "NetworkManager/GameRequestManager.h"
#include "UserManager/GameSettings.h"
#include "UserManager/SettingsKeys.h"
#include "VideoManager/CarrierPayOrder.h"
#include "VideoManager/DesktopPlatformSide.h"
#include "VideoManager/PlatformSide.h"
#include "VideoManager/VideoPlayer.h"
#include "orv/base/Log.h"

namespace {

std::unique_ptr<PlatformBridge> sharedBridge;

// The languages the server knows; every other one is sent as "".
const char* const kKnownLanguages[] = {"en", "zh", "fr", "it", "de", "es", "ru", "ko"};

const char* const kCarrierReceipt = "Android";
constexpr int kCarrierErrorType = 0;

// Asks `fetch` only while `kept` is still empty.
template <class Fetch>
const std::string& keptWhileNonEmpty(std::string& kept, Fetch fetch) {
    // The caller gets a reference to the bridge's own field, not a copy, so a later setSide()
    // empties the text it refers to.
    if (kept.empty())
        kept = fetch();
    return kept;
}

}  // namespace

PlatformBridge* PlatformBridge::getInstance() {
    if (!sharedBridge)
        sharedBridge.reset(new PlatformBridge());
    return sharedBridge.get();
}

void PlatformBridge::destroyInstance() {
    sharedBridge.reset();
}

PlatformBridge* PlatformBridge::peekInstance() {
    return sharedBridge.get();
}

PlatformBridge::PlatformBridge() : side_(std::make_unique<DesktopPlatformSide>()) {}

PlatformBridge::~PlatformBridge() {
    releaseCurrentPlayer();
    // With player and order both null, a video or payment report that still reaches this bridge is
    // logged and dropped.
    currentOrder_ = nullptr;
    // The side may still report while it winds down; it must find no bridge
    // half torn down, so it goes before the bridge's own fields.
    side_.reset();
}

void PlatformBridge::setSide(std::unique_ptr<PlatformSide> side) {
    side_ = side ? std::move(side) : std::make_unique<DesktopPlatformSide>();
    // These texts came from the previous side; emptied, they make the next getter ask the new one.
    // The current player and order stay, so they can still receive a report.
    macAddress_.clear();
    uuid_.clear();
    systemText_.clear();
}

// --- device ---------------------------------------------------------------------------

const std::string& PlatformBridge::getDeviceMacAddress() {
    return keptWhileNonEmpty(macAddress_, [this] { return side_->getLocalMacAddress(); });
}

const std::string& PlatformBridge::getDeviceUUID() {
    return keptWhileNonEmpty(uuid_, [this] { return side_->getMyUUID(); });
}

const std::string& PlatformBridge::getDeviceSystem() {
    return keptWhileNonEmpty(systemText_, [this] { return side_->getSystemNumber(); });
}

bool PlatformBridge::getNetConnectionState() {
    bool online = side_->isOpenNetwork();
    GameRequestManager* requests = GameRequestManager::peekRequestManager();
    // Peeking keeps a mere network check from creating the request manager. Each offline call
    // during a login counts: with 4 stored, two checks leave 6.
    if (!online && requests && requests->getCurRequestType() == RequestType_UserLogin) {
        int count = GameSettings::getInteger(settings_keys::kUserLoginNoNet);
        GameSettings::setInteger(settings_keys::kUserLoginNoNet, count + 1);
        ORV_LOG_INFO("无网络登录次数: %d", count + 1);
    }
    return online;
}

std::string PlatformBridge::getDeviceLanguage() {
    std::string code = side_->getLanguageCode();
    for (const char* known : kKnownLanguages) {
        // The match is exact: "en" comes back as it is, while "pt" or "zh-CN" runs through the
        // loop and ends as "".
        if (code == known)
            return code;
    }
    return "";
}

// --- video ------------------------------------------------------------------------------

void PlatformBridge::playGameVideo(const std::string& path, VideoPlayer* player, bool first,
                                   bool second) {
    // The same player starting again keeps its single reference, which one end report balances.
    // For a different one the retain comes first, so the new player is held before the old one's
    // release can run any cleanup.
    if (player != currentPlayer_) {
        ORV_SAFE_RETAIN(player);
        releaseCurrentPlayer();
        currentPlayer_ = player;
    }
    side_->playAndroidVideo(path, first, second);
}

void PlatformBridge::pauseVideoPlay() {
    // The side's pause has no player argument, so the current player's playing flag decides
    // whether there is a video to pause.
    if (currentPlayer_ && currentPlayer_->getIsPlaying())
        side_->pauseAndroidVideo();
}

void PlatformBridge::resumeVideoPlay() {
    if (currentPlayer_ && currentPlayer_->getIsPlaying())
        side_->resumeAndroidVideo();
}

void PlatformBridge::releaseCurrentPlayer() {
    ORV_SAFE_RELEASE_NULL(currentPlayer_);
}

// --- exit -----------------------------------------------------------------------------------

void PlatformBridge::showExitAlterView() {
    side_->showExitAlterDialog();
}

bool PlatformBridge::copyTextToClipboard(const std::string& text) {
    return side_->copyTextToClipboard(text);
}

void PlatformBridge::exitGame() {
    side_->exitProcess();
}

// --- carrier payment ---------------------------------------------------------------------------

int PlatformBridge::MMStoreGetPayPlatform() {
    return side_->androidPayGetPlatform();
}

void PlatformBridge::MMStoreSetPlatformIsVaide(int card, int available, int index, int count) {
    side_->androidMMSetPlatformIsValide(card, available, index, count);
}

void PlatformBridge::MMStoreBeginPayOrder(int product, CarrierPayOrder* order) {
    // Recorded before the side is called, so a side that reports its result within that very call
    // already finds the order.
    currentOrder_ = order;
    side_->androidMMBuyDiamond(product);
}

void PlatformBridge::forgetPayOrder(CarrierPayOrder* order) {
    // The comparison matters when an older order goes after a newer one has begun: the newer one
    // stays current. Since the bridge holds no reference, an order that stayed here after its
    // destruction would leave a dangling pointer.
    if (order && order == currentOrder_)
        currentOrder_ = nullptr;
}

// --- reports from the side -----------------------------------------------------------------------

void PlatformBridge::videoPlayFinishedCallback(int result, float seconds) {
    VideoPlayer* player = currentPlayer_;
    if (!player) {
        ORV_LOG_WARNING("视频结束回调时没有正在播放的播放器 (result %d)", result);
        return;
    }
    // The player stays ours until its report is delivered: its delegate may
    // drop its own reference inside the report.
    currentPlayer_ = nullptr;
    // The field is already null here, so a video started from inside this report can install its
    // own player without being overwritten afterwards. The release that follows gives back the
    // reference taken in playGameVideo().
    player->videoPlayFinished(result, seconds);
    player->release();
}

void PlatformBridge::exitAlterDialogCallback(int confirm) {
    // An answer of 0 leaves the game running and changes nothing in the bridge.
    if (confirm != 0)
        exitGame();
}

void PlatformBridge::payOrderFinishCallback(int result) {
    CarrierPayOrder* order = currentOrder_;
    if (!order) {
        ORV_LOG_WARNING("支付结果回调时没有当前订单 (result %d)", result);
        return;
    }
    // One result per order: a repeated report must not credit twice.
    currentOrder_ = nullptr;
    // So 0 and -1 take the success branch, while 1 and 2 both end as the same failure, since the
    // number itself is not passed on.
    if (result < 1)
        order->ipaManagerBuyChoosenProductSuccess(kCarrierReceipt);
    else
        order->ipaManagerBuyChoosenProductFailed(kCarrierErrorType);
}

// --- the wrappers
// -------------------------------------------------------------------------------------

std::string getDeviceMacAddress() {
    // Returned by value, so unlike the member's reference this text stays unchanged when the side
    // is replaced.
    return PlatformBridge::getInstance()->getDeviceMacAddress();
}

std::string getDeviceUUID() {
    return PlatformBridge::getInstance()->getDeviceUUID();
}

std::string getDeviceSystem() {
    return PlatformBridge::getInstance()->getDeviceSystem();
}

bool getNetConnectionState() {
    // Not a pure query: it carries the member's side effect on the stored count of offline logins.
    return PlatformBridge::getInstance()->getNetConnectionState();
}

std::string getDeviceProcessID() {
    return getDeviceMacAddress();
}

std::string getDeviceModel() {
    return "2";
}

int getPlatformType() {
    return 3;
}

std::string getDeviceLanguage() {
    return PlatformBridge::getInstance()->getDeviceLanguage();
}

void setStringToPasteboard(const std::string&) {}

void exitGame() {
    PlatformBridge::getInstance()->exitGame();
}

void playGameVideo(const std::string& path, VideoPlayer* player, bool first, bool second) {
    // The bridge keeps a reference to the player from here on, so the caller may drop its own
    // while the video runs.
    PlatformBridge::getInstance()->playGameVideo(path, player, first, second);
}

void pauseVideoPlay() {
    PlatformBridge::getInstance()->pauseVideoPlay();
}

void resumeVideoPlay() {
    PlatformBridge::getInstance()->resumeVideoPlay();
}

void showExitAlterView() {
    PlatformBridge::getInstance()->showExitAlterView();
}

int MMStoreGetPayPlatform() {
    return PlatformBridge::getInstance()->MMStoreGetPayPlatform();
}

void MMStoreSetPlatformIsVaide(int card, int available, int index, int count) {
    PlatformBridge::getInstance()->MMStoreSetPlatformIsVaide(card, available, index, count);
}

void MMStoreBeginPayOrder(int product, CarrierPayOrder* order) {
    // No reference is taken on the order; it has to stay alive until its result arrives or be
    // withdrawn with forgetPayOrder().
    PlatformBridge::getInstance()->MMStoreBeginPayOrder(product, order);
}
