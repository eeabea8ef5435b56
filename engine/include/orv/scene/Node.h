#pragma once

#include <functional>
#include <string>
#include <vector>

#include "orv/base/Color.h"
#include "orv/base/Geometry.h"
#include "orv/base/Ref.h"

namespace orv {

class Action;
class ActionManager;
class Renderer;
class Scheduler;
class Touch;

// Base of everything on the stage.
// Invariants:
// - Children are ordered by z-order, then by the order they were added or
//   last reordered (a stable order among equals).
// - A node's actions and scheduled methods run only while it is running, that
//   is, between onEnter and onExit; added while off stage they wait paused.
// - A node retains its children and releases them when removed.
class Node : public Ref {
public:
    // Returns an autoreleased node.
    static Node* create();
    ~Node() override;

    virtual bool init();

    // --- geometry --------------------------------------------------------
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Point(x, position_.y)); }
    void setPositionY(float y) { setPosition(Point(position_.x, y)); }

    // Normalised: (0, 0) bottom left, (1, 1) top right of the content.
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchorPoint_; }
    Point getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    // When set, the node's position places its bottom-left corner (scenes
    // and layers work this way).
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPoint_; }

    virtual void setScale(float scale);
    float getScale() const { return scaleX_; }
    virtual void setScaleX(float scale);
    float getScaleX() const { return scaleX_; }
    virtual void setScaleY(float scale);
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setSkewX(float degrees);
    float getSkewX() const { return skewX_; }
    virtual void setSkewY(float degrees);
    float getSkewY() const { return skewY_; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    // --- colour and opacity ----------------------------------------------
    // Opacity 0..255. With cascading on (the default) a node's displayed
    // opacity is its own scaled by its parent's displayed opacity.
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return realOpacity_; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    // Colour multiplies the node's texture or fill; cascading is off by
    // default.
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- hierarchy ---------------------------------------------------------
    // Retains the child. A child that already has a parent is refused.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // Releases the child; with cleanup its actions and schedules stop.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // Moves the child after every sibling of the same z-order.
    virtual void reorderChild(Node* child, int zOrder);
    // First child with the tag, or null.
    Node* getChildByTag(int tag) const;
    // Children in drawing order. Borrowed.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    void setZOrder(int zOrder);
    int getZOrder() const { return zOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    // Not retained.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }
    // Retains the object and releases the previous one.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    // --- stage -------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Stops this node's and its children's actions and schedules.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- spaces ------------------------------------------------------------
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    // Relative to the anchor point instead of the bottom-left corner.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    Point convertToWorldSpaceAR(const Point& nodePoint) const;
    Point convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space.
    Rect boundingBox() const;

    // --- actions -----------------------------------------------------------
    // Retains the action (through the action manager) and starts it; the
    // action is returned.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    unsigned int numberOfRunningActions() const;

    // --- scheduling ----------------------------------------------------------
    // The selector is called on this node every `interval` seconds (every
    // frame when 0), `repeat` + 1 times (forever by default), first after
    // `delay`.
    void schedule(SEL_SCHEDULE selector, float interval = 0, unsigned int repeat = kRepeatForever,
                  float delay = 0);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    // The same with a function, identified by its key.
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0,
                  unsigned int repeat = kRepeatForever, float delay = 0);
    void scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(SEL_SCHEDULE selector) const;
    bool isScheduled(const std::string& key) const;
    // update(dt) every frame.
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    void unscheduleAllSelectors();
    virtual void update(float dt);

    // Pauses (resumes) this node's actions and schedules; children are not
    // touched. A paused node stays paused when it leaves and re-enters the
    // stage, and what it starts while paused waits.
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- drawing -------------------------------------------------------------
    // Walks this node and its visible descendants in z-order: children below
    // zero, the node itself, then the rest.
    virtual void visit(Renderer* renderer, const AffineTransform& parentTransform);
    // Draws only this node; the base draws nothing.
    virtual void draw(Renderer* renderer, const AffineTransform& worldTransform);

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;

    static constexpr unsigned int kRepeatForever = 0xfffffffe;
    static constexpr int kInvalidTag = -1;

protected:
    Node();
    // Called when the parent's displayed opacity or colour changes.
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    void sortChildrenIfNeeded() const;

    Point position_;
    Point anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    bool visible_ = true;
    bool ignoreAnchorPoint_ = false;

    std::uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
    Color3B realColor_, displayedColor_;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = false;

private:
    void insertChild(Node* child, int zOrder);
    void pauseTimedWork();
    void resumeTimedWork();
    void detachChild(Node* child, bool cleanup);

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    int zOrder_ = 0;
    unsigned long orderOfArrival_ = 0;
    int tag_ = kInvalidTag;
    std::string name_;
    void* userData_ = nullptr;
    Ref* userObject_ = nullptr;
    bool running_ = false;
    bool pausedByCaller_ = false;
};

}  // namespace orv
