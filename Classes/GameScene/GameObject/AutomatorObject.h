#pragma once

#include <array>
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
    // Plans from the current table.
    void caculateAIOperation();
    // Reads the table into the planner's description.
    void setCardsConnection(AutomatorTable& table) const;
    // One tick (every 0.3 s while running).
    void scheduleAutomator(float dt);
    void resetFlopCardsArray();
    void resetBundleCardsArray();
    void cleanAIOperationData();

    // The planned moves still to play, next move first.
    std::vector<AutomatorMove> pendingMoves() const;
    int getLongestPlanLength() const { return longestPlan_; }

    static constexpr float kTickSeconds = 0.3f;

protected:
    AutomatorObject() = default;

private:
    bool playNextMove();
    bool moveStillPlayable(const AutomatorMove& move) const;
    void startTicking(float delay);
    void stopTicking();

    bool automatorState_ = false;
    int originAutomatorStep_ = 0;
    int remainAutomatorStep_ = 0;
    std::array<int, AutomatorTable::kSlotCount> slotKinds_{};
    std::array<int, AutomatorTable::kBundleCount> bundleKinds_{};
    int longestPlan_ = 0;
    AutomatorPlanner planner_;
    std::vector<AutomatorMove> plan_;
};
