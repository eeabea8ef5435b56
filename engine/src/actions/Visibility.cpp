/*
 * Three actions that set a node's visible flag on update and ignore the time passed in. Show and
 * Hide reverse into each other, while the toggle is its own reverse.
 */
#include "orv/actions/Visibility.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Node.h"

namespace orv {

Show* Show::create() {
    return createAutoreleased(new (std::nothrow) Show());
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
    return createAutoreleased(new (std::nothrow) Hide());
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
    return createAutoreleased(new (std::nothrow) ToggleVisibility());
}

void ToggleVisibility::update(float) {
    // The flag is read at each update, so two updates cancel out: visible becomes hidden, then
    // visible again.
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
