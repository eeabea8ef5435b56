#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

namespace orv {

class Action;
class Node;

// Runs every node's actions once per frame (the scheduler calls update).
// Retains each action while it runs; does not retain the targets: a node
// removes its actions when it is cleaned up or destroyed.
// Invariant: actions of one target run in the order they were added; a
// paused target's actions do not advance.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Retains the action and starts it on the target.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned int numberOfRunningActionsInTarget(const Node* target) const;
    // Running actions over every target.
    unsigned int numberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct TargetActions;
    TargetActions* find(const Node* target) const;
    void purge();

    std::vector<std::unique_ptr<TargetActions>> targets_;
    std::unordered_map<const Node*, TargetActions*> index_;
    int updatingDepth_ = 0;
    bool needsPurge_ = false;
};

}  // namespace orv
