// The platform bridge with its desktop side: device values, the offline-login
// count, videos timed in frames, the exit dialog and the carrier payment, and
// the video player on top of them.

#include <regex>

#include "NetworkManager/GameRequestManager.h"
#include "UserManager/GameSettings.h"
#include "UserManager/SettingsKeys.h"
#include "VideoManager/CarrierPayOrder.h"
#include "VideoManager/DesktopPlatformSide.h"
#include "VideoManager/PlatformBridge.h"
#include "VideoManager/VideoPlayer.h"
#include "VideoManager/VideoPlayerDelegate.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/RefPtr.h"
#include "orv/base/String.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/services/FileUtils.h"
#include "orv/services/UserDefault.h"
#include "protocol/ProtocolTestSupport.h"

namespace {

using orv::Director;

// Samples the touch dispatcher inside the callback itself, so a test can tell whether touches were
// already back on when the end was reported. Each report overwrites the flag, so it tells of the
// latest one.
class CountingDelegate : public VideoPlayerDelegate {
public:
    void videoPlayerPlayFinished() override {
        ++finished;
        touchesOnWhenTold = Director::getInstance()->getTouchDispatcher()->isDispatchEvents();
    }
    int finished = 0;
    bool touchesOnWhenTold = false;
};

// Both outcomes go as text into one list, so comparing the whole list checks the kind, the
// payload, the order and the number of reports at once.
class RecordingOrder : public CarrierPayOrder {
public:
    void ipaManagerBuyChoosenProductSuccess(const std::string& receipt) override {
        results.push_back("success " + receipt);
    }
    void ipaManagerBuyChoosenProductFailed(int error) override {
        results.push_back("failed " + std::to_string(error));
    }
    std::vector<std::string> results;
};

using PlatformBridgeTest = ProtocolTest;

TEST_F(PlatformBridgeTest, DesktopDeviceValuesAreDerivedFromTheMachineAndStable) {
    std::string mac = getDeviceMacAddress();
    std::string uuid = getDeviceUUID();
    EXPECT_TRUE(std::regex_match(mac, std::regex("[0-9a-f]{2}(:[0-9a-f]{2}){5}"))) << mac;
    // A locally administered unicast address.
    int first = std::stoi(mac.substr(0, 2), nullptr, 16);
    // The mask keeps the two lowest bits of the first octet: bit 0 must be clear (unicast) and bit
    // 1 set (locally administered). So 0x02 and 0xfa pass, since 0xfa & 0x03 is 0x02, while 0x03
    // fails.
    EXPECT_EQ(first & 0x03, 0x02) << mac;
    EXPECT_TRUE(std::regex_match(
        uuid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << uuid;
    EXPECT_EQ(getDeviceProcessID(), mac);
    // The login test of the request catalogue splits the system text at its first '=' into a phone
    // type and a version, so the separator has to be there.
    EXPECT_NE(getDeviceSystem().find('='), std::string::npos) << getDeviceSystem();

    // The same machine gives the same values; another machine other ones.
    DesktopPlatformSide same;
    // This is the identity ProtocolTest::SetUp gives the installed side. The two texts must stay
    // equal, or the comparisons below fail although the derivation is right.
    same.setMachineIdentity("protocol-test-machine");
    EXPECT_EQ(same.getLocalMacAddress(), mac);
    EXPECT_EQ(same.getMyUUID(), uuid);
    DesktopPlatformSide other;
    other.setMachineIdentity("another-machine");
    EXPECT_NE(other.getLocalMacAddress(), mac);
    EXPECT_NE(other.getMyUUID(), uuid);
    // The real identity differs from one computer to the next, so only its presence can be
    // checked.
    EXPECT_FALSE(DesktopPlatformSide::readMachineIdentity().empty());
}

TEST_F(PlatformBridgeTest, FixedAnswersAndLanguageMapping) {
    EXPECT_EQ(getDeviceModel(), "2");
    EXPECT_EQ(getPlatformType(), 3);
    struct Case {
        const char* system;
        const char* sent;
    };
    // Eight codes pass through unchanged. "ja" and "pt" stand for languages outside that set,
    // which are sent as an empty text and not replaced by a default language.
    for (Case c :
         {Case{"en", "en"}, Case{"zh", "zh"}, Case{"fr", "fr"}, Case{"it", "it"}, Case{"de", "de"},
          Case{"es", "es"}, Case{"ru", "ru"}, Case{"ko", "ko"}, Case{"ja", ""}, Case{"pt", ""}}) {
        desktop()->setLanguageCode(c.system);
        EXPECT_EQ(getDeviceLanguage(), c.sent) << c.system;
    }
}

TEST_F(PlatformBridgeTest, OfflineAnswerCountsOnlyWhileALoginIsBeingMade) {
    desktop()->setNetworkOpen(false);
    // No login has been started yet, so this offline answer must leave the count at 0.
    EXPECT_FALSE(getNetConnectionState());
    EXPECT_EQ(GameSettings::getInteger(settings_keys::kUserLoginNoNet), 0);

    // The login asks for the connection state itself and is told it is offline, which makes the
    // count 1. The direct question after it adds another, so the count runs 0, 1, 2.
    GameRequestManager::shareRequestManager()->userLogin();
    EXPECT_EQ(GameSettings::getInteger(settings_keys::kUserLoginNoNet), 1);
    EXPECT_FALSE(getNetConnectionState());
    EXPECT_EQ(GameSettings::getInteger(settings_keys::kUserLoginNoNet), 2);

    // An online answer neither adds to the count nor clears it.
    desktop()->setNetworkOpen(true);
    EXPECT_TRUE(getNetConnectionState());
    EXPECT_EQ(GameSettings::getInteger(settings_keys::kUserLoginNoNet), 2);
    // The count is flushed with each change: a restart finds it.
    orv::UserDefault::destroyInstance();
    EXPECT_EQ(GameSettings::getInteger(settings_keys::kUserLoginNoNet), 2);
}

TEST_F(PlatformBridgeTest, AVideoEndsAfterItsFramesAndPausingHoldsIt) {
    CountingDelegate delegate;
    orv::RefPtr<VideoPlayer> player = VideoPlayer::create();
    player->setDelegate(&delegate);
    desktop()->setVideoFrameCount(10);
    // Touches are switched off beforehand, so the delegate can only find them on if ending the
    // video turned them on.
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(false);

    player->playNativeVideo(orv::String::create("GameVideo/app_run.mp4"), false, false);
    ASSERT_EQ(desktop()->getVideoRequests().size(), 1u);
    EXPECT_EQ(desktop()->getVideoRequests()[0].path, "GameVideo/app_run.mp4");
    EXPECT_TRUE(player->getIsPlaying());

    // Only unpaused frames count towards the ten: 4 here and 5 after the resume make 9, so the
    // video still plays. The 2 frames after that carry it past its end.
    Director::getInstance()->runFrames(4);
    player->videoPause();
    EXPECT_TRUE(desktop()->isVideoPaused());
    // Thirty frames is three times the length of the video, so a pause that failed to hold it
    // would show as an ended video.
    Director::getInstance()->runFrames(30);
    EXPECT_TRUE(player->getIsPlaying());
    player->videoResume();
    Director::getInstance()->runFrames(5);
    EXPECT_TRUE(player->getIsPlaying());
    EXPECT_EQ(delegate.finished, 0);
    Director::getInstance()->runFrames(2);

    EXPECT_FALSE(player->getIsPlaying());
    EXPECT_EQ(delegate.finished, 1);
    EXPECT_TRUE(delegate.touchesOnWhenTold);
    EXPECT_EQ(PlatformBridge::getInstance()->getCurrentVideoPlayer(), nullptr);
    // The position stops at the length of the video: 4 + 5 + 2 = 11 unpaused frames have run, yet
    // it reads 10/60, about 0.1667 seconds.
    EXPECT_NEAR(desktop()->getVideoPosition(), 10.0f / 60.0f, 1e-4);
}

TEST_F(PlatformBridgeTest, PlayRequestsWhilePlayingAreIgnoredAndPauseNeedsAPlayingPlayer) {
    orv::RefPtr<VideoPlayer> player = VideoPlayer::create();
    // With no video playing, neither the player's own pause nor the bridge's function may reach
    // the desktop side. Otherwise it would be paused before the first video starts.
    player->videoPause();
    pauseVideoPlay();
    EXPECT_FALSE(desktop()->isVideoPaused());

    player->playNativeVideo(orv::String::create("GameVideo/gamevideo0.mp4"), true, false);
    // This request differs from the first in its path and its second flag, so the single recorded
    // request with `second` false must be the first one.
    player->playNativeVideo(orv::String::create("GameVideo/gamevideo2.mp4"), true, true);
    ASSERT_EQ(desktop()->getVideoRequests().size(), 1u);
    EXPECT_TRUE(desktop()->getVideoRequests()[0].first);
    EXPECT_FALSE(desktop()->getVideoRequests()[0].second);

    // The missing name is caught even though a video is playing. The message has to be announced
    // before the call, since TearDown compares the fired assertions with the announced ones.
    expectAssertion("视频文件名不能为空");
    player->playNativeVideo(nullptr, true, true);
}

TEST_F(PlatformBridgeTest, TheSecondFlagSendsTheResolvedPath) {
    // The file must exist below the search path to be resolved. With the second flag false, as in
    // the test of the frames, the side receives the relative path as it was given.
    folder.write("GameVideo/gamevideo5.mp4", "video");
    orv::FileUtils::getInstance()->setSearchPaths({folder.path()});
    orv::RefPtr<VideoPlayer> player = VideoPlayer::create();
    player->playNativeVideo(orv::String::create("GameVideo/gamevideo5.mp4"), true, true);
    ASSERT_EQ(desktop()->getVideoRequests().size(), 1u);
    EXPECT_EQ(desktop()->getVideoRequests()[0].path, folder.path() + "GameVideo/gamevideo5.mp4");
}

TEST_F(PlatformBridgeTest, ASkippedVideoReportsItsPositionAndStillEnds) {
    CountingDelegate delegate;
    orv::RefPtr<VideoPlayer> player = VideoPlayer::create();
    player->setDelegate(&delegate);
    // A screen is registered only so that the null delegate found after the skip proves that
    // reporting the skip cleared it.
    GameRequestManagerDelegate screen;
    GameRequestManager::shareRequestManager()->setDelegate(&screen);

    player->playNativeVideo(orv::String::create("GameVideo/gamevideo1.mp4"), true, false);
    // Six frames of 1/60 second put the video at 0.1 seconds, which the report spells with six
    // decimals as "0.100000" after the device address and a slash.
    Director::getInstance()->runFrames(6);
    desktop()->skipVideo();

    EXPECT_EQ(delegate.finished, 1);
    GameRequestManager* manager = GameRequestManager::shareRequestManager();
    EXPECT_EQ(manager->getDelegate(), nullptr);
    EXPECT_EQ(manager->getLastRequestTag(), "PostSkipVideo");
    EXPECT_NE(manager->getLastRequestText().find(getDeviceMacAddress() + "/0.100000"),
              std::string::npos)
        << manager->getLastRequestText();
}

TEST_F(PlatformBridgeTest, TheBridgeKeepsTheCurrentPlayerAliveUntilItsEnd) {
    CountingDelegate delegate;
    long before = orv::Ref::liveObjectCount();
    {
        orv::RefPtr<VideoPlayer> player = VideoPlayer::create();
        player->setDelegate(&delegate);
        player->playNativeVideo(orv::String::create("GameVideo/app_run.mp4"), false, false);
    }
    // The local RefPtr is gone and clearing the pool drops the references still pending there, so
    // only the bridge can be keeping the player alive.
    orv::AutoreleasePool::getInstance()->clear();
    EXPECT_NE(PlatformBridge::getInstance()->getCurrentVideoPlayer(), nullptr);
    // No frame count was set here, so this relies on the side's default video being over within 31
    // frames.
    Director::getInstance()->runFrames(31);
    EXPECT_EQ(delegate.finished, 1);
    orv::AutoreleasePool::getInstance()->clear();
    // Equal counts show that the bridge gave up its reference at the end of the video and that
    // nothing else created on the way stayed behind.
    EXPECT_EQ(orv::Ref::liveObjectCount(), before);
}

TEST_F(PlatformBridgeTest, TheExitDialogEndsTheGameOnlyWhenConfirmed) {
    int exits = 0;
    desktop()->setExitHandler([&exits] { ++exits; });
    // With no dialog on screen a confirmation is turned down and must not reach the exit handler,
    // which is why `exits` is still 0 further down.
    EXPECT_FALSE(desktop()->answerExitDialog(true));
    showExitAlterView();
    EXPECT_TRUE(desktop()->isExitDialogShown());
    // The return value says whether a dialog was there to be answered, not what was chosen:
    // declining returns true as well.
    EXPECT_TRUE(desktop()->answerExitDialog(false));
    EXPECT_EQ(exits, 0);
    showExitAlterView();
    EXPECT_TRUE(desktop()->answerExitDialog(true));
    EXPECT_EQ(exits, 1);
}

TEST_F(PlatformBridgeTest, APaymentReportsOnTheNextFrameToItsOrderOnce) {
    RecordingOrder paid;
    MMStoreBeginPayOrder(2, &paid);
    // The result is not delivered from inside the call, so the order has to stay alive until the
    // next frame.
    EXPECT_TRUE(paid.results.empty());
    Director::getInstance()->runFrames(1);
    EXPECT_EQ(paid.results, std::vector<std::string>{"success Android"});

    // The side's result of 1 makes the payment fail, but the order does not hear that number: it
    // is told error 0.
    desktop()->setPaymentResult(1);
    RecordingOrder refused;
    MMStoreBeginPayOrder(5, &refused);
    // One frame delivers the result; the second would reveal a report made twice.
    Director::getInstance()->runFrames(2);
    EXPECT_EQ(refused.results, std::vector<std::string>{"failed 0"});
    EXPECT_EQ(desktop()->getPayOrders(), (std::vector<int>{2, 5}));
    EXPECT_EQ(paid.results.size(), 1u);
}

TEST_F(PlatformBridgeTest, AnOrderDestroyedBeforeItsResultIsForgotten) {
    {
        RecordingOrder gone;
        MMStoreBeginPayOrder(0, &gone);
        // The bridge holds the address of the order itself, so the order's destruction has to
        // clear it. Otherwise the next frame would call into a dead object.
        EXPECT_EQ(PlatformBridge::getInstance()->getCurrentPayOrder(), &gone);
    }
    EXPECT_EQ(PlatformBridge::getInstance()->getCurrentPayOrder(), nullptr);
    // The payment still produces its result on this frame. Finding no current order, the bridge
    // writes a log line and calls nobody.
    Director::getInstance()->runFrames(1);
    EXPECT_TRUE(logContains("支付结果回调时没有当前订单"));
}

TEST_F(PlatformBridgeTest, PhoneCardValidityAndPayPlatformReachTheSide) {
    desktop()->setPayPlatform(3);
    EXPECT_EQ(MMStoreGetPayPlatform(), 3);
    MMStoreSetPlatformIsVaide(1, 1, 1, 2);
    MMStoreSetPlatformIsVaide(2, 0, 2, 2);
    ASSERT_EQ(desktop()->getPhoneCards().size(), 2u);
    EXPECT_EQ(desktop()->getPhoneCards()[1].card, 2);
    EXPECT_EQ(desktop()->getPhoneCards()[1].available, 0);
    EXPECT_EQ(desktop()->getPhoneCards()[1].index, 2);
    EXPECT_EQ(desktop()->getPhoneCards()[1].count, 2);
}

}  // namespace
