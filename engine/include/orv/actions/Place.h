#pragma once

#include "orv/actions/Action.h"
#include "orv/base/Geometry.h"

namespace orv {

// Puts the target at a position at once.
class Place : public ActionInstant {
public:
    // Returns an autoreleased action.
    static Place* create(const Point& position);
    void update(float t) override;
    Place* clone() const override;

protected:
    Place() = default;

private:
    Point position_;
};

}  // namespace orv
