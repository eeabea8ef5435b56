#pragma once

namespace orv {
class Node;
}

// Pausing and resuming a whole node tree: the game's pause stops every
// action and scheduled callback under the game layer, however deep.
class NodeStrong {
public:
    // Pauses the node's actions and schedules, then, depth first, those of
    // every descendant. A null node does nothing.
    static void pauseSchedulerAndActionsRecursive(orv::Node* node);
    // Resumes them the same way.
    static void resumeSchedulerAndActionsRecursive(orv::Node* node);
};
