#pragma once

#include <map>
#include <vector>

#include "orv/base/Geometry.h"

namespace orv {

class Touch;
class TouchDelegate;

// Offers each new touch to the targeted handlers, lower priority numbers
// first, equal priorities in the order they were registered.
// Invariants:
// - A handler that claims a touch with swallowing on keeps it from every
//   later handler.
// - Handlers added or removed while a touch is being dispatched take effect
//   after that dispatch.
// - With dispatching switched off, new touches are ignored (touches already
//   claimed still end or cancel, so no handler is left waiting).
// Does not retain the handlers; a handler removes itself before it goes.
class TouchDispatcher {
public:
    TouchDispatcher();
    ~TouchDispatcher();

    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    // Changes a registered handler's priority; it goes after the handlers
    // already at that priority.
    void setPriority(int priority, TouchDelegate* delegate);
    // Changes whether a registered handler swallows what it claims; its
    // claims in progress are kept.
    void setSwallowsTouches(bool swallows, TouchDelegate* delegate);
    bool isRegistered(const TouchDelegate* delegate) const;
    int getPriority(const TouchDelegate* delegate) const;
    std::size_t handlerCount() const;

    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }
    bool isDispatchEvents() const { return dispatchEvents_; }

    // Platform and test entry points, in design coordinates.
    void touchBegan(int id, const Point& location);
    void touchMoved(int id, const Point& location);
    void touchEnded(int id, const Point& location);
    void touchCancelled(int id, const Point& location);
    // Cancels every touch in progress (going to the background).
    void cancelAllTouches();

    // Test helpers: a tap is a begin and an end at one point; a drag moves
    // in `steps` equal steps.
    void injectTap(const Point& location, int id = 0);
    void injectDrag(const Point& from, const Point& to, int steps = 5, int id = 0);

private:
    struct Handler;
    void applyPendingChanges();
    void finishTouch(int id, const Point& location, bool cancelled);

    std::vector<Handler*> handlers_;
    std::vector<Handler*> pendingAdds_;
    std::vector<TouchDelegate*> pendingRemoves_;
    std::map<int, Touch*> activeTouches_;
    bool dispatchEvents_ = true;
    // Depth of dispatches in progress: a handler may start another one (by
    // cancelling every touch, say), and only the outermost applies changes.
    int dispatching_ = 0;
    unsigned long arrivalCounter_ = 0;
};

}  // namespace orv
