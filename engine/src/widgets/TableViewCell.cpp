#include "orv/widgets/TableViewCell.h"

#include <new>

namespace orv {

TableViewCell* TableViewCell::create() {
    auto* cell = new (std::nothrow) TableViewCell();
    if (cell && cell->init()) {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

bool TableViewCell::init() {
    if (!Node::init())
        return false;
    setAnchorPoint(Point(0, 0));
    return true;
}

}  // namespace orv
