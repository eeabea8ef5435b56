/*
 * Drives the percentage of a progress node between two values fixed at creation. Starting looks up
 * the node's ProgressTarget interface and keeps it in progress_ for the updates, and stopping
 * drops it again.
 */
#include "orv/actions/ProgressFromTo.h"

#include <new>

#include "ActionSupport.h"
#include "orv/actions/ProgressTarget.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"
#include "orv/scene/Node.h"

namespace orv {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return createAutoreleased(new (std::nothrow) ProgressFromTo(),
                              &ProgressFromTo::initWithDuration, duration, fromPercentage,
                              toPercentage);
}

bool ProgressFromTo::initWithDuration(float duration, float fromPercentage, float toPercentage) {
    from_ = fromPercentage;
    to_ = toPercentage;
    return ActionInterval::initWithDuration(duration);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A cast across to another interface, done once here rather than on each update; it gives null
    // if the node does not have it.
    progress_ = dynamic_cast<ProgressTarget*>(target);
    ORV_ASSERT(progress_ != nullptr, "running a progress action on a node without a percentage");
}

void ProgressFromTo::stop() {
    // Cleared so that no pointer into the node outlasts the run.
    progress_ = nullptr;
    ActionInterval::stop();
}

void ProgressFromTo::update(float t) {
    if (target_ && progress_)
        progress_->setPercentage(actions_detail::lerp(from_, to_, t));
}

// Swapping the two ends is enough, as neither depends on the node.
ProgressFromTo* ProgressFromTo::reverse() const {
    return create(duration_, to_, from_);
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(duration_, from_, to_);
}

}  // namespace orv
