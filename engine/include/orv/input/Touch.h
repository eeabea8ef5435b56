#pragma once

#include "orv/base/Geometry.h"
#include "orv/base/Ref.h"

namespace orv {

// One finger on the screen, in design coordinates (origin bottom left).
class Touch : public Ref {
public:
    // Returns an autoreleased touch.
    static Touch* create(int id, const Point& location);

    int getId() const { return id_; }
    const Point& getLocation() const { return location_; }
    const Point& getPreviousLocation() const { return previousLocation_; }
    const Point& getStartLocation() const { return startLocation_; }
    Point getDelta() const { return location_ - previousLocation_; }

    // Moves the touch; the old location becomes the previous one.
    void moveTo(const Point& location);

private:
    Touch(int id, const Point& location)
        : id_(id), location_(location), previousLocation_(location), startLocation_(location) {}
    int id_;
    Point location_;
    Point previousLocation_;
    Point startLocation_;
};

}  // namespace orv
