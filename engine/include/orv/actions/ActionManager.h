#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

namespace orv {

class Action;
class Node;

// Runs every node's actions once per frame (the scheduler calls update).
// Retains each action while it runs; does not retain the targets between
// frames: a node removes its actions when it is cleaned up or destroyed.
// Invariants:
// - Actions of one target run in the order they were added; a paused
//   target's actions do not advance.
// - While a target's actions step, the target is retained, so an action that
//   removes its own node (or a call that does) never runs on freed memory.
// - An action that ends or is removed from a live target is stopped; the
//   actions of a target that is being destroyed are dropped unstopped, since
//   stopping may touch the target.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Retains the action and starts it on the target. An action that runs on
    // a target already is refused.
    void addAction(Action* action, Node* target, bool paused);
    // Each stops the removed actions and releases them.
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    // For a node's destructor: releases the target's actions without stopping
    // them and forgets the target.
    void forgetTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    unsigned int numberOfRunningActionsInTarget(const Node* target) const;
    // Running actions over every target.
    unsigned int numberOfRunningActions() const;
    // True when the next update() steps an action (a target not paused holds
    // one).
    bool hasActionsToStep() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct TargetActions;
    TargetActions* find(const Node* target) const;
    std::vector<Node*> liveTargets() const;
    void dropTarget(Node* target, bool stopActions);
    void stepTarget(TargetActions* entry, float dt);
    void purge();

    std::vector<std::unique_ptr<TargetActions>> targets_;
    std::unordered_map<const Node*, TargetActions*> index_;
    int updatingDepth_ = 0;
    bool needsPurge_ = false;
};

}  // namespace orv
