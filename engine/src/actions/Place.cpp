#include "orv/actions/Place.h"

#include <new>

#include "ActionSupport.h"
#include "orv/scene/Node.h"

namespace orv {

Place* Place::create(const Point& position) {
    auto* action = new (std::nothrow) Place();
    if (action)
        action->position_ = position;
    return actions_detail::finishCreate(action, action != nullptr);
}

void Place::update(float) {
    if (target_)
        target_->setPosition(position_);
}

Place* Place::clone() const {
    return create(position_);
}

}  // namespace orv
