#pragma once

#include "orv/base/Ref.h"

namespace orv {

class Node;

// Something that changes a node over time. An action runs on one target at a
// time; running it again restarts it on the new target.
// Time model: step(dt) is called once per frame with the frame's delta;
// interval actions turn their elapsed time into a progress t in [0, 1] and
// call update(t), which every action implements.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target);
    // Called by the action manager when the action ends or is removed.
    virtual void stop();
    virtual bool isDone() const;
    virtual void step(float dt);
    virtual void update(float t);

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    // Not retained: the action manager drops a node's actions before the
    // node goes.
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

protected:
    bool initWithDuration(float duration);
    double elapsed_ = 0;
};

// Happens at once: done after its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;

protected:
    bool done_ = false;
};

}  // namespace orv
