#pragma once

#include "orv/base/Ref.h"

namespace orv {

class Node;

// Something that changes a node over time. An action runs on one target at a
// time; running it again after it ended restarts it on the new target.
// Time model: step(dt) is called once per frame with the frame's delta;
// interval actions turn their elapsed time into a progress t in [0, 1] and
// call update(t), which every action implements. Composite actions drive
// their parts through startWithTarget, update and stop only.
// Invariant: after stop() the action has no target; composites check this
// after every part they run, so a part that stops its own chain (a call that
// removes the node) ends the chain at once.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    // Called by the action manager when the action ends or is removed while
    // its target is alive. Overrides call the base, which clears the target.
    virtual void stop();
    virtual bool isDone() const;
    virtual void step(float dt);
    virtual void update(float t);
    // Returns an autoreleased copy that has not started, or null when the
    // action cannot be copied.
    virtual Action* clone() const { return nullptr; }

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    // Not retained: the action manager drops a node's actions before the
    // node goes, and keeps the node alive while its actions step.
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = kInvalidTag;
};

// An action with a known duration in seconds.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    // Returns an autoreleased action that undoes this one, or null when the
    // action cannot be reversed.
    virtual FiniteTimeAction* reverse() const { return nullptr; }
    FiniteTimeAction* clone() const override { return nullptr; }

protected:
    float duration_ = 0;
};

// Runs over its duration; done once the elapsed time reaches it.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    double getElapsed() const { return elapsed_; }
    ActionInterval* clone() const override { return nullptr; }

protected:
    // Frame steps are floats; a sum within this margin (seconds) of a
    // duration counts as reaching it, so a 0.5 s action ends on frame 30 at
    // 60 fps and not on frame 31.
    static constexpr double kTimeEpsilon = 1e-4;

    // A negative duration counts as zero: the action completes on its first
    // step.
    bool initWithDuration(float duration);
    double elapsed_ = 0;
};

// Happens at once: done after its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;
    ActionInstant* clone() const override { return nullptr; }

protected:
    bool done_ = false;
};

}  // namespace orv
