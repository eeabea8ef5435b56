#pragma once

#include <initializer_list>
#include <vector>

#include "orv/actions/Action.h"

namespace orv {

// Runs its actions together; it ends with the longest of them. Each part
// gets its final update (t = 1) in the frame its own duration is reached and
// is left alone afterwards. Retains its actions.
class Spawn : public ActionInterval {
public:
    // Each returns an autoreleased spawn, or null when there is no action, one
    // is null or one appears twice (an action runs on one target at a time).
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(FiniteTimeAction* first, FiniteTimeAction* second);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Every part reversed, each ending (not starting) together: parts shorter
    // than the whole wait first. Null when a part cannot be reversed.
    Spawn* reverse() const override;
    Spawn* clone() const override;
    // Borrowed.
    const std::vector<FiniteTimeAction*>& getActions() const { return actions_; }

protected:
    Spawn() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

private:
    std::vector<FiniteTimeAction*> actions_;
    // Parts that have had their final update.
    std::vector<bool> finished_;
};

}  // namespace orv
