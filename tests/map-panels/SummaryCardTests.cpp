// The level card's summary form after a game: the stars won lighting up,
// the friend ranking with the player's new score, and the reward of a
// treasure's first three stars.

#include "GameScene/GameManager.h"
#include "UserManager/UserModel/GameModel.h"
#include "WorldMap/FinishRewardLayer.h"
#include "WorldMap/MapConditionNode.h"
#include "WorldMap/MapPropsView.h"
#include "map-panels/PanelTestSupport.h"
#include "orv/scene/LabelAtlas.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Sprite.h"

namespace {

constexpr int kTag = 2;

struct Friend {
    const char* account;
    int score;
};

class SummaryCardTest : public PanelTest {
protected:
    // A game of level kLevel, treasure kTag, over with `score`: the map data
    // holds `starsNow`, and whether all three were won before.
    void playedGame(bool won, int score, const std::string& starsNow, bool threeBefore) {
        givePlayer(500, {});
        loadLevel({{kTag, true, starsNow}});
        user()->gameSceneNewGame(1, kLevel, kTag);
        GameModel* record = user()->getGameModel();
        record->setGameEndType(won ? kGameEndVictory : 1);
        record->setGameGetScore(score);
        record->setRewardDiamond(12);
        map()->setHasGet3Stars(threeBefore);
    }

    // The friend ranking of kLevel and kTag as the server answered it, kept
    // in the map's cache.
    static void cacheRanking(int maxTotalScore, const std::vector<Friend>& friends, int tag = kTag,
                             bool result = true) {
        orv::Dictionary* reply = orv::Dictionary::create();
        reply->setString(result ? "1" : "0", "Result");
        reply->setString(std::to_string(maxTotalScore), "MaxTotalScore");
        orv::Array* list = orv::Array::create();
        for (const Friend& f : friends) {
            orv::Dictionary* entry = orv::Dictionary::create();
            entry->setString(f.account, "AccountID");
            entry->setString(std::string("名") + f.account, "NickName");
            entry->setString(std::to_string(f.score), "MaxScore");
            entry->setString("1", "TitleTag");
            list->addObject(entry);
        }
        orv::Dictionary* inner = orv::Dictionary::create();
        inner->setObject(list, "friends");
        reply->setObject(inner, "friends");
        map()->setLevelRankChapterNum(kLevel);
        map()->setLevelRankLevelNum(kLevel);
        map()->setLevelRankBonusTag(tag);
        map()->setLevelFriendRankInfo(reply);
    }

    MapPropsView* openCard(bool entryForm = false, int tag = kTag) {
        MapPropsView* card = MapPropsView::create(1, kLevel, tag, entryForm);
        stage()->addChild(card, 1000);
        card->runAppearActionBegin(0);
        EXPECT_TRUE(runUntil([card] { return card->isShown(); }, 2.0f));
        return card;
    }

    static std::vector<std::string> shownRanking(MapPropsView* card) {
        std::vector<std::string> rows;
        for (int i = 0; i < card->getRankingCount(); ++i) {
            orv::Dictionary* e = card->getRankingEntry(i);
            rows.push_back(e->stringForKey("AccountID") + ":" + e->stringForKey("MaxScore"));
        }
        return rows;
    }
};

// The ranking after a game, by the game's score against the stored best.
struct RankingCase {
    const char* name;
    int score;
    std::vector<std::string> rows;
    int best;
};

class SummaryRankingTest : public SummaryCardTest,
                           public ::testing::WithParamInterface<RankingCase> {};

TEST_P(SummaryRankingTest, ThePlayersEntryCarriesTheBestScoreInItsPlace) {
    const RankingCase& c = GetParam();
    playedGame(true, c.score, "1-0-0", false);
    cacheRanking(1200, {{"ann", 5000}, {"player-7", 1200}, {"bob", 800}});
    MapPropsView* card = openCard();
    ASSERT_TRUE(card->isRankingShown());
    EXPECT_EQ(shownRanking(card), c.rows);
    EXPECT_EQ(card->getBestScore(), c.best);
    EXPECT_EQ(card->getOwnScoreLabel()->getString(), std::to_string(c.best));
    EXPECT_FALSE(card->getLoadingLabel()->isVisible());
    EXPECT_EQ(card->numberOfCellsInTableView(card->getRankingTable()), c.rows.size());
}

const RankingCase kRankingCases[] = {
    {"aNewBestMovesUp", 6000, {"player-7:6000", "ann:5000", "bob:800"}, 6000},
    {"aNewBestBetweenFriends", 3000, {"ann:5000", "player-7:3000", "bob:800"}, 3000},
    {"aWorseGameKeepsTheOldBest", 300, {"ann:5000", "player-7:1200", "bob:800"}, 1200},
};

INSTANTIATE_TEST_SUITE_P(Scores, SummaryRankingTest, ::testing::ValuesIn(kRankingCases),
                         [](const ::testing::TestParamInfo<RankingCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SummaryCardTest, TheNextCardOfTheTreasureShowsTheNewBest) {
    playedGame(true, 3000, "1-0-0", false);
    cacheRanking(1200, {{"ann", 5000}, {"player-7", 1200}, {"bob", 800}});
    MapPropsView* summary = openCard();
    ASSERT_TRUE(summary->isRankingShown());
    summary->removeFromParent();
    MapPropsView* entry = openCard(true);
    ASSERT_TRUE(entry->isRankingShown()) << "from the cache";
    EXPECT_EQ(entry->getBestScore(), 3000);
    EXPECT_EQ(shownRanking(entry),
              (std::vector<std::string>{"ann:5000", "player-7:3000", "bob:800"}));
}

TEST_F(SummaryCardTest, ThePlayerWithoutAnEntryIsAddedToTheRanking) {
    playedGame(false, 900, "0-0-0", false);
    cacheRanking(0, {{"ann", 5000}, {"bob", 800}});
    MapPropsView* card = openCard();
    EXPECT_EQ(shownRanking(card),
              (std::vector<std::string>{"ann:5000", "player-7:900", "bob:800"}));
}

TEST_F(SummaryCardTest, TheEntryFormShowsTheRankingAsTheServerSentIt) {
    playedGame(true, 6000, "0-0-0", false);
    cacheRanking(1200, {{"ann", 5000}, {"player-7", 1200}});
    MapPropsView* card = openCard(true);
    EXPECT_EQ(shownRanking(card), (std::vector<std::string>{"ann:5000", "player-7:1200"}));
    EXPECT_EQ(card->getBestScore(), 1200);
}

// Which ranking the card takes from the map's cache: only one of its level
// and treasure that the server answered with success.
struct CacheCase {
    const char* name;
    int cachedTag;
    bool cachedResult;
    bool shownAtOnce;
};

class RankingCacheTest : public SummaryCardTest, public ::testing::WithParamInterface<CacheCase> {};

TEST_P(RankingCacheTest, TheCachedRankingIsUsedOnlyForItsOwnTreasure) {
    const CacheCase& c = GetParam();
    playedGame(true, 100, "0-0-0", false);
    cacheRanking(1200, {{"ann", 5000}}, c.cachedTag, c.cachedResult);
    MapPropsView* card = openCard(true);
    EXPECT_EQ(card->isRankingShown(), c.shownAtOnce);
    EXPECT_EQ(card->getLoadingLabel()->isVisible(), !c.shownAtOnce);
    // Asking again keys the cache by this card's level and treasure.
    EXPECT_EQ(map()->getLevelRankBonusTag(), kTag);
    EXPECT_EQ(map()->getLevelRankLevelNum(), kLevel);
}

const CacheCase kCacheCases[] = {
    {"sameTreasure", kTag, true, true},
    {"anotherTreasure", kTag + 1, true, false},
    {"aFailedReply", kTag, false, false},
};

INSTANTIATE_TEST_SUITE_P(Cache, RankingCacheTest, ::testing::ValuesIn(kCacheCases),
                         [](const ::testing::TestParamInfo<CacheCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SummaryCardTest, TheStarsWonLightUpOneByOne) {
    playedGame(true, 4000, "1-0-1", false);
    MapPropsView* card = MapPropsView::create(1, kLevel, kTag, false);
    stage()->addChild(card, 1000);
    MapConditionNode* stars = card->getConditionNode();
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getStar(0)->getScale(), 0.75f);
    card->runAppearActionBegin(0);
    ASSERT_TRUE(runUntil([card] { return card->isShown(); }, 2.0f));
    // The first sound comes 1.2 s after the card entered, the second 0.4 s
    // later; the unwon middle star stays grey.
    step(0.4f);
    EXPECT_EQ(timesPlayed("UI_StarAppear_Music.mp3"), 1u);
    step(0.4f);
    EXPECT_EQ(timesPlayed("UI_StarAppear_Music.mp3"), 2u);
    step(1.5f);
    EXPECT_EQ(stars->getStar(0)->getColor(), orv::Color3B(255, 255, 255));
    EXPECT_EQ(stars->getStar(2)->getColor(), orv::Color3B(255, 255, 255));
    EXPECT_EQ(stars->getStar(1)->getColor(), orv::Color3B(70, 70, 70));
}

// When the reward of the first three stars opens.
struct RewardCase {
    const char* name;
    bool won;
    std::string starsNow;
    bool threeBefore;
    bool rewarded;
};

class RewardTest : public SummaryCardTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTest, TheRewardOpensOnlyForTheFirstThreeStars) {
    const RewardCase& c = GetParam();
    playedGame(c.won, 5000, c.starsNow, c.threeBefore);
    MapPropsView* card = openCard();
    step(3.0f);
    auto* reward = dynamic_cast<FinishRewardLayer*>(card->getRewardLayer());
    ASSERT_EQ(reward != nullptr, c.rewarded);
    if (!reward)
        return;
    EXPECT_EQ(reward->getDiamondLabel()->getString(), "+12");
    // A touch anywhere takes it away, and it does not come back.
    tapAt(orv::Point(60, 60));
    stepFrames(2);
    EXPECT_EQ(card->getRewardLayer(), nullptr);
    card->delayShowRewardLayer();
    step(0.5f);
    EXPECT_EQ(card->getRewardLayer(), nullptr) << "no second reward layer";
}

const RewardCase kRewardCases[] = {
    {"theThirdStarWonNow", true, "1-1-1", false, true},
    {"threeStarsBefore", true, "1-1-1", true, false},
    {"twoStars", true, "1-1-0", false, false},
    // A lost game after the first three stars: the flag of three stars
    // before still holds the earlier game's value.
    {"aLossAfterTheThirdStar", false, "1-1-1", false, false},
};

INSTANTIATE_TEST_SUITE_P(Games, RewardTest, ::testing::ValuesIn(kRewardCases),
                         [](const ::testing::TestParamInfo<RewardCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
