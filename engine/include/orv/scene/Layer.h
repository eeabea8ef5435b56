#pragma once

#include "orv/director/KeypadDelegate.h"
#include "orv/input/TouchDelegate.h"
#include "orv/scene/Node.h"

namespace orv {

// A full-screen node that can take touches and the device keys.
// Touches: while touch-enabled and on the stage, the layer is a targeted
// handler at its touch priority (0 by default), swallowing what it claims.
// Subclasses override onTouchBegan (and the rest) to claim touches.
class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    // Returns an autoreleased layer.
    static Layer* create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Re-registers at the new priority when the layer is registered.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    // Registers the layer with the director's touch dispatcher; override to
    // register differently.
    virtual void registerWithTouchDispatcher();

    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    bool onTouchBegan(Touch* touch) override;

    void onEnter() override;
    void onExit() override;

protected:
    Layer() = default;
    ~Layer() override;

private:
    void unregisterTouches();
    bool touchEnabled_ = false;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
    bool registered_ = false;
};

}  // namespace orv
