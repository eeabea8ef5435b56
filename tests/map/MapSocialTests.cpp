// The social panels on the map: the friends button opens the ranking, whose
// close gives the map back; the mail button opens the mail panel; and the
// server's first visit of the day shows the sign-in board before anything
// else, the walk following once the board has closed.

#include <gtest/gtest.h>

#include <string>

#include "HelperClass/MenuItemScaleSprite.h"
#include "Social/LoginRewardLayer.h"
#include "Social/RankTabBtn.h"
#include "Social/SignInRewardLayer.h"
#include "Social/SocailMessageBox.h"
#include "Social/UserRankLayer.h"
#include "WorldMap/LevelTreasureInfoNode.h"
#include "map/MapTestSupport.h"
#include "orv/widgets/Menu.h"
#include "protocol/LoopbackServer.h"

namespace {

// What the map's server says to the social panels' requests: one player in
// the ranking and no application; the sign-in pays and hands back a record
// that still holds the level just unlocked.
LoopbackServer::Answer socialAnswer(const std::string& text) {
    const std::string command = LoopbackServer::commandOf(text);
    if (command == "410")
        return {200,
                "{\"Result\":true,\"RequestCmd\":410,\"rankUsers\":{\"topRankUsers\":[{"
                "\"NickName\":\"甲\",\"AccountID\":\"a-1\",\"UserSilvers\":\"900\","
                "\"TitleTag\":\"1\",\"RankNo\":\"0\"}],\"topRankUserFriends\":[]}}"};
    if (command == "301")
        return {200,
                "{\"Result\":true,\"RequestCmd\":301,\"askForFriends\":{\"friendsAskFor\":[]}}"};
    if (command == "600")
        return {200,
                "{\"Result\":true,\"RequestCmd\":600,\"userBaseInfo\":{\"UserCoin\":\"2100\","
                "\"UserEnergy\":\"4\",\"CurTaskChapter\":\"1\",\"CurTaskLevel\":\"1\","
                "\"NewUnLockLevelTag\":\"2\"}}"};
    return {200, "{\"Result\":true,\"RequestCmd\":" + command + "}"};
}

class MapSocialTest : public MapSceneTest {
protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        ASSERT_TRUE(server.isListening());
        useServerUrl(server.url());
        server.setResponder(socialAnswer);
    }

    static void tap(const orv::Node* item) {
        const orv::Size size = item->getContentSize();
        touches()->injectTap(
            item->convertToWorldSpace(orv::Point(size.width / 2, size.height / 2)));
    }
    static orv::Node* button(GameWorldMapScene* map, int tag) {
        return map->getButtonMenu()->getChildByTag(tag);
    }
    template <class Panel>
    static int countOn(GameWorldMapScene* map) {
        int count = 0;
        for (orv::Node* child : map->getChildren())
            count += dynamic_cast<Panel*>(child) ? 1 : 0;
        return count;
    }
    static bool presentationOn(LoginRewardLayer* board) {
        for (orv::Node* child : board->getChildren()) {
            if (dynamic_cast<SignInRewardLayer*>(child))
                return true;
        }
        return false;
    }
    static bool wheelOn(GameWorldMapScene* map) {
        return map->getMapScrollView()->isWheelEnabled();
    }
    // A tap on an open level opens its treasure panel: the map has the
    // player's touches again.
    bool levelTapOpensItsPanel(GameWorldMapScene* map, int level) {
        touches()->injectTap(onScreen(manager()->getLevelNode(level)));
        return playFor(1.0f, [map] { return map->getTreasureInfoNode() != nullptr; });
    }

    LoopbackServer server;
};

}  // namespace

TEST_F(MapSocialTest, TheFriendsButtonOpensTheRankingWhoseCloseGivesTheMapBack) {
    MapSetup setup;
    GameWorldMapScene* map = openMap(setup);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(wheelOn(map));
    tap(button(map, GameWorldMapScene::kFriendsTag));
    UserRankLayer* panel = map->getRankLayer();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getDelegate(), map);
    EXPECT_FALSE(wheelOn(map)) << "the wheel does not turn the map under the panel";
    // The panel fetches its lists itself once it has flown in.
    ASSERT_TRUE(awaitReply([panel] { return panel->hasDataArrived(); }));
    ASSERT_TRUE(playFor(2.0f, [panel] { return panel->isShown(); }));
    ASSERT_NE(panel->getPlayers(), nullptr);
    EXPECT_EQ(panel->getPlayers()->count(), 1u);

    // A second tap on the friends button meets the panel, which takes every
    // touch: still one panel.
    tap(button(map, GameWorldMapScene::kFriendsTag));
    play(0.1f);
    EXPECT_EQ(countOn<UserRankLayer>(map), 1);
    // Another tab, then the close button.
    tap(panel->getTabButton(SocialRankType_Friends));
    play(0.1f);
    EXPECT_EQ(panel->getCurrentTab(), SocialRankType_Friends);
    tap(panel->getButton(UserRankLayer::kCloseTag));
    ASSERT_TRUE(playFor(2.5f, [map] { return map->getRankLayer() == nullptr; }));
    play(0.1f);
    EXPECT_EQ(countOn<UserRankLayer>(map), 0) << "the panel has left the map";
    EXPECT_TRUE(touchesOn());
    EXPECT_TRUE(wheelOn(map));
    EXPECT_TRUE(levelTapOpensItsPanel(map, 1));
}

TEST_F(MapSocialTest, TheMailButtonOpensTheMailPanelAndTheMapIsTheSameAfterIt) {
    MapSetup setup;
    GameWorldMapScene* map = openMap(setup);
    ASSERT_NE(map, nullptr);
    // The button waits hidden until there are messages; shown, a tap opens
    // the box.
    orv::Node* mail = button(map, GameWorldMapScene::kMessagesTag);
    ASSERT_FALSE(mail->isVisible());
    mail->setVisible(true);
    tap(mail);
    SocailMessageBox* box = map->getMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(wheelOn(map));
    ASSERT_TRUE(playFor(2.0f, [box] { return box->isShown(); }));
    tap(box->getContinueButton());
    ASSERT_TRUE(playFor(2.5f, [map] { return map->getMessageBox() == nullptr; }));
    play(0.1f);
    EXPECT_EQ(countOn<SocailMessageBox>(map), 0);
    EXPECT_TRUE(touchesOn());
    EXPECT_TRUE(wheelOn(map)) << "the wheel is back once the box has gone";
    EXPECT_TRUE(levelTapOpensItsPanel(map, 2));
}

TEST_F(MapSocialTest, TheDaysFirstVisitSignsInBeforeTheWalkAndOnlyOnce) {
    MapSetup setup;
    setup.openLevels = 1;
    setup.newUnlockLevel = 2;
    setup.curTaskLevel = 1;
    setup.firstLoginToday = true;
    GameWorldMapScene* map = openMap(setup);
    ASSERT_NE(map, nullptr);
    LoginRewardLayer* board = map->getSignInBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(countOn<LoginRewardLayer>(map), 1);
    EXPECT_EQ(board->getMapScene(), map);
    EXPECT_FALSE(wheelOn(map));

    // The walk waits for the board, however long the player looks at it.
    play(3.0f);
    EXPECT_EQ(manager()->getWalkedStepCount(), 0);
    EXPECT_EQ(walkSoundsPlayed(), 0);
    EXPECT_FALSE(manager()->getLevelNode(2)->isOpen());
    // The reward presented on arrival goes with a touch; then the sign-in.
    ASSERT_TRUE(presentationOn(board));
    touches()->injectTap(orv::Point(240, 160));
    play(0.1f);
    ASSERT_TRUE(board->getSignInButton()->isVisible());
    tap(board->getSignInButton());
    ASSERT_TRUE(awaitReply([] { return !user()->userModelGetUserIsFirstLoginToday(); }));
    ASSERT_TRUE(playFor(2.5f, [map] { return map->getSignInBoard() == nullptr; }));
    EXPECT_EQ(LoopbackServer::commandOf(server.lastExchange().text), "600");
    EXPECT_EQ(user()->userModelGetUserCoin(), 2100) << "the record is the server's";

    // The map goes on with the walk to level 2 and its reveal.
    ASSERT_TRUE(playFor(4.0f, [] { return manager()->getLevelNode(2)->isOpen(); }));
    EXPECT_EQ(manager()->getWalkedStepCount(), setup.stepsPerLevel);
    EXPECT_TRUE(touchesOn());
    EXPECT_TRUE(wheelOn(map));
    EXPECT_EQ(countOn<LoginRewardLayer>(map), 0);

    // The next visit of the same server day shows no board: the map opens
    // again over the record the sign-in left.
    director()->replaceScene(GameWorldMapScene::scene());
    director()->mainLoop(0);
    play(0.5f);
    map = mapOnStage();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getSignInBoard(), nullptr);
    EXPECT_EQ(countOn<LoginRewardLayer>(map), 0);
    EXPECT_EQ(server.exchangeCount(), 1u) << "one sign-in request in all";
}
