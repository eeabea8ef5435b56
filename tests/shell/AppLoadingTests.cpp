// The app loading screen: the name rules, the resource version table, the
// jingle rule, and the login against the real game server.

#include "GameScene/GameLoadingLayer.h"
#include "HelperClass/AppLoadingLayer.h"
#include "HelperClass/LoadingSprite.h"
#include "HelperClass/MenuItemScaleSprite.h"
#include "UserManager/SettingsKeys.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/UserModel.h"
#include "UserManager/UserObject/StoreNetShieldLayer.h"
#include "WorldMap/GameWorldMapScene.h"
#include "orv/scene/Scene.h"
#include "orv/services/UserDefault.h"
#include "orv/widgets/EditBox.h"
#include "shell/GameServerTestSupport.h"
#include "shell/ShellTestSupport.h"

namespace {

// Drives the app loading screen with typed names, injected taps and played time. enter() builds
// the scene and runs it; the tests then look at the layer, its curtain and the stored settings.
// The login tests run a real server, wait for the login with awaitReply() and ask running() which
// scene took over. The setting kAppFirstLaunch is true once the first launch is over, so tests of
// a later launch set it before enter().
class AppLoadingTest : public WithGameServer<ShellTest> {
protected:
    // Returns the layer for the test to drive. The cast is unchecked and relies on the loading
    // layer being the scene's first child.
    AppLoadingLayer* enter() {
        orv::Scene* scene = AppLoadingLayer::scene();
        auto* layer = static_cast<AppLoadingLayer*>(scene->getChildren().front());
        runScene(scene);
        return layer;
    }
    template <class Layer>
    static bool running() {
        // A scene is told by the type of its first child; no scene, or one without children,
        // counts as not running.
        orv::Scene* scene = director()->getRunningScene();
        return scene && !scene->getChildren().empty() &&
               dynamic_cast<Layer*>(scene->getChildren().front()) != nullptr;
    }
    // The box is emptied first so that each name stands alone, and editing is ended because the
    // tests look for the verdict on a finished name.
    void typeName(AppLoadingLayer* layer, const std::string& name) {
        orv::EditBox* box = layer->getNameBox();
        box->setText("");
        box->beginEditing();
        box->insertText(name);
        box->endEditing();
    }
};

}  // namespace

TEST_F(AppLoadingTest, NameRules) {
    AppLoadingLayer* layer = enter();
    // The last two rows belong together: the sensitive word is refused when it is the whole name
    // but accepted inside a longer one.
    struct Case {
        const char* name;
        const char* refusal;  // null: accepted
    } cases[] = {
        {"ab cd", AppLoadingLayer::kInvalidCharacterMessage},
        {"ab-cd", AppLoadingLayer::kInvalidCharacterMessage},
        {"ab_cd", AppLoadingLayer::kInvalidCharacterMessage},
        {"ab~cd", AppLoadingLayer::kInvalidCharacterMessage},
        {"小明", nullptr},
        {"Tom2024", nullptr},
        {"管理员", AppLoadingLayer::kSensitiveWordMessage},
        {"管理员小明", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typeName(layer, c.name);
        play(0.2f);
        StoreNetShieldLayer* message = layer->getMessageLayer();
        if (c.refusal) {
            EXPECT_EQ(layer->getNameBox()->getText(), "") << "a refused name is cleared";
            EXPECT_TRUE(message->isVisible());
            EXPECT_EQ(message->getMessage(), c.refusal);
            // The two accepted names before the last refusal leave the button showing, so that row
            // also proves that a refusal hides it again.
            EXPECT_FALSE(layer->getEnterButton()->isVisible());
            // Together with the 0.2 s above, the message has had 2.2 s. It must be gone before the
            // next row, which may expect it hidden.
            play(2.0f);
            EXPECT_FALSE(message->isVisible()) << "the message goes after 2 s";
        } else {
            EXPECT_EQ(layer->getNameBox()->getText(), c.name);
            EXPECT_FALSE(message->isVisible());
            EXPECT_TRUE(layer->getEnterButton()->isVisible());
        }
    }
}

TEST_F(AppLoadingTest, ResourceVersionsInstallOneAfterTheOther) {
    orv::UserDefault::getInstance()->setBoolForKey(settings_keys::kAppFirstLaunch, true);
    AppLoadingLayer* layer = enter();
    UserModel* user = UserManager::sharedUserManager()->getUserModel();
    // checkGameAssets() answers 0 when it wants a download and 1 when it does not. Versions come
    // one at a time: at level 16, installed 0 leads to version 1, installed 1 to version 2, and
    // with 2 installed nothing more is wanted. Level 3 already wants version 1, while level 14 is
    // still content with it.
    struct Case {
        // A 0 here makes the reached level count instead: 0/16 with version 1 wants version 2,
        // just as 16/16 does. Any other value goes first, so 2/16 wants nothing.
        int unlocked;
        int reached;
        int installed;
        int answer;
        int wanted;  // -1: no download
    } cases[] = {
        {16, 16, 0, 0, 1}, {16, 16, 1, 0, 2}, {16, 16, 2, 1, -1}, {0, 16, 1, 0, 2},
        {2, 16, 0, 1, -1}, {3, 3, 0, 0, 1},   {14, 14, 1, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.unlocked << "/" << c.reached
                                          << ", installed " << c.installed);
        user->setUserNewUnLockLevelTag(c.unlocked);
        user->setUserMaxTaskLevel(c.reached);
        orv::UserDefault::getInstance()->setIntegerForKey(settings_keys::kCurrentVersion,
                                                          c.installed);
        EXPECT_EQ(layer->checkGameAssets(), c.answer);
        if (c.answer == 0) {
            EXPECT_EQ(layer->getLoadingSprite()->getWantedVersion(), c.wanted);
        }
    }
}

TEST_F(AppLoadingTest, LaterLaunchLogsInAndWaitsForTheJingleBeforeTheMap) {
    ASSERT_TRUE(startServer());
    orv::UserDefault::getInstance()->setBoolForKey(settings_keys::kAppFirstLaunch, true);
    // A returning player past the tutorial, with every resource installed.
    orv::UserDefault::getInstance()->setIntegerForKey(settings_keys::kCurrentVersion, 2);
    AppLoadingLayer* layer = enter();
    EXPECT_TRUE(layer->getLoadingSprite()->getAppearState()) << "a later launch starts closed";
    play(0.05f);
    ASSERT_TRUE(
        awaitReply([] { return UserManager::sharedUserManager()->userModelGetUserLogin(); }));
    // A frame in which no time passes lets the scene react to the login without bringing the
    // jingle nearer to its end.
    director()->mainLoop(0);
    EXPECT_TRUE(running<AppLoadingLayer>()) << "left before the jingle was over";
    // The played time now adds up to 0.15 s less than the jingle. The next 0.3 s takes it 0.15 s
    // past the end, and only then may the scene change.
    play(AppLoadingLayer::kJingleSeconds - 0.2f);
    EXPECT_TRUE(running<AppLoadingLayer>());
    play(0.3f);
    EXPECT_FALSE(running<AppLoadingLayer>());
}

TEST_F(AppLoadingTest, FirstLaunchNameVideoLoginThenTheFirstTutorialGame) {
    ASSERT_TRUE(startServer());
    // kAppFirstLaunch is not set here, which is what makes this a first launch.
    AppLoadingLayer* layer = enter();
    EXPECT_FALSE(layer->getLoadingSprite()->getAppearState()) << "the first launch starts open";
    typeName(layer, "小明");
    play(0.2f);
    // The tap has to wait until the name is accepted, since the enter button is hidden without a
    // valid name.
    touches()->injectTap(orv::Point(240, 30));
    play(1.5f);  // the start video, then the curtain closes
    EXPECT_EQ(orv::UserDefault::getInstance()->getStringForKey(settings_keys::kSocialName), "小明");
    EXPECT_TRUE(layer->getLoadingSprite()->getAppearState());
    play(0.3f);
    // From here on the next start counts as a later launch, like the one in the test above.
    EXPECT_TRUE(orv::UserDefault::getInstance()->getBoolForKey(settings_keys::kAppFirstLaunch));
    ASSERT_TRUE(
        awaitReply([] { return UserManager::sharedUserManager()->userModelGetUserLogin(); }));
    play(AppLoadingLayer::kJingleSeconds);
    ASSERT_TRUE(running<GameLoadingLayer>()) << "a new player goes to the first tutorial game";
    // The tutorial levels -4 and -3 both pass this check; levels of the map do not.
    EXPECT_LT(UserManager::sharedUserManager()->gameModelGetGameLevelTag(), -2);
}

TEST_F(AppLoadingTest, AServerThatComesBackIsAskedAgainOnce) {
    // Starting the server first points the game at its address; stopping it then leaves that
    // address without an answer.
    ASSERT_TRUE(startServer());
    server->stop();
    orv::UserDefault::getInstance()->setBoolForKey(settings_keys::kAppFirstLaunch, true);
    AppLoadingLayer* layer = enter();
    play(0.05f);
    LoadingSprite* curtain = layer->getLoadingSprite();
    // The alert may not exist yet while the request is still under way, hence the null check
    // before asking whether it is visible.
    ASSERT_TRUE(awaitReply(
        [&] { return curtain->getErrorAlert() && curtain->getErrorAlert()->isVisible(); }));
    std::string error;
    // The game's address is not set again, so the login below succeeds only if the server comes
    // back where it was.
    ASSERT_TRUE(server->start(error)) << error;
    // Presses the alert's OK. The server must be up by then, because this is what sends the login
    // again.
    touches()->injectTap(orv::Point(240, 44));
    ASSERT_TRUE(
        awaitReply([] { return UserManager::sharedUserManager()->userModelGetUserLogin(); }));
    play(AppLoadingLayer::kJingleSeconds);
    EXPECT_FALSE(running<AppLoadingLayer>());
}
