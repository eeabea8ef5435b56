#include "orv/actions/Visibility.h"

#include <new>

#include "ActionSupport.h"
#include "orv/scene/Node.h"

namespace orv {

using actions_detail::finishCreate;

Show* Show::create() {
    return finishCreate(new (std::nothrow) Show(), true);
}

void Show::update(float) {
    if (target_)
        target_->setVisible(true);
}

ActionInstant* Show::reverse() const {
    return Hide::create();
}

Show* Show::clone() const {
    return create();
}

Hide* Hide::create() {
    return finishCreate(new (std::nothrow) Hide(), true);
}

void Hide::update(float) {
    if (target_)
        target_->setVisible(false);
}

ActionInstant* Hide::reverse() const {
    return Show::create();
}

Hide* Hide::clone() const {
    return create();
}

ToggleVisibility* ToggleVisibility::create() {
    return finishCreate(new (std::nothrow) ToggleVisibility(), true);
}

void ToggleVisibility::update(float) {
    if (target_)
        target_->setVisible(!target_->isVisible());
}

ToggleVisibility* ToggleVisibility::reverse() const {
    return create();
}

ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}

}  // namespace orv
