#include "orv/input/Touch.h"

#include <new>

namespace orv {

Touch* Touch::create(int id, const Point& location) {
    auto* touch = new (std::nothrow) Touch(id, location);
    if (touch)
        touch->autorelease();
    return touch;
}

void Touch::moveTo(const Point& location) {
    previousLocation_ = location_;
    location_ = location;
}

}  // namespace orv
