/*
 * Puts a node at a fixed position at once; progress is ignored, so repeated updates set the same
 * position again.
 */
#include "orv/actions/Place.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Node.h"

namespace orv {

Place* Place::create(const Point& position) {
    return createAutoreleased(new (std::nothrow) Place(), [&](Place* action) {
        action->position_ = position;
        return true;
    });
}

void Place::update(float) {
    if (target_)
        target_->setPosition(position_);
}

Place* Place::clone() const {
    return create(position_);
}

}  // namespace orv
