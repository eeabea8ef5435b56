/*
 * Tracks one video from request to end. playNativeVideo() raises the playing flag and goes through
 * the bridge, and the bridge calls videoPlayFinished(), which lowers the flag, reports a cancelled
 * video to the server and then tells the delegate.
 */
#include "VideoManager/VideoPlayer.h"

#include <new>

#include "NetworkManager/GameRequestManager.h"
#include "VideoManager/PlatformBridge.h"
#include "VideoManager/VideoPlayerDelegate.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"
#include "orv/base/String.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/services/FileUtils.h"

VideoPlayer* VideoPlayer::create() {
    return orv::createAutoreleased(new (std::nothrow) VideoPlayer(), &VideoPlayer::init);
}

bool VideoPlayer::init() {
    return true;
}

void VideoPlayer::playNativeVideo(const orv::String* name, bool first, bool second) {
    if (!ORV_CHECK(name, "视频文件名不能为空"))
        return;
    if (isPlaying_) {
        ORV_LOG_DEBUG("视频正在播放，忽略新的播放请求: %s", name->getCString());
        return;
    }
    // Raised before the bridge is called: an end reported within that call would otherwise be
    // overwritten, and later requests would be ignored.
    setIsPlaying(true);
    std::string path = name->getString();
    if (second)
        path = orv::FileUtils::getInstance()->fullPathForFilename(name->getString());
    ::playGameVideo(path, this, first, second);
}

void VideoPlayer::videoPause() {
    if (isPlaying_)
        ::pauseVideoPlay();
}

void VideoPlayer::videoResume() {
    if (isPlaying_)
        ::resumeVideoPlay();
}

void VideoPlayer::videoPlayFinished(int result, float seconds) {
    // Lowered before the delegate hears of the end, so it can start this player again from inside
    // its callback.
    setIsPlaying(false);
    if (result == kResultCancelled) {
        // The skip report must not land on whatever screen registered for
        // the last request.
        GameRequestManager* manager = GameRequestManager::shareRequestManager();
        manager->setDelegate(nullptr);
        manager->postSkipVideo(seconds);
    }
    if (delegate_) {
        orv::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
        delegate_->videoPlayerPlayFinished();
    }
}
