/*
 * Offers each new touch to delegates in ascending priority and sends its later events only to
 * those that claimed it. Callbacks may add or remove delegates, so while dispatching_ is above
 * zero additions wait in pendingAdds_ and removals only set a flag. applyPendingChanges merges,
 * deletes and sorts once the outermost dispatch is over, which keeps the Handler pointers in
 * running loops valid. A claimed touch stays retained in activeTouches_ until it ends or is
 * cancelled.
 */
#include "orv/input/TouchDispatcher.h"

#include <algorithm>
#include <set>

#include "orv/base/Log.h"
#include "orv/input/Touch.h"
#include "orv/input/TouchDelegate.h"

namespace orv {

// One registration. The dispatcher owns the handler but not the delegate, which must be removed
// before it is destroyed. arrival breaks ties between equal priorities, and claimedTouches holds
// the ids whose later events go to this delegate.
struct TouchDispatcher::Handler {
    TouchDelegate* delegate = nullptr;
    int priority = 0;
    bool swallows = false;
    unsigned long arrival = 0;
    std::set<int> claimedTouches;
    bool removed = false;
};

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher() {
    removeAllDelegates();
    applyPendingChanges();
    // Touches still down carry the retain made in touchBegan.
    for (auto& entry : activeTouches_)
        entry.second->release();
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority,
                                          bool swallowsTouches) {
    if (!ORV_CHECK(delegate != nullptr, "registering a null touch handler"))
        return;
    // A second registration is ignored and keeps the first settings; setPriority and
    // setSwallowsTouches change them.
    if (isRegistered(delegate))
        return;
    auto* handler = new Handler();
    handler->delegate = delegate;
    handler->priority = priority;
    handler->swallows = swallowsTouches;
    handler->arrival = ++arrivalCounter_;
    // A delegate added by a callback does not see the touch being dispatched; it joins when the
    // outermost dispatch ends.
    if (dispatching_) {
        pendingRemoves_.erase(std::remove(pendingRemoves_.begin(), pendingRemoves_.end(), delegate),
                              pendingRemoves_.end());
        pendingAdds_.push_back(handler);
        return;
    }
    handlers_.push_back(handler);
    applyPendingChanges();
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    if (!delegate)
        return;
    for (auto it = pendingAdds_.begin(); it != pendingAdds_.end();) {
        if ((*it)->delegate == delegate) {
            // A waiting handler can be deleted at once, since no dispatch loop has a pointer to it
            // yet.
            delete *it;
            it = pendingAdds_.erase(it);
        } else {
            ++it;
        }
    }
    for (Handler* handler : handlers_) {
        // The flag stops callbacks immediately, even later in the current loop, while the deletion
        // waits until no loop can still reach the handler.
        if (handler->delegate == delegate)
            handler->removed = true;
    }
    if (dispatching_) {
        pendingRemoves_.push_back(delegate);
    } else {
        applyPendingChanges();
    }
}

void TouchDispatcher::removeAllDelegates() {
    for (Handler* handler : pendingAdds_)
        delete handler;
    pendingAdds_.clear();
    // Active touches are kept; with their claimants gone, they finish later without a callback.
    for (Handler* handler : handlers_)
        handler->removed = true;
    if (!dispatching_)
        applyPendingChanges();
}

void TouchDispatcher::setPriority(int priority, TouchDelegate* delegate) {
    for (Handler* handler : handlers_) {
        if (handler->delegate == delegate && !handler->removed) {
            handler->priority = priority;
            // A fresh number places the delegate behind those already at its new priority.
            // Handlers still waiting keep the number from their registration.
            handler->arrival = ++arrivalCounter_;
        }
    }
    for (Handler* handler : pendingAdds_) {
        if (handler->delegate == delegate)
            handler->priority = priority;
    }
    if (!dispatching_)
        applyPendingChanges();
}

void TouchDispatcher::setSwallowsTouches(bool swallows, TouchDelegate* delegate) {
    for (Handler* handler : handlers_) {
        if (handler->delegate == delegate && !handler->removed)
            handler->swallows = swallows;
    }
    for (Handler* handler : pendingAdds_) {
        if (handler->delegate == delegate)
            handler->swallows = swallows;
    }
}

bool TouchDispatcher::isRegistered(const TouchDelegate* delegate) const {
    for (const Handler* handler : handlers_) {
        if (handler->delegate == delegate && !handler->removed)
            return true;
    }
    for (const Handler* handler : pendingAdds_) {
        if (handler->delegate == delegate)
            return true;
    }
    return false;
}

int TouchDispatcher::getPriority(const TouchDelegate* delegate) const {
    for (const Handler* handler : handlers_) {
        if (handler->delegate == delegate && !handler->removed)
            return handler->priority;
    }
    for (const Handler* handler : pendingAdds_) {
        if (handler->delegate == delegate)
            return handler->priority;
    }
    // An unknown delegate looks the same as one with priority 0; isRegistered tells them apart.
    return 0;
}

std::size_t TouchDispatcher::handlerCount() const {
    // Counts changes still waiting for the dispatch to end as if they were already made.
    return static_cast<std::size_t>(std::count_if(handlers_.begin(), handlers_.end(),
                                                  [](const Handler* h) { return !h->removed; })) +
           pendingAdds_.size();
}

// Deletes handlers, so it must not run while a dispatch loop still holds pointers to them.
void TouchDispatcher::applyPendingChanges() {
    for (Handler* handler : pendingAdds_)
        handlers_.push_back(handler);
    pendingAdds_.clear();
    pendingRemoves_.clear();
    for (auto it = handlers_.begin(); it != handlers_.end();) {
        if ((*it)->removed) {
            delete *it;
            it = handlers_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(handlers_.begin(), handlers_.end(), [](const Handler* a, const Handler* b) {
        // Lower priority goes first, then earlier arrival. Priorities 0, -1 and 0 with arrivals 1,
        // 2 and 3 are served in the arrival order 2, 1, 3.
        return a->priority != b->priority ? a->priority < b->priority : a->arrival < b->arrival;
    });
}

void TouchDispatcher::touchBegan(int id, const Point& location) {
    // Switching events off blocks new touches only; touches already claimed still get their moves
    // and their end.
    if (!dispatchEvents_)
        return;
    // An id that begins again without having ended is cancelled first, so its claimants are told
    // and the old Touch is released.
    if (activeTouches_.count(id))
        finishTouch(id, location, true);

    Touch* touch = Touch::create(id, location);
    // Keeps the touch beyond the next pool drain. The reference passes to activeTouches_ if
    // someone claims the touch and is given up below if not.
    touch->retain();
    bool claimedByAnyone = false;
    ++dispatching_;
    std::vector<Handler*> snapshot = handlers_;
    for (Handler* handler : snapshot) {
        if (handler->removed)
            continue;
        if (handler->delegate->onTouchBegan(touch)) {
            handler->claimedTouches.insert(id);
            claimedByAnyone = true;
            // Swallowing hides the touch from later handlers only; earlier ones that claimed it
            // without swallowing still follow it.
            if (handler->swallows)
                break;
        }
    }
    --dispatching_;
    // A depth count rather than a flag, because a callback may inject another touch and only the
    // outermost dispatch may apply changes.
    if (dispatching_ == 0)
        applyPendingChanges();
    if (claimedByAnyone) {
        activeTouches_[id] = touch;
    } else {
        touch->release();
    }
}

void TouchDispatcher::touchMoved(int id, const Point& location) {
    auto it = activeTouches_.find(id);
    // Touches that nobody claimed are not stored, so their moves stop here.
    if (it == activeTouches_.end())
        return;
    Touch* touch = it->second;
    touch->moveTo(location);
    ++dispatching_;
    std::vector<Handler*> snapshot = handlers_;
    for (Handler* handler : snapshot) {
        if (!handler->removed && handler->claimedTouches.count(id)) {
            handler->delegate->onTouchMoved(touch);
        }
    }
    --dispatching_;
    if (dispatching_ == 0)
        applyPendingChanges();
}

void TouchDispatcher::finishTouch(int id, const Point& location, bool cancelled) {
    auto it = activeTouches_.find(id);
    if (it == activeTouches_.end())
        return;
    Touch* touch = it->second;
    // Erased before the callbacks, so ending the same id again from inside one finds nothing and
    // cannot release the touch twice.
    activeTouches_.erase(it);
    // An end at the last known point leaves the previous location as it was instead of overwriting
    // it with the same point.
    if (touch->getLocation() != location)
        touch->moveTo(location);
    ++dispatching_;
    std::vector<Handler*> snapshot = handlers_;
    for (Handler* handler : snapshot) {
        // erase returns how many ids it removed, so this both tests the claim and clears it for
        // the next use of the id.
        if (handler->removed || handler->claimedTouches.erase(id) == 0)
            continue;
        if (cancelled) {
            handler->delegate->onTouchCancelled(touch);
        } else {
            handler->delegate->onTouchEnded(touch);
        }
    }
    --dispatching_;
    if (dispatching_ == 0)
        applyPendingChanges();
    touch->release();
}

void TouchDispatcher::touchEnded(int id, const Point& location) {
    finishTouch(id, location, false);
}

void TouchDispatcher::touchCancelled(int id, const Point& location) {
    finishTouch(id, location, true);
}

void TouchDispatcher::cancelAllTouches() {
    // Copied first because finishTouch erases from activeTouches_. An id that a callback has
    // already finished is skipped there.
    std::vector<std::pair<int, Point>> touches;
    for (auto& entry : activeTouches_) {
        touches.emplace_back(entry.first, entry.second->getLocation());
    }
    for (auto& [id, location] : touches)
        finishTouch(id, location, true);
}

void TouchDispatcher::injectTap(const Point& location, int id) {
    touchBegan(id, location);
    touchEnded(id, location);
}

void TouchDispatcher::injectDrag(const Point& from, const Point& to, int steps, int id) {
    touchBegan(id, from);
    // At least one move is sent, even for zero or negative steps. From x 0 to 10 in 4 steps, the
    // moves go to 2.5, 5, 7.5 and 10.
    const int count = std::max(1, steps);
    for (int i = 1; i <= count; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(count);
        touchMoved(id, from + (to - from) * t);
    }
    touchEnded(id, to);
}

}  // namespace orv
