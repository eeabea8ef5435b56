// The social identity: what SinaWeiboX stores and where, the pending request
// made again after a login, the desktop's stand-in sign-in window, and the
// identity sent with the next login while the token stays out of the
// settings file and the log.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Social/DesktopSocialSdk.h"
#include "Social/SinaWeiboXDelegate.h"
#include "Social/SocialSdk.h"
#include "SocialTestSupport.h"
#include "UserManager/CredentialStore.h"
#include "UserManager/GameSettings.h"
#include "orv/base/String.h"

namespace {

// The kit's side as the network would play it, recorded: the kit lies
// outside the game.
class RecordingSdk : public SocialSdk {
public:
    // The list is the fixture's and is held by a bare pointer, so it must outlive this object. The
    // methods only note the call and never answer; the test plays the network's replies by calling
    // SinaWeiboX itself.
    explicit RecordingSdk(std::vector<std::string>* calls) : calls_(calls) {}
    void login() override { calls_->push_back("login"); }
    void logout() override { calls_->push_back("logout"); }
    void getFriendsList() override { calls_->push_back("friends"); }
    void getFollowersList() override { calls_->push_back("followers"); }
    void shareMessage(const std::string& text) override { calls_->push_back("share:" + text); }
    void shareMessageAndImage(const std::string& text, const std::string& image) override {
        // Text and image are joined with a plus sign, so one string shows that both arrived:
        // "share:寻宝去+shot.png".
        calls_->push_back("share:" + text + "+" + image);
    }

private:
    std::vector<std::string>* calls_;
};

class Answers : public SinaWeiboXDelegate {
public:
    void sinaWeiboXLoginCallback(int result) override { logins.push_back(result); }
    void sinaWeiboXLogoutCallback(int result) override { logouts.push_back(result); }
    void sinaWeiboXRequestCallback(int request, int result) override {
        // Packs the pair into one number: request 5 with result 1 gives 51, and request 4 with
        // result -1 gives 39.
        requests.push_back(request * 10 + result);
    }
    std::vector<int> logins, logouts, requests;
};

// Turns a null into "(none)", which keeps an unknown type apart from a known one whose text is
// empty.
std::string stored(int type) {
    orv::String* text = getSocialData(type);
    return text ? text->getString() : "(none)";
}

class SocialIdentityTest : public SocialTest {
protected:
    SinaWeiboX* weibo() { return SinaWeiboX::getInstance(); }
    // Replaces the kit, and hands it over, before the first request is made. A test that skips
    // this call gets the desktop's sign-in window instead.
    void useRecordingSdk() { SinaWeiboX::setSdk(std::make_unique<RecordingSdk>(&calls)); }
    // Every file of the writable folder but the credential file, as text.
    std::string everyOtherFile() const {
        // The files are joined into one text so that a single search covers them all. They are
        // read as binary, so the bytes are not altered on the way.
        std::string all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
            if (!entry.is_regular_file() || entry.path().filename() == "Credentials.json")
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            all += text.str();
        }
        return all;
    }
    std::vector<std::string> calls;
};

TEST_F(SocialIdentityTest, StoredDataHasItsKeysAndDefaults) {
    EXPECT_EQ(stored(SocialDataType_Login), "0");
    EXPECT_EQ(stored(SocialDataType_SocialPID), "0");
    EXPECT_EQ(stored(SocialDataType_SocialName), "");
    // The known types run from 1 to 6. On either side, 0 and 7 read as null, and saving under 7 is
    // refused.
    EXPECT_EQ(stored(7), "(none)");
    EXPECT_EQ(getSocialData(0), nullptr);
    EXPECT_FALSE(saveSocialData(7, "x"));

    struct Case {
        int type;
        const char* key;
    };
    const Case cases[] = {{1, "SocialData_Login"},      {2, "SocialData_SocialPID"},
                          {3, "SocialData_UserID"},     {4, "SocialData_UserToken"},
                          {5, "SocialData_SocialName"}, {6, "SocialData_SocialLocation"}};
    for (const Case& c : cases) {
        EXPECT_STREQ(convetEnumerToString(c.type), c.key);
        // Each type gets its own value, v1 to v6, so two types sharing a key would show up.
        ASSERT_TRUE(saveSocialData(c.type, std::string("v") + std::to_string(c.type)));
        EXPECT_EQ(stored(c.type), std::string("v") + std::to_string(c.type));
    }
    // The token is type 4, hence "v4"; it is looked up in the credential store directly, not
    // through getSocialData.
    EXPECT_EQ(CredentialStore::getInstance()->loadSecret("SocialData_UserToken"), "v4");
    EXPECT_FALSE(GameSettings::hasKey("SocialData_UserToken")) << "never the settings store";
}

TEST_F(SocialIdentityTest, APendingRequestWaitsForTheLoginAndAnErrorDropsIt) {
    useRecordingSdk();
    Answers answers;
    weibo()->setDelegate(&answers);
    weibo()->sinaWeiboXShareMessageAndImage("寻宝去", "shot.png");
    EXPECT_EQ(calls, (std::vector<std::string>{"login"})) << "not signed in: the login first";
    EXPECT_EQ(weibo()->getPendingRequest(), SinaRequestType_ShareMessageAndImage);
    EXPECT_EQ(weibo()->getPendingImagePath(), "shot.png");
    // Stands for the network's answer. It stores the signed-in state and sends the kept request
    // again, with no second call from the game.
    weibo()->sinaWeiboXLoginSuccessfully();
    EXPECT_EQ(stored(SocialDataType_Login), "1");
    EXPECT_EQ(calls.back(), "share:寻宝去+shot.png") << "made again after the login";
    // The pending request is kept until its own success arrives, not merely until it has been sent
    // again.
    weibo()->sinaWeiboXRequestSuccessfully(SinaRequestType_ShareMessageAndImage, 0, nullptr);
    EXPECT_EQ(weibo()->getPendingRequest(), SinaRequestType_None);
    EXPECT_TRUE(weibo()->getPendingMessage().empty());

    // Signed in, a request goes at once; its error clears it for good.
    weibo()->sinaWeiboXShareMessage("再来");
    EXPECT_EQ(calls.back(), "share:再来");
    weibo()->sinaWeiboXRequestError(SinaRequestType_ShareMessage, "network down");
    // Emptied so that a share repeated by the next login would be the only entry, and the check
    // for an empty list would catch it.
    calls.clear();
    weibo()->sinaWeiboXLoginSuccessfully();
    EXPECT_TRUE(calls.empty()) << "the failed share is not made again";

    weibo()->sinaWeiboXLogoutSuccessfully();
    EXPECT_EQ(stored(SocialDataType_Login), "0");
    weibo()->sinaWeiboXLoginFailed("x");
    weibo()->sinaWeiboXCancelLogin();
    weibo()->sinaWeiboXAccessTokenError("expired");
    // In the order of the calls: 1 for each of the two successful logins, -1 for the failure, 0
    // for the cancel and -2 for the token error.
    EXPECT_EQ(answers.logins, (std::vector<int>{1, 1, -1, 0, -2}));
    EXPECT_EQ(answers.logouts, (std::vector<int>{1}));
    // The image share is request 5 and succeeded, 5 * 10 + 1; the plain share is request 4 and
    // failed, 4 * 10 - 1.
    EXPECT_EQ(answers.requests, (std::vector<int>{51, 4 * 10 - 1}));

    // Without a delegate nothing is told and nothing breaks.
    weibo()->setDelegate(nullptr);
    weibo()->sinaWeiboXCancelLogin();
    weibo()->sinaWeiboXRequestError(1, "x");
}

TEST_F(SocialIdentityTest, TheStandInWindowAnswersAsChosen) {
    Answers answers;
    struct Case {
        SocialSignInWindow::Answer answer;
        int login;
    };
    // SignedIn comes last, so the stored state checked after the loop is the one that answer left,
    // and the two refusals run while nobody is signed in.
    for (const Case& c : {Case{SocialSignInWindow::Answer::Cancelled, 0},
                          Case{SocialSignInWindow::Answer::Failed, -1},
                          Case{SocialSignInWindow::Answer::SignedIn, 1}}) {
        weibo()->setDelegate(&answers);
        weibo()->sinaWeiboXLogin();
        // Looked up anew on each pass, since every answer takes its window away.
        SocialSignInWindow* window = signInWindow();
        ASSERT_NE(window, nullptr);
        tapAt(centreOf(window->getButton(c.answer)));
        EXPECT_EQ(signInWindow(), nullptr) << "the window goes once answered";
        ASSERT_FALSE(answers.logins.empty());
        EXPECT_EQ(answers.logins.back(), c.login);
    }
    EXPECT_EQ(stored(SocialDataType_Login), "1");
    EXPECT_EQ(stored(SocialDataType_SocialPID), DesktopSocialSdk::kTestSocialPID);
    EXPECT_EQ(stored(SocialDataType_UserID), DesktopSocialSdk::kTestUserID);
    EXPECT_EQ(stored(SocialDataType_SocialName), DesktopSocialSdk::kTestName);
    EXPECT_EQ(stored(SocialDataType_SocialLocation), DesktopSocialSdk::kTestLocation);
    EXPECT_EQ(stored(SocialDataType_UserToken).size(), 32u);
    // One entry for three passes: request 1 with result 1, from the signed-in answer. Cancelling
    // and failing made no request.
    EXPECT_EQ(answers.requests, (std::vector<int>{11})) << "the user information";
}

TEST_F(SocialIdentityTest, TheIdentityGoesWithTheNextLoginAndTheTokenStaysSecret) {
    ASSERT_TRUE(startServer());
    // The sign-in has to come before logIn, because the login is what carries the identity to the
    // server.
    weibo()->sinaWeiboXLogin();
    ASSERT_NE(signInWindow(), nullptr);
    tapAt(centreOf(signInWindow()->getButton(SocialSignInWindow::Answer::SignedIn)));
    const std::string token = stored(SocialDataType_UserToken);
    // Guards the searches below: a missing token would read as "(none)", which might well be found
    // nowhere and let them pass without proving anything.
    ASSERT_EQ(token.size(), 32u);

    ASSERT_TRUE(logIn());
    EXPECT_EQ(user()->userModelGetUserNickName(), DesktopSocialSdk::kTestName)
        << "the server took the social name from the login";
    EXPECT_EQ(everyOtherFile().find(token), std::string::npos)
        << "the token is in no file but the credential store's";
    // The log is searched line by line, so a failure prints the line that holds the token.
    for (const std::string& line : logLines())
        EXPECT_EQ(line.find(token), std::string::npos) << line;
}

}  // namespace
