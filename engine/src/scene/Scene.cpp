/*
 * Sets up a node as large as the director's window, anchored at its middle, and fails when the
 * base node cannot initialise.
 */
#include "orv/scene/Scene.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/director/Director.h"

namespace orv {

Scene* Scene::create() {
    return createAutoreleased(new (std::nothrow) Scene(), &Scene::init);
}

bool Scene::init() {
    if (!Node::init())
        return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace orv
