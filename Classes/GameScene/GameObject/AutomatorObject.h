#pragma once

#include <array>
#include <future>
#include <vector>

#include "GameScene/GameObject/AutomatorPlanner.h"
#include "orv/scene/Node.h"

// Auto-play (the genie's skill 2): for a number of moves the genie plays by
// itself, one move every 0.3 s: the next collect of its plan, or a flop when
// the plan is spent, after which it plans again from the new cards.
// Invariants:
// - While AutomatorState is true the player cannot touch the game.
// - 0 <= RemainAutomatorStep <= OriginAutomatorStep; each tick uses one move
//   and auto-play ends when none is left, the stock is empty with nothing to
//   collect, or the game ends.
// - The plan is a stack whose back is the next move; every planned move is
//   checked against the table before it is played, and a table that changed
//   under the plan is planned anew.
// - Plans are made on a worker thread from a copy of the table (a plain
//   value), started when auto-play opens or 0.3 s after a flop and read by
//   the next tick, or, when the table changed under the plan, started by a
//   tick and read in the next frame.
// - A tick whose card is still turning over waits for the flip, as a player
//   must: it is put off frame by frame and uses no move until it plays.
class AutomatorObject : public orv::Node {
public:
    // Returns an autoreleased object, or null when it cannot be built.
    static AutomatorObject* automatorObject();

    bool init() override;

    virtual bool getAutomatorState() const { return automatorState_; }
    virtual void setAutomatorState(bool running) { automatorState_ = running; }
    virtual int getOriginAutomatorStep() const { return originAutomatorStep_; }
    virtual void setOriginAutomatorStep(int moves) { originAutomatorStep_ = moves; }
    virtual int getRemainAutomatorStep() const { return remainAutomatorStep_; }
    virtual void setRemainAutomatorStep(int moves) { remainAutomatorStep_ = moves; }

    // Auto-play for `moves` moves (nothing for fewer than 1).
    void openAutomator(int moves);
    // Ends auto-play: no moves left, schedule stopped, plan forgotten.
    void closeAutomator();
    // Starts a plan from the current table; the next tick reads it.
    void caculateAIOperation();
    // Whether a plan has been started and not read yet.
    bool isPlanning() const { return planning_.valid(); }
    // Reads the table into the planner's description.
    void setCardsConnection(AutomatorTable& table) const;
    // One tick (every 0.3 s while running).
    void scheduleAutomator(float dt);
    void resetFlopCardsArray();
    void resetBundleCardsArray();
    void cleanAIOperationData();

    // The planned moves still to play, next move first; reads (and may wait
    // for) a plan still being made.
    std::vector<AutomatorMove> pendingMoves();
    int getLongestPlanLength() const { return longestPlan_; }

    static constexpr float kTickSeconds = 0.3f;

protected:
    AutomatorObject() = default;

private:
    enum class TickResult { Played, Wait, Nothing };

    TickResult runTick(float dt);
    TickResult playNextMove();
    void takePlan();
    bool moveStillPlayable(const AutomatorMove& move) const;
    bool topCardTurning(int bundle) const;
    void startTicking(float delay);
    void stopTicking();
    void waitForTick(float dt);

    bool automatorState_ = false;
    int originAutomatorStep_ = 0;
    int remainAutomatorStep_ = 0;
    std::array<int, AutomatorTable::kSlotCount> slotKinds_{};
    std::array<int, AutomatorTable::kBundleCount> bundleKinds_{};
    int longestPlan_ = 0;
    std::future<std::vector<AutomatorMove>> planning_;
    std::vector<AutomatorMove> plan_;
};
