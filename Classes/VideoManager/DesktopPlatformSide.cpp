/*
 * Plays the device, the video player and the carrier for a desktop build, reporting each outcome
 * to the platform bridge if there is one. A video advances by ticks: playAndroidVideo() posts the
 * first, each tick posts the next, and endVideo() breaks the chain and reports. A tick either
 * follows the installed output or counts frames down. Posted tasks carry a weak liveness handle,
 * and ticks also a generation number, so late ones do nothing.
 */
#include "VideoManager/DesktopPlatformSide.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "VideoManager/DesktopPayWindow.h"
#include "VideoManager/PlatformBridge.h"
#include "orv/base/Log.h"
#include "orv/director/Director.h"
#include "orv/services/FileUtils.h"

namespace {

// 64-bit FNV-1a: enough to spread a machine id over a few device values; it
// is not a secret.
std::uint64_t fnv1a(const std::string& text, std::uint64_t hash = 14695981039346656037ull) {
    // Reading bytes as unsigned matters where char is signed: byte 0xE9 would otherwise be
    // sign-extended and flip all the upper bits of the hash.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string firstLineOf(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (in)
        std::getline(in, line);
    // Trimming turns a blank line into an empty string, the same answer as for a missing file, so
    // the caller moves on to its next source. The cast is needed because isspace() is undefined
    // for negative values.
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
        line.pop_back();
    return line;
}

void reportVideoEnd(int result, float seconds) {
    if (PlatformBridge* bridge = PlatformBridge::peekInstance())
        bridge->videoPlayFinishedCallback(result, seconds);
}

}  // namespace

DesktopPlatformSide::DesktopPlatformSide()
    : liveness_(std::make_shared<DesktopPlatformSide*>(this)),
      machineIdentity_(readMachineIdentity()) {}

DesktopPlatformSide::~DesktopPlatformSide() {
    // Stops the output without reporting an end; ticks still queued find liveness_ expired.
    if (videoOutput_)
        videoOutput_->stop();
}

std::string DesktopPlatformSide::readMachineIdentity() {
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::string id = firstLineOf(path);
        if (!id.empty())
            return id;
    }
    char host[256] = {};
    // The last byte of the zeroed buffer is never offered to gethostname(), so a cut-off name is
    // still terminated.
    if (gethostname(host, sizeof host - 1) == 0 && host[0] != '\0')
        return host;
    return "orvane-desktop";
}

// Hexadecimal digits drawn from the machine identity and a purpose, so that
// the MAC address and the UUID do not reveal each other.
std::string DesktopPlatformSide::derivedHex(const char* purpose, std::size_t digits) const {
    std::string hex;
    std::uint64_t hash = fnv1a(machineIdentity_ + "/" + purpose);
    // Each round adds 16 digits and hashes them on for the next: 12 digits take one round cut
    // short, 32 take two. The 17th char holds the terminator.
    while (hex.size() < digits) {
        char chunk[17];
        std::snprintf(chunk, sizeof chunk, "%016llx", static_cast<unsigned long long>(hash));
        hex += chunk;
        hash = fnv1a(chunk, hash);
    }
    hex.resize(digits);
    return hex;
}

// --- device -------------------------------------------------------------------------

std::string DesktopPlatformSide::getLocalMacAddress() {
    std::string hex = derivedHex("mac", 12);
    // A locally administered unicast address: it cannot collide with a
    // vendor's real one.
    int first = std::stoi(hex.substr(0, 2), nullptr, 16);
    // Sets the locally administered bit and clears the multicast bit: 0x4d becomes 0x4f, then
    // 0x4e.
    first = (first | 0x02) & ~0x01;
    char head[3];
    std::snprintf(head, sizeof head, "%02x", first);
    hex.replace(0, 2, head);
    std::string mac;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        if (!mac.empty())
            mac += ':';
        mac += hex.substr(i, 2);
    }
    return mac;
}

std::string DesktopPlatformSide::getMyUUID() {
    std::string hex = derivedHex("uuid", 32);
    // Cuts the 32 digits into groups of 8, 4, 4, 4 and 12. They are plain hash digits, with no
    // version or variant bits set.
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
           hex.substr(16, 4) + "-" + hex.substr(20, 12);
}

std::string DesktopPlatformSide::getSystemNumber() {
    utsname names{};
    if (uname(&names) != 0)
        return "Desktop=unknown";
    return std::string("Desktop ") + names.machine + "=" + names.sysname + " " + names.release;
}

std::string DesktopPlatformSide::getLanguageCode() {
    if (!languageCode_.empty())
        return languageCode_;
    // The first variable that is not empty decides, even if it names no language: LC_ALL=C gives
    // an empty code whatever LANG says. Letters are read up to the first other character, so
    // zh_CN.UTF-8 gives zh.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        std::string code;
        for (const char* c = value; *c && std::isalpha(static_cast<unsigned char>(*c)); ++c)
            code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        // "C" and "POSIX" name no language.
        return code.size() == 2 ? code : "";
    }
    return "";
}

// --- video -----------------------------------------------------------------------------

void DesktopPlatformSide::setVideoOutput(std::unique_ptr<DesktopVideoOutput> output) {
    // The old output must stop before the assignment destroys it. Its video's end is not reported
    // here but by the next tick, at the position last read.
    if (videoOutput_)
        videoOutput_->stop();
    videoOutput_ = std::move(output);
    // A video on the old output can no longer end: it ends now.
    if (videoPlaying_ && videoOnOutput_)
        videoUnplayable_ = true;
}

void DesktopPlatformSide::playAndroidVideo(const std::string& path, bool first, bool second) {
    videoRequests_.push_back({path, first, second});
    videoPlaying_ = true;
    videoPaused_ = false;
    videoPosition_ = 0;
    videoFramesLeft_ = videoFrameCount_;
    // Fixed for the whole video: an output installed later does not take over a video that is
    // counting frames.
    videoOnOutput_ = videoOutput_ != nullptr;
    videoUnplayable_ = false;
    if (videoOnOutput_) {
        // The platform gets the name as the game wrote it unless the game
        // resolved it; either way the file is found as the game finds files.
        const std::string fullPath = orv::FileUtils::getInstance()->fullPathForFilename(path);
        if (!videoOutput_->start(fullPath)) {
            ORV_LOG_WARNING("无法播放视频 %s: %s", path.c_str(), videoOutput_->lastError().c_str());
            // Only marked here, so the caller gets its report from the next tick and not from
            // inside this call.
            videoUnplayable_ = true;
        }
    }
    // The new number makes ticks of a video still playing stale, so only one chain of ticks runs;
    // the replaced video reports no end.
    postVideoTick(++videoGeneration_);
}

void DesktopPlatformSide::pauseAndroidVideo() {
    if (!videoPlaying_)
        return;
    videoPaused_ = true;
    if (videoOnOutput_ && videoOutput_)
        videoOutput_->pause();
}

void DesktopPlatformSide::resumeAndroidVideo() {
    videoPaused_ = false;
    if (videoPlaying_ && videoOnOutput_ && videoOutput_)
        videoOutput_->resume();
}

void DesktopPlatformSide::postVideoTick(unsigned long generation) {
    // The handle holds only a pointer to this object and does not keep it alive; lock() fails once
    // the destructor has released liveness_.
    std::weak_ptr<DesktopPlatformSide*> weak = liveness_;
    orv::Director::getInstance()->postToMainThread([weak, generation] {
        if (auto alive = weak.lock())
            (*alive)->tickVideo(generation);
    });
}

void DesktopPlatformSide::tickVideo(unsigned long generation) {
    if (!videoPlaying_ || generation != videoGeneration_)
        return;
    if (videoOnOutput_) {
        if (followOutput())
            postVideoTick(generation);
        return;
    }
    // A paused video keeps posting ticks without counting, so resuming only has to clear the flag.
    // Time grows by the nominal frame interval: 30 frames at 1/60 s end at about 0.5 s. A count of
    // 0 or 1 ends on the first tick.
    if (!videoPaused_) {
        videoPosition_ += static_cast<float>(orv::Director::getInstance()->getAnimationInterval());
        if (--videoFramesLeft_ <= 0) {
            endVideo(0);
            return;
        }
    }
    postVideoTick(generation);
}

bool DesktopPlatformSide::followOutput() {
    // Comes before the position is read, so a file that never started is reported at 0 s.
    if (videoUnplayable_ || !videoOutput_) {
        endVideo(0);
        return false;
    }
    videoPosition_ = videoOutput_->position();
    switch (videoOutput_->state()) {
        case DesktopVideoOutput::State::Playing:
            return true;
        case DesktopVideoOutput::State::Cancelled:
            endVideo(2);
            return false;
        case DesktopVideoOutput::State::Ended:
        // An output that has gone idle counts as finished, or the game would wait for an end that
        // never comes.
        case DesktopVideoOutput::State::Idle:
            endVideo(0);
            return false;
    }
    return true;
}

void DesktopPlatformSide::skipVideo() {
    if (!videoPlaying_)
        return;
    if (videoOnOutput_ && videoOutput_) {
        // Read before stop(), so the report carries the position the player had reached.
        videoPosition_ = videoOutput_->position();
        videoOutput_->stop();
    }
    endVideo(2);
}

void DesktopPlatformSide::endVideo(int result) {
    // All state is settled before the report, because the callback may start the next video at
    // once and clearing afterwards would wipe that one out.
    videoPlaying_ = false;
    videoPaused_ = false;
    ++videoGeneration_;
    reportVideoEnd(result, videoPosition_);
}

// --- exit ---------------------------------------------------------------------------------

bool DesktopPlatformSide::answerExitDialog(bool confirm) {
    if (!exitDialogShown_)
        return false;
    // Cleared first, so a second answer returns false and a dialog shown again from the callback
    // stays shown.
    exitDialogShown_ = false;
    if (PlatformBridge* bridge = PlatformBridge::peekInstance())
        bridge->exitAlterDialogCallback(confirm ? 1 : 0);
    return true;
}

void DesktopPlatformSide::exitProcess() {
    // With a handler installed the call returns to its caller; std::exit() below does not return
    // and skips the destructors of locals on the stack.
    if (exitHandler_) {
        exitHandler_();
        return;
    }
    ORV_LOG_INFO("退出游戏");
    std::exit(0);
}

// --- carrier payment ------------------------------------------------------------------------

void DesktopPlatformSide::androidMMSetPlatformIsValide(int card, int available, int index,
                                                       int count) {
    phoneCards_.push_back({card, available, index, count});
}

void DesktopPlatformSide::androidMMBuyDiamond(int product) {
    payOrders_.push_back(product);
    // Without a running scene no window can open, and the order falls through to the automatic
    // answer below.
    if (paymentWindow_ && DesktopPayWindow::showOverRunningScene(product))
        return;
    // Copied now, so a later setPaymentResult() does not change an order already placed.
    int result = paymentResult_;
    std::weak_ptr<DesktopPlatformSide*> weak = liveness_;
    // Reported on the next frame, as the carrier's answer would come later.
    orv::Director::getInstance()->postToMainThread([weak, result] {
        if (!weak.lock())
            return;
        if (PlatformBridge* bridge = PlatformBridge::peekInstance())
            bridge->payOrderFinishCallback(result);
    });
}

bool DesktopPlatformSide::copyTextToClipboard(const std::string& text) {
    // Kept even when the writer fails; without a writer the copy counts as done.
    clipboardText_ = text;
    return clipboardWriter_ ? clipboardWriter_(text) : true;
}
