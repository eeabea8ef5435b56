#pragma once

namespace orv {

class Touch;

// A targeted touch handler. A handler that answers true from onTouchBegan
// claims the touch and receives its moves, end or cancel.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
};

}  // namespace orv
