#include "orv/actions/RemoveSelf.h"

#include <new>

#include "ActionSupport.h"
#include "orv/scene/Node.h"

namespace orv {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new (std::nothrow) RemoveSelf();
    if (action)
        action->cleanup_ = cleanup;
    return actions_detail::finishCreate(action, action != nullptr);
}

void RemoveSelf::update(float) {
    // The action manager keeps the node alive until its actions have
    // stepped, so removing it here does not pull it from under the caller.
    if (target_)
        target_->removeFromParent(cleanup_);
}

RemoveSelf* RemoveSelf::clone() const {
    return create(cleanup_);
}

}  // namespace orv
