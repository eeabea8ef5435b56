/*
 * Creates table cells in two steps, allocation and then init(), which fails if Node::init() does
 * and otherwise anchors the cell at (0, 0).
 */
#include "orv/widgets/TableViewCell.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"

namespace orv {

TableViewCell* TableViewCell::create() {
    return createAutoreleased(new (std::nothrow) TableViewCell(), &TableViewCell::init);
}

bool TableViewCell::init() {
    if (!Node::init())
        return false;
    setAnchorPoint(Point(0, 0));
    return true;
}

}  // namespace orv
