#include "orv/actions/RemoveSelf.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Node.h"

namespace orv {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return createAutoreleased(new (std::nothrow) RemoveSelf(), [&](RemoveSelf* action) {
        action->cleanup_ = cleanup;
        return true;
    });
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
