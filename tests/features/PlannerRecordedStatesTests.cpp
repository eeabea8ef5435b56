/*
 * Compares the planner with a reference planner on table states recorded from dealt levels, and
 * checks that such a set survives packing and unpacking. Both tests take their states from
 * sampleStates, which deals the tables, plays them through recordStates and uses fixed seeds so
 * that each run sees the same deals.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameCardsFactory.h"
#include "GameScene/GameObject/AutomatorPlanner.h"
#include "ReferenceAutomatorPlanner.h"
#include "Solver/DealtTable.h"
#include "Solver/PlannerStateSet.h"
#include "orv/services/EngineServices.h"

namespace {

// A sample of the states the benchmark's recorded set holds: games on real
// deals of early, middle and late levels (more jokers early, deeper keys
// late), with consecutive pairs and blasts.
std::vector<AutomatorTable> sampleStates() {
    const orv::EngineServicesScope services({"", {ORV_RESOURCES_DIR "/"}});
    std::vector<DealtTable> tables;
    const int levels[][2] = {{1, 1}, {9, 3}, {16, 6}, {24, 7}, {33, 10}, {42, 12}};
    // The seed runs on across the levels, giving 36 deals with seeds 7 to 42. Every second deal,
    // three per level, also gets a consecutive pair.
    long seed = 7;
    for (const auto& level : levels) {
        for (int n = 0; n < 6; ++n, ++seed) {
            tables.push_back(dealLevelTable(level[0], level[1], seed));
            if (n % 2 == 0)
                plannerstates::addConsecutivePair(tables.back(), static_cast<unsigned>(seed));
        }
    }
    GameCardsFactory::destoryInstance();
    return plannerstates::recordStates(tables, 3000, 5);
}

// Writes a plan as text, so that one comparison covers the length, order and content of the moves
// and a failure prints both plans in full.
std::string describe(const std::vector<AutomatorMove>& plan) {
    std::string text;
    for (const AutomatorMove& move : plan)
        text += "(" + std::to_string(move.slot) + "," + std::to_string(move.bundle) + ")";
    return text;
}

TEST(PlannerRecordedStates, PlansEqualThePlannersFormerSearchOnRealGames) {
    const std::vector<AutomatorTable> states = sampleStates();
    ASSERT_GE(states.size(), 3000u);
    AutomatorPlanner planner;
    ReferenceAutomatorPlanner reference;
    int openSlotStates[4] = {};
    for (const AutomatorTable& state : states) {
        int open = 0;
        for (int kind : state.slotKinds)
            open += kind != 0;
        // A kind of 0 is a closed slot. The four counters cover 0 to 3 open slots, so a table with
        // more slots would need a larger array.
        ++openSlotStates[open];
        for (int moves : {3, 8, 15, 20}) {
            ASSERT_EQ(describe(planner.plan(state, moves)), describe(reference.plan(state, moves)))
                << "state " << (&state - states.data()) << " moves " << moves;
        }
    }
    // The sample met one, two and three open slots.
    EXPECT_GT(openSlotStates[1], 0);
    EXPECT_GT(openSlotStates[2], 0);
    EXPECT_GT(openSlotStates[3], 0);
}

TEST(PlannerRecordedStates, APackedSetReadsBackAsRecorded) {
    const std::vector<AutomatorTable> states = sampleStates();
    std::vector<AutomatorTable> read;
    ASSERT_TRUE(plannerstates::unpack(plannerstates::pack(states), read));
    ASSERT_EQ(read.size(), states.size());
    for (std::size_t n = 0; n < states.size(); ++n) {
        ASSERT_EQ(read[n].slotKinds, states[n].slotKinds) << n;
        ASSERT_EQ(read[n].bundleKinds, states[n].bundleKinds) << n;
    }
    std::string cut = plannerstates::pack(states);
    // Half of a valid pack still begins correctly, so refusing it takes more than a look at the
    // start of the data.
    cut.resize(cut.size() / 2);
    EXPECT_FALSE(plannerstates::unpack(cut, read)) << "a cut pack is refused";
    EXPECT_FALSE(plannerstates::unpack("not a pack", read));
}

}  // namespace
