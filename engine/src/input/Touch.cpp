/*
 * A touch with an id that keeps its last two locations, so handlers can tell how far it moved.
 */
#include "orv/input/Touch.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"

namespace orv {

Touch* Touch::create(int id, const Point& location) {
    return createAutoreleased(new (std::nothrow) Touch(id, location));
}

void Touch::moveTo(const Point& location) {
    previousLocation_ = location_;
    location_ = location;
}

}  // namespace orv
