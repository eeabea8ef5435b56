#include "features/FeatureGameFixture.h"

#include "GameScene/GameObject/GameDisasterObject.h"
#include "UserManager/UserModel/LevelMonsterModel.h"

namespace {

// Seconds from the strike until the first hand lands: shake 2.3, ghost
// 2.875, effect 1.375, flight 1 and fade 0.3.
constexpr float kFirstLanding = 7.85f;
constexpr float kGhostLeaves = 6.55f;

struct Monster {
    int triggerTime = 15;
    int triggerVar = 15;
    int hands = 1;
    int effectMin = 10;
    int effectMax = 17;
    int type = 1;
};

class MonsterTest : public FeatureGameFixture {
protected:
    // Slot 0 opens with a 5; bundle 1's 4 can go on it.
    void playWithMonster(const Monster& m) {
        dealLayout(layoutWith({5, 11, 11, 11, 11, 11, 11, 11}, {{9, 9}, {4, 4, 4, 1}}, 9));
        giveMonster(m);
        startGame();
    }

    void giveMonster(const Monster& m) {
        orv::Dictionary* dict = orv::Dictionary::create();
        auto put = [dict](const char* key, int value) {
            dict->setObject(orv::String::createWithFormat("%d", value), key);
        };
        put("MonsterType", m.type);
        put("MonsterAttackValue1", m.hands);
        put("TriggerTime", m.triggerTime);
        put("TriggerTimeVar", m.triggerVar);
        put("EffectExistMinTime", m.effectMin);
        put("EffectExistMaxTime", m.effectMax);
        record()->setLevelMonsterModel(LevelMonsterModel::createLevelMonsterModel(dict));
        record()->setIsAppearMonster(true);
    }

    GameDisasterObject* monster() const { return game() ? game()->getDisasterObject() : nullptr; }

    // Runs until the monster strikes; the seconds of play at the strike, or
    // -1.
    int runUntilStrike(float limit = 60.0f) {
        if (!runUntil([this] { return monster() != nullptr; }, limit))
            return -1;
        return timer()->getCostTime();
    }

    void leaveGame() {
        GameManager::cleanGameManager();
        orv::Director::destroyInstance();
    }
};

TEST_F(MonsterTest, TheStrikeSecondFollowsTheDrawEverySecond) {
    // Each second the moment is drawn anew: trigger + int(r x spread).
    struct Row {
        const char* name;
        int trigger, spread;
        std::vector<double> draws;  // r for seconds 1, 2, ...
        int strike;
    };
    const Row rows[] = {
        {"no spread", 15, 0, std::vector<double>(20, 0.99), 15},
        {"lowest draw at the trigger", 15, 15, std::vector<double>(20, 0.0), 15},
        {"highest draws until the end of the spread", 15, 15, std::vector<double>(40, 0.999), 29},
        {"a low draw late in the spread",
         15,
         15,
         {0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9,
          0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.3},
         20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Monster m;
        m.triggerTime = row.trigger;
        m.triggerVar = row.spread;
        playWithMonster(m);
        std::vector<std::uint32_t> bits;
        for (double r : row.draws)
            bits.push_back(static_cast<std::uint32_t>(r * 2147483648.0));
        orv::random::scriptArc4random(bits);
        int struck = -1;
        for (int second = 1; second <= static_cast<int>(row.draws.size()) && struck < 0; ++second) {
            game()->timeObjectCallbackPerSecond(second);
            if (monster())
                struck = second;
        }
        EXPECT_EQ(struck, row.strike);
        EXPECT_FALSE(record()->getIsAppearMonster());
        leaveGame();
    }
}

TEST_F(MonsterTest, PlayedGamesStrikeOnceWithinTheTriggerWindow) {
    std::vector<int> seconds;
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        orv::random::seedArc4random(seed);
        playWithMonster(Monster{});
        const int struck = runUntilStrike();
        EXPECT_GE(struck, 15);
        EXPECT_LE(struck, 29);
        seconds.push_back(struck);
        // Once per game, however long it lasts.
        ASSERT_TRUE(runUntil([this] { return monster() == nullptr; }, 40.0f));
        step(40.0f);
        EXPECT_EQ(monster(), nullptr);
        leaveGame();
    }
    std::sort(seconds.begin(), seconds.end());
    EXPECT_NE(seconds.front(), seconds.back()) << "the spread is drawn";
}

TEST_F(MonsterTest, TheStrikeBlocksTheGameThenTheHandsCoverTheSlots) {
    for (int hands : {1, 2}) {
        SCOPED_TRACE(hands);
        Monster m;
        m.triggerVar = 0;
        m.hands = hands;
        m.effectMin = 10;
        m.effectMax = 10;
        playWithMonster(m);
        ASSERT_EQ(runUntilStrike(), 15);
        const int time = timer()->getCurTime();
        // During the shake a touch on a collectable card is swallowed.
        step(1.0f);
        EXPECT_TRUE(monster()->getShowing());
        tapBundle(1);
        step(0.5f);
        EXPECT_EQ(topKind(1), 4) << "nothing collected while the ghost shows";
        // A second strike call only holds the clock.
        GameDisasterObject* first = monster();
        game()->mosnterAppear();
        EXPECT_EQ(monster(), first);
        // The ghost leaves: touches reach the game while the hands fly.
        step(kGhostLeaves - 1.5f + 0.1f);
        EXPECT_FALSE(monster()->getShowing());
        EXPECT_EQ(monster()->getHandsInFlight(), hands);
        EXPECT_EQ(timer()->getCurTime(), time) << "the clock stands until a hand lands";
        tapBundle(1);
        step(0.3f);
        EXPECT_EQ(slotKind(0), 4) << "the touch collected";
        // The first hand covers slot 2 and the clock runs again.
        step(kFirstLanding - kGhostLeaves);
        EXPECT_TRUE(flop()->getIsGhostHandAffectSlot2());
        EXPECT_FALSE(flop()->getIsGhostHandAffectSlot3());
        step(0.5f);
        EXPECT_EQ(flop()->getIsGhostHandAffectSlot3(), hands == 2);
        step(2.0f);
        EXPECT_LT(timer()->getCurTime(), time);
        // After the effect time the hands go, and the monster with them.
        step(10.0f);
        EXPECT_FALSE(flop()->getIsGhostHandAffectSlot2());
        EXPECT_FALSE(flop()->getIsGhostHandAffectSlot3());
        EXPECT_EQ(monster(), nullptr);
        leaveGame();
    }
}

TEST_F(MonsterTest, APauseDuringTheStrikeHoldsItWhereItStands) {
    Monster m;
    m.triggerVar = 0;
    playWithMonster(m);
    ASSERT_EQ(runUntilStrike(), 15);
    const int time = timer()->getCurTime();
    step(3.0f);
    game()->gameStatePause();
    step(20.0f);
    EXPECT_TRUE(monster()->getShowing());
    EXPECT_EQ(monster()->getHandsInFlight(), 0);
    EXPECT_EQ(timer()->getCurTime(), time);
    // It steps aside for the pause panel and comes back with the game.
    EXPECT_FALSE(monster()->isVisible());
    game()->gameStateResume();
    EXPECT_TRUE(monster()->isVisible());
    step(kFirstLanding - 3.0f - 0.2f);
    EXPECT_FALSE(flop()->getIsGhostHandAffectSlot2());
    step(0.4f);
    EXPECT_TRUE(flop()->getIsGhostHandAffectSlot2());
}

TEST_F(MonsterTest, TheGameEndingOrLeavingWhileTheMonsterIsOut) {
    // The game ends while the hands fly: they cover nothing and the
    // monster goes.
    Monster m;
    m.triggerVar = 0;
    m.hands = 2;
    playWithMonster(m);
    ASSERT_EQ(runUntilStrike(), 15);
    step(kGhostLeaves + 0.1f);
    game()->gameStateEnd(kGameEndLeave);
    step(3.0f);
    EXPECT_FALSE(flop()->getIsGhostHandAffectSlot2());
    EXPECT_FALSE(flop()->getIsGhostHandAffectSlot3());
    EXPECT_EQ(monster(), nullptr);
    leaveGame();

    // The player leaves (restart or return) during the ghost: nothing of it
    // runs on and nothing leaks.
    playWithMonster(m);
    ASSERT_EQ(runUntilStrike(), 15);
    step(3.0f);
    game()->gameStateRestart();
    step(5.0f);
    leaveGame();
}

TEST_F(MonsterTest, AMonsterWithoutAnAttackLetsTheClockGoOn) {
    struct Row {
        const char* name;
        int type, hands;
    };
    for (const Row& row : {Row{"no hands", 1, 0}, Row{"another monster", 2, 1}}) {
        SCOPED_TRACE(row.name);
        Monster m;
        m.triggerVar = 0;
        m.type = row.type;
        m.hands = row.hands;
        playWithMonster(m);
        ASSERT_EQ(runUntilStrike(), 15);
        const int time = timer()->getCurTime();
        ASSERT_TRUE(runUntil([this] { return monster() == nullptr; }, 12.0f));
        step(2.0f);
        EXPECT_LT(timer()->getCurTime(), time);
        EXPECT_TRUE(inputEnabled());
        leaveGame();
    }
}

}  // namespace
