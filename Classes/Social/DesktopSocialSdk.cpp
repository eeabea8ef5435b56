/*
 * Answers the game's social requests on the desktop through the SinaWeiboX singleton, using its
 * success, failure and cancel calls. Logging in is the one request answered later: login() opens a
 * window, and answerSignIn() reports the choice made there. The others report their outcome before
 * they return, so a caller must be ready to be answered from within its own call.
 */
#include "Social/DesktopSocialSdk.h"

#include "NetworkManager/RequestId.h"
#include "Social/SinaWeiboX.h"
#include "Social/SocialSignInWindow.h"
#include "VideoManager/PlatformBridge.h"
#include "orv/base/Dictionary.h"
#include "orv/director/Director.h"
#include "orv/scene/Scene.h"

namespace {

SinaWeiboX* weibo() {
    return SinaWeiboX::getInstance();
}

// A free function that uses no DesktopSocialSdk object, so the window can call it whenever the
// choice is made.
void answerSignIn(SocialSignInWindow::Answer answer) {
    switch (answer) {
        case SocialSignInWindow::Answer::SignedIn: {
            weibo()->sinaWeiboXLoginSuccessfully();
            // The user information follows the login, as the network's kit
            // sends it. The token is a fresh random one per sign-in.
            orv::Dictionary* identity = orv::Dictionary::create();
            // setString() takes the value first and the key second.
            identity->setString(DesktopSocialSdk::kTestLocation, "SocialData_SocialLocation");
            identity->setString(DesktopSocialSdk::kTestName, "SocialData_SocialName");
            identity->setString(DesktopSocialSdk::kTestSocialPID, "SocialData_SocialPID");
            identity->setString(DesktopSocialSdk::kTestUserID, "SocialData_UserID");
            identity->setString(RequestId::make(), "SocialData_UserToken");
            weibo()->sinaWeiboXRequestSuccessfully(SinaRequestType_UserInfo, 0, identity);
            break;
        }
        case SocialSignInWindow::Answer::Failed:
            weibo()->sinaWeiboXLoginFailed("the tester chose a failure");
            break;
        case SocialSignInWindow::Answer::Cancelled:
            weibo()->sinaWeiboXCancelLogin();
            break;
    }
}

}  // namespace

void DesktopSocialSdk::login() {
    orv::Scene* scene = orv::Director::getInstance()->getRunningScene();
    // Without a scene the window has no parent to be shown on. Reporting a failure still gives the
    // request an answer.
    if (!scene) {
        weibo()->sinaWeiboXLoginFailed("no scene to sign in on");
        return;
    }
    scene->addChild(SocialSignInWindow::create(&answerSignIn), SocialSignInWindow::kShownZOrder);
}

void DesktopSocialSdk::logout() {
    weibo()->sinaWeiboXLogoutSuccessfully();
}

// stand-in: the network's friends and followers; the desktop has none to list.
void DesktopSocialSdk::getFriendsList() {
    // Reported as a success with null data, so whoever handles it has to accept a missing
    // dictionary.
    weibo()->sinaWeiboXRequestSuccessfully(SinaRequestType_FriendsList, 0, nullptr);
}

// stand-in: the network's friends and followers; the desktop has none to list.
void DesktopSocialSdk::getFollowersList() {
    weibo()->sinaWeiboXRequestSuccessfully(SinaRequestType_FollowersList, 0, nullptr);
}

void DesktopSocialSdk::shareMessage(const std::string& text) {
    // Success here means only that the text reached the clipboard; nothing is posted anywhere.
    if (PlatformBridge::getInstance()->copyTextToClipboard(text))
        weibo()->sinaWeiboXRequestSuccessfully(SinaRequestType_ShareMessage, 0, nullptr);
    else
        weibo()->sinaWeiboXRequestError(SinaRequestType_ShareMessage, "no clipboard");
}

void DesktopSocialSdk::shareMessageAndImage(const std::string& text, const std::string& imagePath) {
    // The image is not copied, and the cast only marks the parameter as deliberately unused. The
    // request type is the one difference from shareMessage(), so a listener can tell which kind of
    // share was answered.
    static_cast<void>(imagePath);
    if (PlatformBridge::getInstance()->copyTextToClipboard(text))
        weibo()->sinaWeiboXRequestSuccessfully(SinaRequestType_ShareMessageAndImage, 0, nullptr);
    else
        weibo()->sinaWeiboXRequestError(SinaRequestType_ShareMessageAndImage, "no clipboard");
}
