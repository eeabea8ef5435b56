#pragma once

#include <cstddef>
#include <vector>

#include "GameScene/GameObject/AutomatorPlanner.h"

// The auto-play search written out plainly, as the genie's rule reads: a
// tree of every line of play (slot outer, bundle inner) down to the move
// limit, the finished lines recorded in search order, and the first of the
// longest chosen. Exponential; the fast planner must agree with it.
struct ReferencePlanResult {
    std::vector<AutomatorMove> plan;
    // Nodes of the tree; `complete` is false when the search gave up at the
    // node budget.
    std::size_t nodes = 0;
    bool complete = true;
};

ReferencePlanResult referencePlanSearch(const AutomatorTable& table, int moves,
                                        std::size_t nodeBudget);
