/*
 * Drives the game record through the shared UserManager and checks what comes back: the fields and
 * sub-records filled from a card-data reply, the effect of chosen props, and the text record
 * produced at the end of a game. Many tests begin with startLevel17(), change the record through
 * its setters and read the outcome through getters or resultRecord(). The state lives in
 * singletons that the base fixture starts and shuts down around each test, so nothing carries over
 * from one test to the next. Literals such as 5012 or 77 have to agree with the JSON fixtures.
 */
#include <algorithm>
#include <cstdint>
#include <map>

#include "RecordsTestSupport.h"
#include "UserManager/SettingsKeys.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/BundleModel.h"
#include "UserManager/UserModel/EnvironmentModel.h"
#include "UserManager/UserModel/FlopModel.h"
#include "UserManager/UserModel/LevelModel.h"
#include "UserManager/UserModel/LevelMonsterModel.h"
#include "UserManager/UserModel/TaskWinBonusModel.h"
#include "UserManager/UserModel/TimeModel.h"
#include "UserManager/UserModel/TreasureModel.h"
#include "WorldMap/GameWorldMapManager.h"
#include "orv/services/UserDefault.h"

using orv::Array;
using orv::Dictionary;

namespace {

// The server's own computation of a transaction's check value: 64-bit FNV-1a
// over the bytes taken as signed chars.
long long serverCheckValue(const std::string& text) {
    // The FNV offset basis; the multiplier below is the matching 64-bit prime. The type is
    // unsigned so that the product wraps modulo 2^64 instead of overflowing.
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : text) {
        // Sign extension matters for bytes of 0x80 and above: 0xE5 becomes 0xFFFFFFFFFFFFFFE5 and
        // also flips the upper 56 bits, which gives another hash than textbook FNV-1a. For ASCII
        // text the two agree. The cast to signed char keeps the result the same on platforms where
        // plain char is unsigned.
        hash ^= static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<signed char>(c)));
        hash *= 1099511628211ull;
    }
    // A hash with its top bit set becomes a negative number, so the decimal text made from it can
    // start with a minus sign.
    return static_cast<long long>(static_cast<std::int64_t>(hash));
}

// Adds the usual starting position, a delivered level 17, and a way to read the end-of-game record
// as plain strings.
class GameRecordTest : public RecordsTest {
protected:
    UserManager* manager() { return UserManager::sharedUserManager(); }

    // Logged in, standing on level 17 of chapter 2 with treasure 2 chosen,
    // and the level's cards delivered.
    void startLevel17(int treasure = 2) {
        // The order matters: the login reply brings the user record and the map, the new game
        // picks level and treasure from there, and the card reply is applied to the game that is
        // then open.
        applyLoginReply(loadFixture("login_reply.json"));
        manager()->gameSceneNewGame(2, 17, treasure);
        applyCardDataReply(loadFixture("card_data_reply.json"));
    }

    // Copies the end-of-game dictionary into a standard map, so that a test can compare the whole
    // record at once and keep it after the game record has been replaced.
    std::map<std::string, std::string> resultRecord() {
        std::map<std::string, std::string> record;
        Dictionary* data = manager()->gameModelGetGameEndData();
        for (const std::string& key : data->allKeys())
            record[key] = data->stringForKey(key);
        return record;
    }
};

}  // namespace

TEST_F(GameRecordTest, CardDataReplyFillsTheRecordAndItsSubRecords) {
    startLevel17();
    UserManager* m = manager();
    EXPECT_EQ(m->gameModelGetGameMapTag(), 2);
    EXPECT_EQ(m->gameModelGetGameLevelTag(), 17);
    EXPECT_EQ(m->gameModelGetTaskTreasureTag(), 2);
    EXPECT_EQ(m->gameModelGetGameID(), 5012);
    EXPECT_EQ(m->gameModelGetGameCardsID(), 77);
    EXPECT_EQ(m->gameModelGetTransactionIDStr(), "TX-20240611-000123456789");
    EXPECT_EQ(m->gameModelGetGameTaskTime(), 120);
    EXPECT_EQ(m->gameModelGetRewardDiamond(), 2);
    EXPECT_EQ(m->gameModelGetRewardSilver(), 300);
    EXPECT_EQ(m->gameModelGetRewardEnergy(), 1);

    EXPECT_EQ(m->gameModelGetEnvironmentModel()->getEnvironmentScreenMoveCount(), 3);
    EXPECT_EQ(m->gameModelGetEnvironmentModel()->getEnvironmentType(), 2);
    EXPECT_EQ(m->gameModelGetTaskWinBonusModel()->getTaskWinCoinCount(), 300);
    EXPECT_EQ(textsOf(m->gameModelGetTaskWinBonusModel()->getBonusNameArray()),
              (std::vector<std::string>{"金币", "钻石"}));

    EXPECT_TRUE(m->gamemodelGetLevelMonsterIsAppear());
    LevelMonsterModel* monster = m->gameModelGetLevelMonsterModel();
    EXPECT_EQ(monster->getMonsterType(), 2);
    EXPECT_EQ(monster->getMonsterAttackValue2(), 5);
    EXPECT_EQ(monster->getTriggerTimeVar(), 10);

    EXPECT_EQ(m->gameModelGetFlopModel()->getFlopInitCardCount(), 41);
    std::vector<int> sizes;
    for (int i = 0; i < 7; ++i) {
        BundleModel* bundle = m->gameModelGetBundleModelForBundleIndex(i);
        // ASSERT leaves the test here, because the lines below dereference the bundle.
        ASSERT_NE(bundle, nullptr);
        EXPECT_EQ(bundle->getBundleIndex(), i);
        // Bundle indices count from zero while coins and names count from one: index 0 has 10
        // coins and the name ending in 1, index 6 has 70 coins and the name ending in 7.
        EXPECT_EQ(bundle->getBundleCoin(), 10 * (i + 1));
        EXPECT_EQ(bundle->getBundleIsMissionTreasure(), i == 2);
        EXPECT_EQ(bundle->getBundleTreasureName(), "宝箱" + std::to_string(i + 1));
        EXPECT_EQ(bundle->getBundleBgTag(),
                  BundleModel::bundleBgTagForCardCount(bundle->getBundleInitCardsCount()));
        EXPECT_FALSE(bundle->getBundleKeysArray()->count() == 0) << "key entries, -1 for none";
        sizes.push_back(bundle->getBundleInitCardsCount());
    }
    // Sorted because only the set of sizes is fixed here, not which bundle gets which. They add up
    // to 67, which makes 108 cards together with the 41 of the flop.
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ(sizes, (std::vector<int>{5, 6, 8, 10, 11, 13, 14}));

    LevelModel* level = m->gameModelGetLevelModel();
    ASSERT_EQ(level->getTreasureCount(), 3);
    // An unknown tag falls back to the first treasure, so a non-null result would prove little;
    // the name shows that tag 2 itself was found.
    EXPECT_EQ(level->getTreasureModelForTag(2)->getTreasureName(), "白玉酒杯");
}

TEST_F(GameRecordTest, BundleBackgroundFollowsTheCardCount) {
    // Indexed by card count: 0 to 5 cards give background 1, 6 gives 2, 7 and 8 give 3, 9 and 10
    // give 4, 11 gives 5, 12 and 13 give 6, 14 to 16 give 7. The sizes in the card reply, 5, 6, 8,
    // 10, 11, 13 and 14, therefore each get a background of their own.
    const int expected[] = {1, 1, 1, 1, 1, 1, 2, 3, 3, 4, 4, 5, 6, 6, 7, 7, 7};
    for (int count = 0; count < 17; ++count) {
        EXPECT_EQ(BundleModel::bundleBgTagForCardCount(count), expected[count])
            << count << " cards";
    }
}

TEST_F(GameRecordTest, TreasureTagsWidenWithTheResourceVersion) {
    struct Case {
        int version, highest;
    } cases[] = {{0, 1014}, {1, 1039}, {2, 1054}};
    for (const Case& c : cases) {
        // Both start outside the range of valid tags, on the far side, so the first draw replaces
        // them.
        int low = 2000, high = 0;
        // The widest range, 1000 to 1054, has 55 tags. With even draws, 2000 of them miss a given
        // end with a chance of about 1 in 10^16, so both limits can be checked exactly and not
        // just as bounds.
        for (int i = 0; i < 2000; ++i) {
            int tag = BundleModel::randomTreasureTagForVersion(c.version);
            low = std::min(low, tag);
            high = std::max(high, tag);
        }
        EXPECT_EQ(low, 1000) << "version " << c.version;
        EXPECT_EQ(high, c.highest) << "version " << c.version;
    }
    // A version without a range gives 0, which lies outside the tags of every known version.
    EXPECT_EQ(BundleModel::randomTreasureTagForVersion(3), 0);
    EXPECT_EQ(BundleModel::randomTreasureTagForVersion(-1), 0);

    // The bundles read the installed version from the settings store.
    orv::UserDefault::getInstance()->setIntegerForKey(settings_keys::kCurrentVersion, 1);
    // The version is stored before the first game so that every bundle built here sees it. Twenty
    // games with seven bundles make 140 tags, each held to the version 1 limit of 1039.
    for (int game = 0; game < 20; ++game) {
        startLevel17();
        for (int i = 0; i < 7; ++i) {
            int tag = manager()->gameModelGetBundleModelForBundleIndex(i)->getBundleTreasureTag();
            EXPECT_GE(tag, 1000);
            EXPECT_LE(tag, 1039);
        }
    }
}

TEST_F(GameRecordTest, ChosenPropsSetTheTimeAndTheExtraCards) {
    startLevel17();
    struct Case {
        int propsInfo;
        int initTime;
        std::size_t extraCards;
    } cases[] = {{0, 120, 0}, {1, 135, 0}, {8, 120, 13}, {9, 135, 13}, {16, 120, 0}};
    // The props are a set of bits: 1 adds 15 seconds to the 120 of the reply, 8 adds 13 cards, 9
    // does both and 16 touches neither. The rows run on one record without a reset, so they also
    // show that each call replaces the former choice: after 1 gave 135 seconds, 8 is back at 120,
    // and after 9 the final 16 leaves no extra cards.
    for (const Case& c : cases) {
        manager()->gameModelSetGamePropsInfo(c.propsInfo);
        EXPECT_EQ(manager()->gameModelGetTimeModel()->getInitTime(), c.initTime) << c.propsInfo;
        FlopModel* flop = manager()->gameModelGetFlopModel();
        EXPECT_EQ(flop->getFlopUseAdditionalCardsProps(), (c.propsInfo & 8) != 0);
        std::vector<std::string> extra = textsOf(flop->getAdditionCardsArray());
        ASSERT_EQ(extra.size(), c.extraCards) << c.propsInfo;
        if (!extra.empty()) {
            EXPECT_EQ(extra.back(), "14") << "a run of 13 ends in a joker";
        }
        for (const std::string& card : extra) {
            EXPECT_GE(orv::textToInt(card), 1);
            EXPECT_LE(orv::textToInt(card), 14);
        }
    }
    // The record still holds 16 from the last row. The tag is a bit position, and bit 4 has the
    // value 16; the value 1 is not part of 16.
    EXPECT_TRUE(manager()->gameModelWheatherChoosePropsTag(4));
    EXPECT_FALSE(manager()->gameModelWheatherChoosePropsInfo(1));
}

TEST_F(GameRecordTest, ResultRecordCarriesTheGameInDecimalText) {
    startLevel17();
    UserManager* m = manager();
    m->gameModelSetGamePropsInfo(9);
    m->gameModelSetGameGetScore(4200);
    m->gameModelSetGameGetCoin(180);
    m->gameModelSetGameMaxCombo(12);
    m->gameModelSetGameMaxMulti(3);
    m->gameModelSetGameTimeStart(1718000000);
    m->gameModelSetGameTimeEnd(1718000095);
    m->gameModelSetGameEndType(3);
    m->gameModelSetIsCostEnergy(true);
    m->gameModelChangeStarStatus(0, 1);
    m->gameModelChangeStarStatus(2, 1);
    // Takes a zero-based bundle index, while the keys of the result count from one: index 4 shows
    // up as C5BTag.
    m->gameModelSetGameBundleHavelCollectTreasure(4);
    // The tag is drawn at random when the bundle is made, so it is read from the bundle and not
    // written as a literal.
    int wonTag = m->gameModelGetBundleModelForBundleIndex(4)->getBundleTreasureTag();
    // Treasure 2 of level 17 has no star yet: its first play costs no energy.
    std::map<std::string, std::string> record = resultRecord();

    // UseTimeSeconds is derived from the two times, 1718000095 - 1718000000 = 95. IsCostHP is 0
    // although energy cost was switched on above, and Star0 to Star2 use the same zero-based
    // numbers as gameModelChangeStarStatus().
    std::map<std::string, std::string> expected = {
        {"TransactionID", "TX-20240611-000123456789"},
        {"TransactionID1", std::to_string(serverCheckValue("TX-20240611-000123456789"))},
        {"TaskID", "5012"},
        {"TaskCardsID", "77"},
        {"TotalScore", "4200"},
        {"TotalSilver", "180"},
        {"LongestRun", "12"},
        {"MaxMultiplier", "3"},
        {"C1BTag", "-1"},
        {"C2BTag", "-1"},
        {"C3BTag", "-1"},
        {"C4BTag", "-1"},
        {"C5BTag", std::to_string(wonTag)},
        {"C6BTag", "-1"},
        {"C7BTag", "-1"},
        {"BWin", "0"},
        {"StartTimeTicks", "1718000000"},
        {"EndTimeTicks", "1718000095"},
        {"UseTimeSeconds", "95"},
        {"FailureReason", "3"},
        {"UsedProps", "9"},
        {"UseExtraProps", "-1"},
        {"IsCostHP", "0"},
        {"StarID", "2"},
        {"Star0", "1"},
        {"Star1", "0"},
        {"Star2", "1"},
    };
    // Comparing whole maps also fails on an additional key, so a new field in the result has to be
    // entered above.
    EXPECT_EQ(record, expected);
}

TEST_F(GameRecordTest, NoWonTreasureAndNoLevelDataSendMinusOneForEveryBundle) {
    startLevel17();
    std::map<std::string, std::string> record = resultRecord();
    // Replaces the record with one that has no level data, which is why the first result is copied
    // before this call.
    manager()->gameModelNew();
    std::map<std::string, std::string> empty = resultRecord();
    for (const char* key : {"C1BTag", "C2BTag", "C3BTag", "C4BTag", "C5BTag", "C6BTag", "C7BTag"}) {
        // Reading an absent key from the map gives an empty string, so a key left out of the
        // record fails here just as a wrong value does.
        EXPECT_EQ(record[key], "-1") << key;
        EXPECT_EQ(empty[key], "-1") << key << " of a record without level data";
    }
    EXPECT_EQ(empty["TransactionID"], "Transaction_default");
    // The default id has 19 characters, enough for a real check value; the next test shows the
    // limit.
    EXPECT_EQ(empty["TransactionID1"], std::to_string(serverCheckValue("Transaction_default")));
    EXPECT_EQ(empty["TaskID"], "-1");
}

TEST_F(GameRecordTest, TransactionIdTooShortForACheckValueSendsZero) {
    // The two ids sit on either side of the limit: 15 characters send 0, 16 are hashed.
    manager()->gameModelSetTransactionIDStr("TX-15-chars-abc");
    EXPECT_EQ(resultRecord()["TransactionID1"], "0");
    manager()->gameModelSetTransactionIDStr("TX-16-chars-abcd");
    EXPECT_EQ(resultRecord()["TransactionID1"],
              std::to_string(serverCheckValue("TX-16-chars-abcd")));
}

TEST_F(GameRecordTest, EnergyIsSparedForNewPlayersAndFirstPlaysOfTheFirstTenTreasures) {
    struct Case {
        const char* name;
        int curTaskLevel;
        int treasure;
        const char* stars;
        const char* isCostHP;
    } cases[] = {
        {"new player", -4, 2, "1-1-1", "0"},
        {"first play of treasure 2", 17, 2, "0-0-0", "0"},
        {"treasure 2 replayed", 17, 2, "1-0-0", "1"},
        {"treasure 0 is not a mission", 17, 0, "0-0-0", "1"},
    };
    // The first row has all its stars, so only being new can spare the energy. The next two differ
    // in their stars alone, and the last has no stars but still pays, as treasure 0 gets no free
    // first play.
    for (const Case& c : cases) {
        startLevel17(c.treasure);
        manager()->userModelSetUserIsNew(c.curTaskLevel < -2);
        // Edits the map's own entry after the game was opened. It has to come before the result is
        // read, because the charge depends on these stars.
        if (Dictionary* treasure = GameWorldMapManager::getInstance()->getTreasureInfo(2, 17, 2)) {
            treasure->setString(c.stars, "TreasureStars");
        }
        // The flag is on in every row, so a 0 in the result comes from an exemption and not from
        // the flag.
        manager()->gameModelSetIsCostEnergy(true);
        EXPECT_EQ(resultRecord()["IsCostHP"], c.isCostHP) << c.name;
    }

    // Only the first ten mission treasures are free on their first play.
    startLevel17(11);
    // Level 17 has only three treasures, so the third is renamed to tag 11 to get one beyond the
    // first ten. This follows startLevel17(), whose login reply loads the map.
    GameWorldMapManager::getInstance()->getTreasureInfo(2, 17, 3)->setString("11", "TreasureTag");
    manager()->gameModelSetIsCostEnergy(true);
    EXPECT_EQ(resultRecord()["IsCostHP"], "1") << "first play of treasure 11";
}

TEST_F(GameRecordTest, StarNumbersOutsideZeroToTwoChangeNothing) {
    struct Case {
        int star;
        int s1, s2, s3;
    } cases[] = {{0, 1, 0, 0}, {1, 0, 1, 0}, {2, 0, 0, 1}, {3, 0, 0, 0}, {-1, 0, 0, 0}};
    for (const Case& c : cases) {
        // A fresh record for each row; otherwise the stars of earlier rows would still be set.
        // Star numbers start at zero but the getters at one, so star 0 is read through
        // gameModelGetStar1Status().
        manager()->gameModelNew();
        manager()->gameModelChangeStarStatus(c.star, 1);
        EXPECT_EQ(manager()->gameModelGetStar1Status(), c.s1) << c.star;
        EXPECT_EQ(manager()->gameModelGetStar2Status(), c.s2) << c.star;
        EXPECT_EQ(manager()->gameModelGetStar3Status(), c.s3) << c.star;
    }
}

TEST_F(GameRecordTest, TreasureLookupsClampTheIndexAndFallBackToTheFirst) {
    startLevel17();
    LevelModel* level = manager()->gameModelGetLevelModel();
    struct Case {
        int index, tag;
    } cases[] = {{-4, 1}, {0, 1}, {1, 2}, {2, 3}, {3, 3}, {99, 3}};
    // Indices are pulled into 0 to 2 before the lookup: -4 becomes 0 and gives tag 1, 99 becomes 2
    // and gives tag 3.
    for (const Case& c : cases) {
        EXPECT_EQ(level->treasureIndex2TreasureTag(c.index), c.tag) << "index " << c.index;
    }
    EXPECT_EQ(level->treasureTag2TreasureIndex(3), 2);
    // An unknown tag maps to index 0, so a caller cannot tell it from the first treasure by the
    // result alone.
    EXPECT_EQ(level->treasureTag2TreasureIndex(42), 0);
    EXPECT_EQ(level->getTreasureModelForTag(42)->getTreasureTag(), 1);

    // A null dictionary gives a usable empty level. With no index to clamp to, the tag is 0 and
    // the model null, and "all collected" holds because nothing is left to collect.
    LevelModel* none = LevelModel::createLevelModel(nullptr);
    EXPECT_EQ(none->getTreasureCount(), 0);
    EXPECT_EQ(none->treasureIndex2TreasureTag(5), 0);
    EXPECT_EQ(none->getTreasureModelForIndex(0), nullptr);
    EXPECT_TRUE(none->getLevelHaveCollectAllTreasures());
}

TEST_F(GameRecordTest, LevelIsAccomplishedOnceEveryTreasureIsCollected) {
    startLevel17();
    UserManager* m = manager();
    // Lookups turn the unknown tag 42 into the first treasure, so collecting must not rely on
    // them: it would mark treasure 1, which is the one checked next.
    m->gameSceneCollectTreasure(2, 17, 42);
    EXPECT_FALSE(m->gameModelGetLevelModel()->getTreasureModelForIndex(0)->getTreasureHaveCollect())
        << "an unknown tag marks nothing";
    m->gameSceneCollectTreasure(2, 17, 1);
    // Marks a treasure of the current game without naming map and level. It counts the same as the
    // scene call: with 1 and 3 collected only 2 is open, and the level is not yet accomplished.
    m->gameModelSetTreasureHaveCollect(3);
    EXPECT_FALSE(m->gameModelGetGameLevelComplish());
    m->gameSceneCollectTreasure(2, 17, 2);
    EXPECT_TRUE(m->gameModelGetGameLevelComplish());
    EXPECT_EQ(resultRecord()["BWin"], "1");
}

TEST_F(GameRecordTest, MonsterWithoutDataKeepsTheShippedDefaults) {
    // A null dictionary still produces a monster, and one that appears; the values below are those
    // of the model itself.
    manager()->gameModelSetLevelMonsterDict(nullptr);
    EXPECT_TRUE(manager()->gamemodelGetLevelMonsterIsAppear());
    LevelMonsterModel* monster = manager()->gameModelGetLevelMonsterModel();
    EXPECT_EQ(monster->getMonsterType(), 1);
    EXPECT_EQ(monster->getMonsterLevel(), 1);
    EXPECT_EQ(monster->getMonsterAttackType(), 0);
    EXPECT_EQ(monster->getMonsterAttackValue1(), 1);
    EXPECT_EQ(monster->getMonsterAttackValue2(), 0);
    // The upper bounds are exclusive: effect times run from 10 to 16 and trigger times from 15 to
    // 29. The draws are checked against the bounds only, not for reaching them.
    for (int i = 0; i < 200; ++i) {
        int effect = monster->getExactEffectExistTime();
        int trigger = monster->getExactTriggerTime();
        EXPECT_GE(effect, 10);
        EXPECT_LT(effect, 17);
        EXPECT_GE(trigger, 15);
        EXPECT_LT(trigger, 30);
    }
    manager()->gameModelSetLevelMonsterIsAppear(false);
    EXPECT_FALSE(manager()->gamemodelGetLevelMonsterIsAppear());
}

TEST_F(GameRecordTest, RestartKeepsTheLevelAndTreasureAndDropsTheResults) {
    // Treasure 3 instead of the helper's default 2, so that a restart falling back to a default
    // would be noticed.
    startLevel17(3);
    manager()->gameModelSetGameGetScore(900);
    manager()->gameSceneCollectTreasure(2, 17, 3);
    manager()->gameSceneRestartGame();
    EXPECT_EQ(manager()->gameModelGetGameMapTag(), 2);
    EXPECT_EQ(manager()->gameModelGetGameLevelTag(), 17);
    EXPECT_EQ(manager()->gameModelGetTaskTreasureTag(), 3);
    EXPECT_EQ(manager()->gameModelGetGameGetScore(), 0);
    EXPECT_EQ(manager()->gameModelGetLevelModel()->getTreasureCount(), 3);
    // The level is rebuilt with its three treasures, but the mark set before the restart is gone.
    EXPECT_FALSE(
        manager()->gameModelGetLevelModel()->getTreasureModelForTag(3)->getTreasureHaveCollect());
    // Between a restart and the next card reply the flop getter returns null, and callers have to
    // allow for that.
    EXPECT_EQ(manager()->gameModelGetFlopModel(), nullptr) << "the cards come with the next reply";
}

TEST_F(GameRecordTest, TutorialGameHasNoMapLevelAndNoTreasures) {
    applyLoginReply(loadFixture("login_reply.json"));
    manager()->gameSceneNewGame(1, -4, 0);
    EXPECT_EQ(manager()->gameModelGetLevelModel()->getTreasureCount(), 0);
    // An empty level counts as fully collected, so this answer alone does not mean that a treasure
    // was won.
    EXPECT_TRUE(manager()->gameModelGetLevelModel()->getLevelHaveCollectAllTreasures());
}

TEST_F(GameRecordTest, BundleIndexOutsideTheTableIsACallerError) {
    startLevel17();
    for (int index : {7, -1}) {
        // The valid indices are 0 to 6. The fixture compares the announced messages with the fired
        // ones one by one, so each call needs its own announcement. Its handler only records the
        // message, which lets the call go on and return null.
        expectAssertion("错误的卡牌束下标");
        EXPECT_EQ(manager()->gameModelGetBundleModelForBundleIndex(index), nullptr);
    }
}
