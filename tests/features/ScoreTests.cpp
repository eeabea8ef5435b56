/*
 * Checks the score panel in two settings: alone, where combo, multiplier and elapsed seconds are
 * set by hand, and inside a dealt game, where a tap drives the whole chain from points to label
 * and badge. The points of one collect become the base of the next, so the order of calls on one
 * panel matters. Random draws are scripted to make chance gains and collect sounds certain. The
 * static conversions for coins and win streak need no panel at all.
 */
#include <algorithm>

#include "features/FeatureGameFixture.h"

#include "GameScene/GameObject/CardCollectModel.h"
#include "orv/scene/LabelAtlas.h"

namespace {

class ScoreTest : public FeatureGameFixture {
protected:
    // The panel is dropped before the fixture is taken down. As a member it would otherwise live
    // on until the test object itself is destroyed.
    void TearDown() override {
        panel_.reset();
        FeatureGameFixture::TearDown();
    }

    // A panel on its own, outside any game.
    ScoreObject* panel() {
        // Made on first use and then kept, so successive calls in a test work on the same carried
        // score. After a reset the next call makes a fresh one.
        if (!panel_)
            panel_.reset(ScoreObject::scoreObject());
        return panel_.get();
    }

    // A collect taken to slot 0, the least that the score logic is given here.
    CardCollectModel* collect() {
        CardCollectModel* model = CardCollectModel::createCardCollectModel();
        model->setCardCollectType(kCardCollectTaken);
        model->setSlotIndexToCollect(0);
        return model;
    }

    orv::RefPtr<ScoreObject> panel_;
};

TEST_F(ScoreTest, PointsFollowSpeedComboMultiplierAndSlowness) {
    struct Step {
        const char* what;
        int preScore;  // -1 keeps the panel's own
        int multi;
        float seconds;
        // True when this collect has just raised the multiplier; multi is then the value after the
        // gain.
        bool gained;
        int points;
    };
    // A fresh combo starts from 60 x multiplier, and each collect adds 30 x multiplier. Up to 0.5
    // s adds 100. Slowness takes whole seconds less one as steps, five at most, and the totals fit
    // steps of 100, 200, 300 and so on: 970 + 30 at 4.2 s loses 600 and leaves 400. If the result
    // falls under 200, one 100 comes back: 330 at 3.0 s goes to 30, then 130. A gain adds the base
    // divided by the old multiplier, so 800 at 9 adds 100.
    const Step steps[] = {
        // One combo at multiplier 1, as the rule's examples tell it.
        {"fresh combo after 0.8 s", 0, 1, 0.8f, false, 90},
        {"next after 0.3 s: +30 and the fast bonus", -1, 1, 0.3f, false, 220},
        {"next after 2.6 s: one step, one unit back", -1, 1, 2.6f, false, 250},
        {"a 1000-point collect after 4.2 s: three steps", 970, 1, 4.2f, false, 400},
        // Boundaries.
        {"exactly 0.5 s is fast", 0, 1, 0.5f, false, 190},
        {"exactly 1.0 s: neither bonus nor penalty", 0, 1, 1.0f, false, 90},
        {"exactly 2.0 s: one step", 300, 1, 2.0f, false, 230},
        {"2.9 s: still one step", 300, 1, 2.9f, false, 230},
        {"3.0 s: two steps, stopped one unit below the line", 300, 1, 3.0f, false, 130},
        {"200 or less is never punished", 0, 1, 9.0f, false, 90},
        {"at most five steps", 2000, 1, 12.0f, false, 530},
        // Multipliers.
        {"fresh at multiplier 2", 0, 2, 0.8f, false, 180},
        {"a gain rescales the carried base", 220, 2, 0.8f, true, 220 + 60 + 220},
        {"a gain at 9 adds base / 8", 800, 9, 0.8f, true, 800 + 270 + 100},
    };
    for (const Step& step : steps) {
        // Rows marked -1 build on the row before them: 90 becomes 220, then 250. Moving those rows
        // changes their expected points.
        if (step.preScore >= 0)
            panel()->setPreScore(step.preScore);
        panel()->setCurMulti(step.multi);
        panel()->setSecondCount(step.seconds);
        EXPECT_EQ(panel()->caculateScore(step.gained), step.points) << step.what;
        // The result is also stored as the base for the next collect.
        EXPECT_EQ(panel()->getPreScore(), step.points) << step.what;
    }
}

TEST_F(ScoreTest, BreakingTheComboStartsAgainFromTheBase) {
    panel()->setCurMulti(3);
    panel()->setPreScore(700);
    panel()->setCurCombo(6);
    // The reset also puts the seconds to 0, and 0 counts as fast, which is why the next collect
    // earns the extra 100.
    panel()->interruptCombo();
    EXPECT_EQ(panel()->getCurCombo(), 0);
    EXPECT_EQ(panel()->getPreScore(), 0);
    EXPECT_EQ(panel()->getSecondCount(), 0);
    // The multiplier stays; the base is 60 x 3, plus 30 x 3 and the fast bonus.
    EXPECT_EQ(panel()->caculateScore(), 180 + 90 + 100);
}

TEST_F(ScoreTest, MultiplierStepsAtTenthsAndByChanceAtFours) {
    // The collect sound goes through the controller, which the game scene
    // makes.
    dealLevel(1);
    buildTable();
    struct Case {
        const char* what;
        int comboBefore;
        int multiBefore;
        std::vector<std::uint32_t> draws;  // the 4-chance
        int collectSound;                  // the random collect sound drawn, 1..5
        int multiAfter;
        std::vector<std::string> sounds;
    };
    // Combo 10 and 20 gain without a scripted draw, while 4 and 8 depend on one. The eighth and
    // ninth replace the random collect sound with their own, but the tenth plays its sound on top
    // of it.
    const Case cases[] = {
        {"the tenth collect always gains",
         9,
         1,
         {},
         1,
         2,
         {"card_bundleCard_1.mp3", "card_combo10.mp3"}},
        {"the fourth gains on a draw of 4", 3, 1, {104}, 2, 2, {"card_bundleCard_2.mp3"}},
        {"the fourth misses on a draw of 5", 3, 1, {105}, 2, 1, {"card_bundleCard_2.mp3"}},
        {"the eighth plays its own sound", 7, 1, {104}, 1, 2, {"card_combo8.mp3"}},
        {"the ninth plays its own sound", 8, 1, {}, 1, 1, {"card_combo9.mp3"}},
        {"a gain at 9 keeps 9", 19, 9, {}, 5, 9, {"card_bundleCard_5.mp3", "card_combo10.mp3"}},
    };
    for (const Case& c : cases) {
        // A new panel for each case, because the highest multiplier is remembered. The row that
        // misses expects 1 although the rows before it reached 2.
        panel_.reset();
        audio()->clearCalls();
        orv::random::scriptArc4random(c.draws);
        // The collect sound is lrand48 / 2^31 x 5 + 1: the middle of sound n's fifth.
        const long collectDraw = (2L * c.collectSound - 1) * 214748364L;
        // For sound 2 the draw is 3 x 214748364, about 0.3 of 2^31; times 5 plus 1 is 2.5, which
        // is cut to 2. Aiming at the middle keeps rounding from tipping it into a neighbour.
        orv::random::setLrand48Source([collectDraw] { return collectDraw; });
        panel()->setCurCombo(c.comboBefore);
        panel()->setCurMulti(c.multiBefore);
        CardCollectModel* model = collect();
        panel()->handleOneScoreLogic(model);
        EXPECT_EQ(panel()->getCurCombo(), c.comboBefore + 1) << c.what;
        EXPECT_EQ(panel()->getCurMulti(), c.multiAfter) << c.what;
        EXPECT_EQ(panel()->getMaxMulti(), c.multiAfter) << c.what;
        // At 9 the multiplier cannot rise, yet the collect still counts as a gain and asks for the
        // badge.
        const bool gained = c.multiAfter > c.multiBefore || c.multiBefore == 9;
        EXPECT_EQ(model->getNeedGenerateMultiProps(), gained) << c.what;
        // The genie's cheer at a gain has its own tests.
        std::vector<std::string> played = audio()->effectsPlayed();
        played.erase(std::remove_if(played.begin(), played.end(),
                                    [](const std::string& path) {
                                        return path.find("/card_") == std::string::npos;
                                    }),
                     played.end());
        // The sizes must agree before the loop, which indexes both lists together.
        ASSERT_EQ(played.size(), c.sounds.size()) << c.what;
        for (std::size_t i = 0; i < played.size(); ++i)
            EXPECT_NE(played[i].find(c.sounds[i]), std::string::npos) << c.what;
    }
}

TEST_F(ScoreTest, CoinsForScoreByTheTable) {
    // Each amount begins one point below the round number: 4998 pays nothing and 4999 pays 50.
    // Above 149999 the payment stays at 400.
    const std::pair<int, int> rows[] = {
        {0, 0},       {4998, 0},     {4999, 50},    {9998, 50},    {9999, 100},
        {17498, 100}, {17499, 125},  {24999, 150},  {49999, 200},  {74999, 250},
        {99999, 300}, {124999, 350}, {149998, 350}, {149999, 400}, {900000, 400},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ScoreObject::convertCoinForScore(row.first), row.second) << row.first;
}

TEST_F(ScoreTest, WinStreakIsWrittenWithTheTenSign) {
    // The character 0 serves as the ten sign between tens and units, so 21 is written 2, ten, 1 as
    // "201". A unit of zero is left out, so 20 stays "20".
    const std::pair<int, const char*> rows[] = {
        {0, "0"}, {1, "1"}, {9, "9"}, {10, "10"}, {12, "102"}, {20, "20"}, {21, "201"}, {99, "909"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ScoreObject::winStreakText(row.first), row.second) << row.first;
}

TEST_F(ScoreTest, TheDigitsCountUpInShrinkingStepsAndStopAtTheScore) {
    dealLevel(1);
    startGame();
    ASSERT_NE(score(), nullptr);
    score()->addScore(12345, false);
    // Steps of 5000, 1000, 100 and 10 while the gap is larger than each.
    const std::vector<int> steps = {5000,  10000, 11000, 12000, 12100, 12200,
                                    12300, 12310, 12320, 12330, 12340, 12345};
    std::vector<int> seen;
    ASSERT_TRUE(runUntil(
        [this, &seen] {
            const int shown = score()->getShownScore();
            EXPECT_EQ(score()->getScoreLabel()->getString(), std::to_string(shown));
            // Only changes are kept, and the starting 0 is skipped.
            if (shown != 0 && (seen.empty() || seen.back() != shown))
                seen.push_back(shown);
            return !score()->getScoreAnimation();
        },
        5.0f));
    ASSERT_FALSE(seen.empty());
    // A subset is enough, because several steps may pass between two looks. std::includes needs
    // both lists in ascending order, which a score that only counts up provides.
    EXPECT_TRUE(std::includes(steps.begin(), steps.end(), seen.begin(), seen.end()));
    EXPECT_EQ(seen.back(), 12345);
    EXPECT_EQ(score()->getScoreLabel()->getString(), "12345");
}

TEST_F(ScoreTest, ACollectInTheGameScoresShowsAtTheSlotAndFliesTheBadge) {
    TableLayout layout;
    layout.stock = {5, 9, 9, 9, 9};
    layout.bundles = {{{6, 1}, {4, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}};
    dealLayout(layout);
    startGame();
    ASSERT_NE(score(), nullptr);
    step(1.5f);
    // The panel has come in.
    EXPECT_FLOAT_EQ(score()->getPositionY(), 296);
    // Makes the coming tap the tenth collect, a certain gain. The 0.8 s set next lies between the
    // fast bonus and the first penalty step, so neither disturbs the sum.
    score()->setCurCombo(9);
    score()->setSecondCount(0.8f);
    tapBundle(0);
    EXPECT_EQ(score()->getCurCombo(), 10);
    EXPECT_EQ(score()->getCurMulti(), 2);
    // 60 x 2 + 30 x 2, and the fresh base 120 rescaled to the new multiplier.
    EXPECT_EQ(score()->getCurScore(), 180 + 120);
    EXPECT_EQ(genie()->getAnimationType(), kImmortalDoubleHit);
    ASSERT_NE(flop()->getSlotCard(0)->getScoreEffectLabel(), nullptr);
    EXPECT_EQ(flop()->getSlotCard(0)->getScoreEffectLabel()->getString(), "+300");
    // The multiplier has already changed, but the panel shows its badge only when the flying one
    // arrives.
    EXPECT_FALSE(score()->getMultiSprite()->isVisible());
    // The badge lands on the panel within its rise, pause and curve.
    ASSERT_TRUE(runUntil([this] { return score()->getMultiSprite()->isVisible(); }, 4.0f));
    EXPECT_EQ(score()->getMultiSprite()->displayFrame()->getName(), "gamelayer_multi_2_16.png");
    // The digits count up to the score and settle back to their size.
    step(1.0f);
    EXPECT_EQ(score()->getScoreLabel()->getString(), "300");
    EXPECT_FLOAT_EQ(score()->getScoreLabel()->getScale(), 0.4f);
}

}  // namespace
