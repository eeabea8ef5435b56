/*
 * Implements the scene tree: placing, tinting, ordering, timing and drawing nodes. A parent
 * retains its children, while parent_ is a plain pointer that is cleared on detaching. onEnter
 * runs down the tree and resumes timed work, onExit pauses it, and cleanup removes it. Transforms
 * are worked out from the stored fields on demand, whereas displayed colour and opacity are pushed
 * down to the children when they change. Children are sorted lazily, when something reads them in
 * order.
 */
#include "orv/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "orv/actions/Action.h"
#include "orv/actions/ActionManager.h"
#include "orv/actions/NodeCamera.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"
#include "orv/director/Director.h"
#include "orv/input/Touch.h"
#include "orv/scheduler/Scheduler.h"

namespace orv {

namespace {
// Shared by all nodes and raised on each insertion or reorder, so siblings of equal z-order have a
// definite order. It is a plain counter, so tree changes have to stay on one thread.
unsigned long nextOrderOfArrival = 0;
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
}  // namespace

Node::Node() = default;

Node* Node::create() {
    return createAutoreleased(new (std::nothrow) Node(), &Node::init);
}

Node::~Node() {
    // A node that is destroyed without a cleanup must not leave callbacks
    // that point at it. Its actions are dropped unstopped: stopping one may
    // touch the parts of the node that are already gone.
    getActionManager()->forgetTarget(this);
    getScheduler()->unscheduleAllForTarget(this);
    resetNodeCamera(this);
    for (Node* child : children_) {
        // Another owner may keep the child alive after this, so it must not go on pointing at a
        // destroyed parent.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    ORV_SAFE_RELEASE_NULL(userObject_);
}

bool Node::init() {
    return true;
}

Scheduler* Node::getScheduler() const {
    return Director::getInstance()->getScheduler();
}

ActionManager* Node::getActionManager() const {
    return Director::getInstance()->getActionManager();
}

// --- geometry ----------------------------------------------------------------

void Node::setPosition(const Point& position) {
    position_ = position;
}

void Node::setAnchorPoint(const Point& anchor) {
    anchorPoint_ = anchor;
}

// The anchor is a fraction of the content size: (0.5, 0.5) on a node of 100 by 40 gives (50, 20).
Point Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPoint_ = ignore;
}

void Node::setScale(float scale) {
    scaleX_ = scale;
    scaleY_ = scale;
}

void Node::setScaleX(float scale) {
    scaleX_ = scale;
}

void Node::setScaleY(float scale) {
    scaleY_ = scale;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

void Node::setSkewX(float degrees) {
    skewX_ = degrees;
}

void Node::setSkewY(float degrees) {
    skewY_ = degrees;
}

void Node::setVisible(bool visible) {
    visible_ = visible;
}

// --- colour and opacity ------------------------------------------------------

void Node::setOpacity(std::uint8_t opacity) {
    realOpacity_ = opacity;
    // 255 is the neutral value: a node without a parent, or with its cascade off, shows exactly
    // the opacity that was set.
    std::uint8_t parentOpacity = 255;
    if (parent_ && cascadeOpacity_)
        parentOpacity = parent_->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

// The product is scaled back to 0 to 255 and rounded down: 128 under a parent shown at 128 gives
// 64. A child with its cascade off is skipped together with its subtree, as nothing there depends
// on this node.
void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    displayedOpacity_ = static_cast<std::uint8_t>(realOpacity_ * parentOpacity / 255);
    for (Node* child : children_) {
        if (child->cascadeOpacity_)
            child->updateDisplayedOpacity(displayedOpacity_);
    }
}

// The flag governs what this node takes from its parent, not what it hands to its children; they
// are asked for their own flag.
void Node::setCascadeOpacityEnabled(bool enabled) {
    cascadeOpacity_ = enabled;
    std::uint8_t parentOpacity = 255;
    if (parent_ && enabled)
        parentOpacity = parent_->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    // White leaves each channel as it is, in the way 255 does for opacity.
    Color3B parentColor = Color3B::white();
    if (parent_ && cascadeColor_)
        parentColor = parent_->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

// Each channel is scaled on its own, rounding down: 200 under a parent channel of 100 gives 78.
void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = Color3B(static_cast<std::uint8_t>(realColor_.r * parentColor.r / 255),
                              static_cast<std::uint8_t>(realColor_.g * parentColor.g / 255),
                              static_cast<std::uint8_t>(realColor_.b * parentColor.b / 255));
    for (Node* child : children_) {
        if (child->cascadeColor_)
            child->updateDisplayedColor(displayedColor_);
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    cascadeColor_ = enabled;
    Color3B parentColor = Color3B::white();
    if (parent_ && enabled)
        parentColor = parent_->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

// --- hierarchy ---------------------------------------------------------------

void Node::addChild(Node* child) {
    // Keeps the z-order and tag the child already has. A null child gets filler values here and is
    // turned away by the check in the full overload.
    addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!ORV_CHECK(child != nullptr, "adding a null child"))
        return;
    // A node can sit in one children list at a time, since parent_ names a single parent. To move
    // it, remove it from the old parent first.
    if (!ORV_CHECK(child->parent_ == nullptr, "adding a node that already has a parent"))
        return;
    if (!ORV_CHECK(child != this, "adding a node to itself"))
        return;
    // This is the tree's own reference; detachChild, removeAllChildren or the parent's destructor
    // gives it back.
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, zOrder);
    // The displayed values are brought up to date before onEnter, so code run there already sees
    // them.
    if (child->cascadeOpacity_)
        child->updateDisplayedOpacity(displayedOpacity_);
    if (child->cascadeColor_)
        child->updateDisplayedColor(displayedColor_);
    // The parent has already entered, so a child that arrives now gets both calls at once.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Appends and leaves the sorting for later, so adding many children in a row costs one sort
// instead of many.
void Node::insertChild(Node* child, int zOrder) {
    child->zOrder_ = zOrder;
    child->orderOfArrival_ = ++nextOrderOfArrival;
    children_.push_back(child);
    childrenDirty_ = true;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child)
        return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Exit comes before cleanup, and parent_ stays set through both, so overrides can still reach
    // the parent.
    if (running_) {
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    // Looked up again: the child's exit or cleanup may have removed siblings,
    // or the child itself.
    auto it = std::find(children_.begin(), children_.end(), child);
    // A nested removal has then already given back the tree's reference, and releasing again would
    // take one that belongs to someone else.
    if (it == children_.end())
        return;
    child->parent_ = nullptr;
    children_.erase(it);
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<Node*> children;
    // The list is emptied before any callback runs. A child that removes a sibling from its onExit
    // or cleanup then finds nothing to remove, so the loop is not disturbed and no child is
    // released twice. A child added meanwhile goes into the new list and stays.
    children.swap(children_);
    for (Node* child : children) {
        if (running_)
            child->onExit();
        if (cleanup)
            child->cleanup();
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_)
        parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!ORV_CHECK(child && child->parent_ == this, "reordering a node that is not a child"))
        return;
    child->zOrder_ = zOrder;
    // A new arrival number puts the child last among siblings of equal z-order, even if its
    // z-order did not change.
    child->orderOfArrival_ = ++nextOrderOfArrival;
    childrenDirty_ = true;
}

// Goes through the parent when there is one, because the parent's list has to be marked for
// sorting; setting the field alone would leave the old drawing order.
void Node::setZOrder(int zOrder) {
    if (parent_) {
        parent_->reorderChild(this, zOrder);
    } else {
        zOrder_ = zOrder;
    }
}

// Callable from const readers, since it changes the order of the list but not its members.
// Children added with z-order 1, 0, 1 come out as the second, the first, the third.
void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_)
        return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_
                                        : a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenDirty_ = false;
}

// Returns the live list, not a copy. A caller that may change the tree while walking it has to
// copy it first, as onEnter does.
const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

// Looks at direct children only. Tags may repeat, and the first match in drawing order is
// returned.
Node* Node::getChildByTag(int tag) const {
    sortChildrenIfNeeded();
    for (Node* child : children_) {
        if (child->tag_ == tag)
            return child;
    }
    return nullptr;
}

void Node::setUserObject(Ref* object) {
    // Retained first, so that setting the same object again cannot destroy it in between.
    ORV_SAFE_RETAIN(object);
    ORV_SAFE_RELEASE(userObject_);
    userObject_ = object;
}

// --- stage -------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are copied: a child added during the walk enters through addChild
    // and is not in the copy, so it enters once.
    running_ = true;
    // Copy: a child's onEnter may add or remove siblings.
    std::vector<Node*> children = getChildren();
    // These references keep a child valid until its turn even if a sibling removes it; the parent_
    // test below then skips it.
    for (Node* child : children)
        child->retain();
    for (Node* child : children) {
        if (child->parent_ == this)
            child->onEnter();
        child->release();
    }
    // Timed work starts once the children have entered, unless the caller's own pause still holds.
    if (!pausedByCaller_)
        resumeTimedWork();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> children = getChildren();
    for (Node* child : children)
        child->retain();
    for (Node* child : children) {
        if (child->parent_ == this)
            child->onEnterTransitionDidFinish();
        child->release();
    }
}

void Node::onExit() {
    // This node's timed work stops before the children leave. As running_ is already false by
    // then, a child added during the walk is not entered.
    pauseTimedWork();
    running_ = false;
    std::vector<Node*> children = getChildren();
    for (Node* child : children)
        child->retain();
    for (Node* child : children) {
        if (child->parent_ == this)
            child->onExit();
        child->release();
    }
}

// Removes timed work here and down the tree, but detaches nothing. There is no parent_ test as in
// onExit, so a child that a sibling's cleanup removes is still cleaned up itself. The order does
// not matter, so the list is copied unsorted.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllSelectors();
    std::vector<Node*> children = children_;
    for (Node* child : children)
        child->retain();
    for (Node* child : children) {
        child->cleanup();
        child->release();
    }
}

// --- spaces ------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    // Scaling and turning happen about the anchor point either way; ignoring
    // it for the position only moves the node so that, untransformed, its
    // bottom-left corner sits at the position.
    const Point anchor = getAnchorPointInPoints();
    const Point position = ignoreAnchorPoint_ ? position_ + anchor : position_;
    const float radians = rotation_ * kDegreesToRadians;
    const float c = std::cos(radians);
    const float s = std::sin(radians);

    // Clockwise rotation with y up; skew is applied before rotation.
    AffineTransform t;
    // At 90 degrees with scale 1, c is 0 and s is 1, so the point (1, 0) goes to (0, -1), a
    // quarter turn to the right.
    t.a = c * scaleX_;
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    if (skewX_ != 0 || skewY_ != 0) {
        AffineTransform skew;
        skew.b = std::tan(skewY_ * kDegreesToRadians);
        skew.c = std::tan(skewX_ * kDegreesToRadians);
        AffineTransform scaleRotate = t;
        scaleRotate.tx = scaleRotate.ty = 0;
        // concat applies its left side first, which is what puts the skew before scale and
        // rotation.
        t = skew.concat(scaleRotate);
    }
    // Position places the anchor point.
    const Point anchorMoved =
        Point(t.a * anchor.x + t.c * anchor.y, t.b * anchor.x + t.d * anchor.y);
    // With scale 2, an anchor at (50, 20) moves to (100, 40). For the position (300, 200) the
    // origin then lies at (200, 160), and the anchor falls on the position.
    t.tx = position.x - anchorMoved.x;
    t.ty = position.y - anchorMoved.y;
    return t;
}

// Climbs to the root, applying each ancestor after the node below it. Nothing is cached, so each
// call costs as much as the node is deep.
AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p != nullptr; p = p->parent_) {
        t = t.concat(p->nodeToParentTransform());
    }
    return t;
}

// A scale of 0 on the node or an ancestor flattens the transform, and points can then not be
// mapped back.
AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverse();
}

Point Node::convertToNodeSpace(const Point& worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Point Node::convertToWorldSpace(const Point& nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

// Measures from the anchor point instead of the bottom-left corner: with a centred anchor on a
// node of 100 by 40, the node point (50, 20) becomes (0, 0).
Point Node::convertToNodeSpaceAR(const Point& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Point();
}

// In the parent's space, and from this node's content size alone; children that reach beyond it do
// not count.
Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- actions -----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!ORV_CHECK(action != nullptr, "running a null action"))
        return nullptr;
    // An action given to a node that is off the stage or paused is added paused, and starts when
    // the node resumes. The scheduling calls below follow the same rule.
    getActionManager()->addAction(action, this, !running_ || pausedByCaller_);
    return action;
}

void Node::stopAllActions() {
    getActionManager()->removeAllActionsFromTarget(this);
}

// Only the action is passed on, so this does not check that it runs on this node.
void Node::stopAction(Action* action) {
    getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    getActionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return getActionManager()->getActionByTag(tag, this);
}

unsigned int Node::numberOfRunningActions() const {
    return getActionManager()->numberOfRunningActionsInTarget(this);
}

// --- scheduling ----------------------------------------------------------------

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
    getScheduler()->scheduleSelector(selector, this, interval, repeat, delay,
                                     !running_ || pausedByCaller_);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    schedule(selector, 0, 0, delay);
}

void Node::unschedule(SEL_SCHEDULE selector) {
    getScheduler()->unscheduleSelector(selector, this);
}

// The key names the callback for unschedule and isScheduled, as two std::function objects cannot
// be compared.
void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval,
                    unsigned int repeat, float delay) {
    getScheduler()->scheduleFunction(std::move(callback), this, key, interval, repeat, delay,
                                     !running_ || pausedByCaller_);
}

void Node::scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay) {
    schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) {
    getScheduler()->unscheduleFunction(key, this);
}

bool Node::isScheduled(SEL_SCHEDULE selector) const {
    return getScheduler()->isScheduled(selector, this);
}

bool Node::isScheduled(const std::string& key) const {
    return getScheduler()->isScheduled(key, this);
}

// The lambda holds a bare this, so it must not outlive the node; the destructor unschedules
// whatever is left.
void Node::scheduleUpdate(int priority) {
    getScheduler()->scheduleUpdate(this, priority, !running_ || pausedByCaller_,
                                   [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() {
    getScheduler()->unscheduleUpdate(this);
}

void Node::unscheduleAllSelectors() {
    getScheduler()->unscheduleAllForTarget(this);
}

void Node::update(float) {}

// The caller's pause has its own flag, apart from running_, so it outlasts leaving and entering
// the stage again.
void Node::pauseSchedulerAndActions() {
    pausedByCaller_ = true;
    pauseTimedWork();
}

// Off the stage this clears the flag and no more; the next onEnter does the resuming.
void Node::resumeSchedulerAndActions() {
    pausedByCaller_ = false;
    if (running_)
        resumeTimedWork();
}

void Node::pauseTimedWork() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
}

void Node::resumeTimedWork() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
}

// --- drawing -----------------------------------------------------------------

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    // Returns before the children are reached, so hiding a node hides its whole subtree.
    if (!visible_)
        return;
    const AffineTransform world = nodeToParentTransform().concat(parentTransform);
    // A reference, not a copy, so drawing must not add or remove children of this node.
    const std::vector<Node*>& children = getChildren();
    std::size_t i = 0;
    // Relies on the sorted list: the loop stops at the first child that is not negative. Children
    // with z-order -1, 0 and 2 are drawn as -1, this node, 0, 2.
    for (; i < children.size() && children[i]->zOrder_ < 0; ++i) {
        children[i]->visit(renderer, world);
    }
    draw(renderer, world);
    for (; i < children.size(); ++i)
        children[i]->visit(renderer, world);
}

void Node::draw(Renderer*, const AffineTransform&) {}

}  // namespace orv
