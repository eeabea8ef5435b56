/*
 * Adds touch and keypad input to a node the size of the window. The enabled flags hold what the
 * caller wants, while registered_ tells whether this layer has been handed to the touch
 * dispatcher. The setters act at once on a running layer; off the stage they store the wish, and
 * onEnter carries it out later.
 */
#include "orv/scene/Layer.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"

namespace orv {

Layer* Layer::create() {
    return createAutoreleased(new (std::nothrow) Layer(), &Layer::init);
}

// Covers a layer destroyed without onExit, so that neither the dispatcher nor the director is left
// pointing at it.
Layer::~Layer() {
    unregisterTouches();
    Director::getInstance()->removeKeypadDelegate(this);
}

bool Layer::init() {
    if (!Node::init())
        return false;
    // A layer at (0, 0) thus has its bottom-left corner there and fills the window, while scaling
    // and turning still happen about its centre.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, touchPriority_,
                                                                       swallowsTouches_);
    registered_ = true;
}

void Layer::unregisterTouches() {
    if (!registered_)
        return;
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    registered_ = false;
}

void Layer::setTouchEnabled(bool enabled) {
    // Without this test, enabling a running layer twice would register it twice.
    if (touchEnabled_ == enabled)
        return;
    touchEnabled_ = enabled;
    if (!isRunning())
        return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterTouches();
    }
}

void Layer::setTouchPriority(int priority) {
    touchPriority_ = priority;
    // Moved in place rather than registered anew: a new registration would
    // lose the touches this layer has claimed, and their end would never come.
    if (registered_)
        Director::getInstance()->getTouchDispatcher()->setPriority(priority, this);
}

void Layer::setSwallowsTouches(bool swallows) {
    swallowsTouches_ = swallows;
    // In place, so a touch the layer holds still reaches its end.
    if (registered_)
        Director::getInstance()->getTouchDispatcher()->setSwallowsTouches(swallows, this);
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled)
        return;
    keypadEnabled_ = enabled;
    if (!isRunning())
        return;
    if (enabled) {
        Director::getInstance()->addKeypadDelegate(this);
    } else {
        Director::getInstance()->removeKeypadDelegate(this);
    }
}

bool Layer::onTouchBegan(Touch*) {
    return false;
}

// Registers before Node::onEnter, which enters the children, so this layer reaches the dispatcher
// ahead of them.
void Layer::onEnter() {
    if (touchEnabled_)
        registerWithTouchDispatcher();
    if (keypadEnabled_)
        Director::getInstance()->addKeypadDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    unregisterTouches();
    if (keypadEnabled_)
        Director::getInstance()->removeKeypadDelegate(this);
    Node::onExit();
}

}  // namespace orv
