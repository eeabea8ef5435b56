/*
 * Delivers named notifications to registered handlers, synchronously and in the order they were
 * added. Both addObserver forms end in add, which keeps one shared Observer per target and name. A
 * post works on its own copy of the matching observers, and the removed flag tells it which of
 * them were dropped meanwhile. Nothing here locks, so all calls must come from one thread.
 */
#include "orv/services/NotificationCenter.h"

#include <algorithm>

#include "orv/base/Log.h"

namespace orv {

namespace {
NotificationCenter* instance = nullptr;
}

NotificationCenter* NotificationCenter::getInstance() {
    if (!instance)
        instance = new NotificationCenter();
    return instance;
}

void NotificationCenter::destroyInstance() {
    if (!instance)
        return;
    // A post in progress holds its own list; marking stops it there.
    for (auto& observer : instance->observers_)
        observer->removed = true;
    delete instance;
    instance = nullptr;
}

// Wraps the member function in a Handler so that posting knows one kind of callback. The lambda
// holds the bare target pointer and takes no reference, so the target has to be unregistered
// before it dies.
void NotificationCenter::addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name,
                                     Ref* object) {
    if (!ORV_CHECK(selector != nullptr, "observer added without a selector"))
        return;
    add(
        target, [target, selector](Ref* posted) { (target->*selector)(posted); }, name, object);
}

void NotificationCenter::addObserver(Ref* target, Handler handler, const std::string& name,
                                     Ref* object) {
    if (!ORV_CHECK(handler != nullptr, "observer added without a handler"))
        return;
    add(target, std::move(handler), name, object);
}

void NotificationCenter::add(Ref* target, Handler handler, const std::string& name, Ref* object) {
    if (!ORV_CHECK(target != nullptr, "observer added without a target"))
        return;
    // The object plays no part in this test: a second registration of the same target and name is
    // dropped even if it asks for another object, and the first handler stays.
    if (hasObserver(target, name))
        return;
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->name = name;
    observer->object = object;
    observer->handler = std::move(handler);
    observers_.push_back(std::move(observer));
}

// At most one entry can match, as add refuses duplicates. The flag is set before the erase because
// a running post may still hold the observer in its list.
void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    auto found = std::find_if(observers_.begin(), observers_.end(), [&](const auto& observer) {
        return observer->target == target && observer->name == name;
    });
    if (found == observers_.end())
        return;
    (*found)->removed = true;
    observers_.erase(found);
}

// Drops the target's registrations under all names and returns how many there were. The flag is
// set inside the predicate, while the pointer is still intact; remove_if leaves the tail with
// unspecified values.
int NotificationCenter::removeAllObservers(Ref* target) {
    int removed = 0;
    auto kept = std::remove_if(observers_.begin(), observers_.end(), [&](const auto& observer) {
        if (observer->target != target)
            return false;
        observer->removed = true;
        ++removed;
        return true;
    });
    observers_.erase(kept, observers_.end());
    return removed;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // A copy: handlers may add and remove observers, or post again.
    std::vector<std::shared_ptr<Observer>> listeners;
    for (const auto& observer : observers_) {
        // An observer without an object hears every post of the name; one with an object hears
        // only posts of that same pointer. A post with a null object therefore reaches only the
        // former.
        if (observer->name == name && (!observer->object || observer->object == object)) {
            listeners.push_back(observer);
        }
    }
    // From here on only the local list is used, so a handler may even destroy the center.
    // Observers added by a handler wait for the next post.
    for (const auto& observer : listeners) {
        // The shared pointer keeps the handler alive should it remove its own
        // registration while it runs.
        if (!observer->removed)
            observer->handler(object);
    }
}

bool NotificationCenter::hasObserver(Ref* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(), [&](const auto& observer) {
        return observer->target == target && observer->name == name;
    });
}

std::size_t NotificationCenter::observerCount() const {
    return observers_.size();
}

}  // namespace orv
