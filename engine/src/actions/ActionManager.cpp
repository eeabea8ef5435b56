/*
 * Runs actions on nodes, frame by frame. A node with actions has one live entry, owned by targets_
 * and found through index_; addAction() retains and starts an action there, and update() steps it
 * until isDone() or a removal takes it out and releases it. Since a step may add or remove actions
 * and targets, a removal during update() just nulls slots and marks entries dead; purge() compacts
 * both lists once updatingDepth_ is back at zero.
 */
#include "orv/actions/ActionManager.h"

#include <algorithm>

#include "orv/actions/Action.h"
#include "orv/base/Log.h"
#include "orv/scene/Node.h"

namespace orv {

// A dead entry has left index_ and waits in targets_ for purge(). One node may thus have a dead
// entry and a live one at the same time.
struct ActionManager::TargetActions {
    Node* target = nullptr;
    // Null slots are actions removed while the manager was updating.
    std::vector<Action*> actions;
    bool paused = false;
    bool dead = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    // The director is going: what is left belongs to nodes nobody shows any
    // more, and stopping an action could reach back into the director.
    for (Node* target : liveTargets())
        dropTarget(target, false);
}

std::vector<Node*> ActionManager::liveTargets() const {
    std::vector<Node*> targets;
    for (const auto& entry : targets_) {
        if (!entry->dead)
            targets.push_back(entry->target);
    }
    return targets;
}

ActionManager::TargetActions* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!ORV_CHECK(action != nullptr && target != nullptr, "running a null action or target"))
        return;
    // An action has a single target_, so it can sit in just one list; stop() and dropTarget()
    // clear the target and make it runnable again.
    if (!ORV_CHECK(action->getTarget() == nullptr,
                   "running an action that already runs; run a clone instead"))
        return;
    TargetActions* entry = find(target);
    if (!entry) {
        auto fresh = std::make_unique<TargetActions>();
        fresh->target = target;
        // The paused argument counts only for a new entry; a node that already has one keeps its
        // current state.
        fresh->paused = paused;
        entry = fresh.get();
        targets_.push_back(std::move(fresh));
        index_[target] = entry;
    }
    // This hold belongs to the list. Storing the action before starting it lets a removal from
    // within startWithTarget() find it.
    action->retain();
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    // A copy: removing purges the target list, and a stop may add actions.
    for (Node* target : liveTargets())
        removeAllActionsFromTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    dropTarget(target, true);
}

void ActionManager::forgetTarget(Node* target) {
    dropTarget(target, false);
}

void ActionManager::dropTarget(Node* target, bool stopActions) {
    TargetActions* entry = find(target);
    if (!entry)
        return;
    // Leaving the index first means that an action added to this node by a stop() below gets a
    // fresh entry instead of joining the dead one.
    index_.erase(target);
    entry->dead = true;
    needsPurge_ = true;
    std::vector<Action*> actions;
    // The local list survives if a stop() triggers purge() and frees the entry.
    actions.swap(entry->actions);
    for (Action* action : actions) {
        if (!action)
            continue;
        if (stopActions) {
            action->stop();
        } else {
            action->setTarget(nullptr);
        }
        action->release();
    }
    if (updatingDepth_ == 0)
        purge();
}

void ActionManager::removeAction(Action* action) {
    if (!action)
        return;
    TargetActions* entry = find(action->getOriginalTarget());
    if (!entry)
        return;
    // An action driven by another, such as the inner one of an ease, has a target but no slot
    // here, so it is left alone.
    auto it = std::find(entry->actions.begin(), entry->actions.end(), action);
    if (it == entry->actions.end())
        return;
    *it = nullptr;
    needsPurge_ = true;
    action->stop();
    action->release();
    if (updatingDepth_ == 0)
        purge();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    TargetActions* entry = find(target);
    if (!entry)
        return;
    for (Action* action : entry->actions) {
        if (action && action->getTag() == tag) {
            // Only the first match goes. The loop must end here, as removeAction() may have purged
            // the entry being walked.
            removeAction(action);
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    TargetActions* entry = find(target);
    if (!entry)
        return nullptr;
    for (Action* action : entry->actions) {
        if (action && action->getTag() == tag)
            return action;
    }
    return nullptr;
}

unsigned int ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    TargetActions* entry = find(target);
    if (!entry)
        return 0;
    return static_cast<unsigned int>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](Action* a) { return a; }));
}

unsigned int ActionManager::numberOfRunningActions() const {
    unsigned int total = 0;
    for (const auto& entry : targets_) {
        if (!entry->dead)
            total += numberOfRunningActionsInTarget(entry->target);
    }
    return total;
}

bool ActionManager::hasActionsToStep() const {
    return std::any_of(targets_.begin(), targets_.end(), [](const auto& entry) {
        return !entry->dead && !entry->paused &&
               std::any_of(entry->actions.begin(), entry->actions.end(),
                           [](const Action* action) { return action != nullptr; });
    });
}

void ActionManager::pauseTarget(Node* target) {
    if (TargetActions* entry = find(target))
        entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetActions* entry = find(target))
        entry->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    TargetActions* entry = find(target);
    return entry && entry->paused;
}

void ActionManager::update(float dt) {
    ++updatingDepth_;
    // Targets and actions added during this pass start stepping next frame.
    const std::size_t targetCount = targets_.size();
    for (std::size_t t = 0; t < targetCount; ++t) {
        TargetActions* entry = targets_[t].get();
        if (entry->dead || entry->paused)
            continue;
        // An action may remove its own node; the node goes after the pass
        // over its actions, not in the middle of one.
        Node* target = entry->target;
        target->retain();
        stepTarget(entry, dt);
        target->release();
    }
    --updatingDepth_;
    if (updatingDepth_ == 0)
        purge();
}

void ActionManager::stepTarget(TargetActions* entry, float dt) {
    const std::size_t actionCount = entry->actions.size();
    for (std::size_t i = 0; i < actionCount; ++i) {
        // Tested before the slot is read: dropTarget() empties the list, so the index would be out
        // of range on a dead entry.
        if (entry->dead || entry->paused)
            return;
        Action* action = entry->actions[i];
        if (!action)
            continue;
        // Keep the action alive through its own step, which may remove it.
        action->retain();
        action->step(dt);
        if (!entry->dead && entry->actions[i] == action && action->isDone()) {
            // Cleared before stop(), so that a removal made from within stop() does not find the
            // action and release it twice.
            entry->actions[i] = nullptr;
            needsPurge_ = true;
            action->stop();
            action->release();
        }
        action->release();
    }
}

void ActionManager::purge() {
    if (!needsPurge_)
        return;
    needsPurge_ = false;
    for (auto& entry : targets_) {
        auto& actions = entry->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        // An emptied live entry goes too, and its paused flag with it. An already dead one must
        // not touch the index, which may by now hold a fresh entry for the same node.
        if (actions.empty() && !entry->dead) {
            entry->dead = true;
            index_.erase(entry->target);
        }
    }
    targets_.erase(
        std::remove_if(targets_.begin(), targets_.end(), [](const auto& e) { return e->dead; }),
        targets_.end());
}

}  // namespace orv
