// A level played the way a player reaches it from the map: the treasure
// scroll, the level card with a prop, the game, the result card; then the
// map data the game keeps and the one the server sends at the next login
// must agree (stars, the next level, the treasure collected only after a
// won game with a star), and the server's friend ranking carries the score.

#include "AppDelegate.h"
#include "GameScene/GameLoadingLayer.h"
#include "HelperClass/MenuItemScaleSprite.h"
#include "SceneFlowDriver.h"
#include "UserManager/UserManager.h"
#include "WorldMap/GameWorldMapManager.h"
#include "WorldMap/GameWorldMapScene.h"
#include "WorldMap/LevelTreasureInfoNode.h"
#include "WorldMap/MapPanelHost.h"
#include "WorldMap/MapPropsView.h"
#include "WorldMap/PropsItemNode.h"
#include "WorldMap/TreasureButtonNode.h"
#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/platform/WallClock.h"
#include "orv/scene/Scene.h"
#include "shell/GameServerTestSupport.h"
#include "shell/ShellTestSupport.h"

namespace {

constexpr int kLevel = 1;
// Not the map's default first treasure: the choice must travel.
constexpr int kTreasureIndex = 1;

UserManager* user() {
    return UserManager::sharedUserManager();
}
GameWorldMapManager* mapData() {
    return GameWorldMapManager::getInstance();
}

// The map's part for the panels, as the map scene plays it: the entry card
// over the map, and the energy check before the game loading scene.
class MapSide : public MapPanelHost {
public:
    bool panelEnterGame(int level, int treasureTag) override {
        if (!user()->gameSceneCanStartNewGame())
            return false;
        user()->gameSceneNewGame(mapData()->getChapterNum(), level, treasureTag);
        user()->setSceneExchangeLoadingSpriteIsAppear(true);
        orv::Director::getInstance()->replaceScene(GameLoadingLayer::scene());
        return true;
    }
    void panelShowPropsView(int level, int treasureTag) override {
        card =
            MapPropsView::showOnMap(orv::Director::getInstance()->getRunningScene(),
                                    mapData()->getChapterNum(), level, treasureTag, nullptr, this);
    }
    MapPropsView* card = nullptr;
};

// What one treasure of a level holds in the map data.
struct TreasureState {
    std::string stars;
    bool collected = false;
    bool operator==(const TreasureState& o) const {
        return stars == o.stars && collected == o.collected;
    }
};

std::ostream& operator<<(std::ostream& out, const TreasureState& s) {
    return out << s.stars << (s.collected ? " collected" : " not collected");
}

orv::Dictionary* treasureAt(int level, int index) {
    orv::Dictionary* info = mapData()->getLevelInfo(level);
    orv::Array* list = info ? info->arrayForKey("LevelTreasureArray") : nullptr;
    return list ? dynamic_cast<orv::Dictionary*>(
                      list->objectAtIndex(static_cast<std::size_t>(index)))
                : nullptr;
}

std::vector<TreasureState> treasuresOf(int level) {
    std::vector<TreasureState> states;
    orv::Dictionary* info = mapData()->getLevelInfo(level);
    orv::Array* list = info ? info->arrayForKey("LevelTreasureArray") : nullptr;
    for (std::size_t i = 0; list && i < list->count(); ++i) {
        auto* t = static_cast<orv::Dictionary*>(list->objectAtIndex(i));
        states.push_back({t->stringForKey("TreasureStars"), t->boolForKey("HaveCollect")});
    }
    return states;
}

bool levelOpen(int level) {
    orv::Dictionary* info = mapData()->getLevelInfo(level);
    return info && info->boolForKey("LevelUnLock");
}

class LevelThroughPanelsTest : public WithGameServer<ShellTest> {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        orv::WallClock::setSource([] { return 1700000000.0 + director()->getTotalTime(); });
    }
    void TearDown() override {
        orv::WallClock::reset();
        ShellTest::TearDown();
    }

    // Lets the driver play on from where the game stands until the map.
    bool driveToMap() {
        SceneFlowDriver::Plan plan;
        plan.mapGames = 0;
        plan.pauseInFirstMapGame = false;
        plan.backgroundInFirstMapGame = false;
        SceneFlowDriver::Host host;
        host.gameEnded = [this](const TableBot::Outcome& play) {
            endType = play.endType;
            score = user()->getGameModel()->getGameGetScore();
            gameProps = user()->gameModelGetGamePropsInfo();
        };
        SceneFlowDriver driver(plan, host, &app);
        const bool done = driver.run();
        EXPECT_TRUE(done) << "dead end in " << driver.getDeadEnd();
        return done && SceneFlowDriver::sceneName() == "map";
    }

    // The treasure scroll of kLevel over the map, opened and unrolled.
    LevelTreasureInfoNode* openTreasureScroll() {
        auto* map = dynamic_cast<GameWorldMapScene*>(
            director()->getRunningScene()->getChildren().empty()
                ? nullptr
                : director()->getRunningScene()->getChildren().front());
        EXPECT_NE(map, nullptr);
        if (!map)
            return nullptr;
        LevelTreasureInfoNode* scroll =
            LevelTreasureInfoNode::showOnMap(map, kLevel, nullptr, nullptr, &side);
        EXPECT_TRUE(playUntil([scroll] {
            return scroll->getIsShow() && scroll->getTreasureButtons().size() > kTreasureIndex &&
                   scroll->getTreasureButtons()[kTreasureIndex]->isMenuItemEnabled();
        }));
        return scroll;
    }

    static orv::Point centreOf(const orv::Node* node) {
        return node->convertToWorldSpace(
            orv::Point(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }

    // The card the scroll opened, flown in with its ranking from the server.
    MapPropsView* chooseTreasure(LevelTreasureInfoNode* scroll) {
        side.card = nullptr;
        touches()->injectTap(centreOf(scroll->getTreasureButtons()[kTreasureIndex]->getButton()));
        EXPECT_TRUE(playUntil([this] { return side.card && side.card->isShown(); }));
        MapPropsView* card = side.card;
        EXPECT_TRUE(card && awaitReply([card] { return card->isRankingShown(); }));
        return card;
    }

    AppDelegate app;
    MapSide side;
    int endType = 0;
    int score = 0;
    // The props the game was played with.
    int gameProps = -1;
};

TEST_F(LevelThroughPanelsTest, ALevelPlayedFromThePanelsKeepsWhatTheServerKeeps) {
    ASSERT_TRUE(startServer());
    app.applicationDidFinishLaunching();
    ASSERT_TRUE(driveToMap()) << "the tutorial games lead to the map";
    const int tag = treasureAt(kLevel, kTreasureIndex)->intForKey("TreasureTag");
    const std::vector<TreasureState> before = treasuresOf(kLevel);
    ASSERT_FALSE(before.at(kTreasureIndex).collected);
    ASSERT_FALSE(levelOpen(kLevel + 1));

    LevelTreasureInfoNode* scroll = openTreasureScroll();
    ASSERT_NE(scroll, nullptr);
    MapPropsView* card = chooseTreasure(scroll);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getTreasureTag(), tag);
    EXPECT_EQ(card->getBestScore(), 0) << "no score on this treasure yet";

    // One prop the coins pay for goes into the game.
    const int coins = user()->userModelGetUserCoin();
    PropsItemNode* prop = nullptr;
    for (PropsItemNode* item : card->getPropsItems()) {
        if (!prop && item->getCoinCount() <= coins && item->getPropsModel())
            prop = item;
    }
    ASSERT_NE(prop, nullptr) << "a new player can pay for a prop";
    const int propBit = prop->getPropsInfo();
    touches()->injectTap(centreOf(prop->getButton()));
    director()->mainLoop(0);
    ASSERT_EQ(card->getChosenCount(), 1);
    EXPECT_EQ(user()->userModelGetUserCoin(), coins - prop->getCoinCount());
    touches()->injectTap(centreOf(card->getButton(MapPropsView::kStartTag)));
    ASSERT_TRUE(playUntil([] { return SceneFlowDriver::sceneName() == "game-loading"; }));
    EXPECT_EQ(user()->gameModelGetGameTaskTreasureTag(), tag);
    EXPECT_EQ(user()->getUserChooseProps(), propBit);

    ASSERT_TRUE(driveToMap()) << "the game, its result card, and back";
    EXPECT_EQ(gameProps, propBit) << "the prop chosen on the card is the game's";
    const bool won = endType == 3;
    const std::vector<TreasureState> played = treasuresOf(kLevel);
    // The played treasure is collected only after a won game with a star;
    // the others are untouched.
    for (std::size_t i = 0; i < played.size(); ++i) {
        SCOPED_TRACE(i);
        if (i != kTreasureIndex) {
            EXPECT_EQ(played[i], before[i]);
            continue;
        }
        EXPECT_EQ(played[i].collected, won && played[i].stars.find('1') != std::string::npos);
    }

    EXPECT_EQ(levelOpen(kLevel + 1), won) << "the map opens the level the game unlocked";

    // The next login: the server's map data agrees with the game's.
    app.applicationDidFinishLaunching();
    ASSERT_TRUE(driveToMap());
    EXPECT_EQ(treasuresOf(kLevel), played);
    EXPECT_EQ(levelOpen(kLevel + 1), won);

    // The server's friend ranking of the treasure holds the game's score.
    mapData()->setLevelFriendRankInfo(nullptr);
    card = chooseTreasure(openTreasureScroll());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getBestScore(), score);
    ASSERT_EQ(card->getRankingCount(), 1);
    EXPECT_EQ(card->getRankingEntry(0)->stringForKey("AccountID"),
              user()->userModelGetUserAccount());
    EXPECT_EQ(card->getRankingEntry(0)->intForKey("MaxScore"), score);
}

}  // namespace
