#pragma once

#include "orv/actions/Action.h"

namespace orv {

// Instants that change whether the target is drawn.

// Makes the target visible.
class Show : public ActionInstant {
public:
    // Returns an autoreleased action.
    static Show* create();
    void update(float t) override;
    ActionInstant* reverse() const override;
    Show* clone() const override;

protected:
    Show() = default;
};

// Makes the target invisible; its actions and schedules go on.
class Hide : public ActionInstant {
public:
    // Returns an autoreleased action.
    static Hide* create();
    void update(float t) override;
    ActionInstant* reverse() const override;
    Hide* clone() const override;

protected:
    Hide() = default;
};

// Flips the target's visibility.
class ToggleVisibility : public ActionInstant {
public:
    // Returns an autoreleased action.
    static ToggleVisibility* create();
    void update(float t) override;
    ToggleVisibility* reverse() const override;
    ToggleVisibility* clone() const override;

protected:
    ToggleVisibility() = default;
};

}  // namespace orv
