#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "orv/base/Ref.h"

namespace orv {

// A member function of a Ref that takes the posted object.
using SEL_CallFuncO = void (Ref::*)(Ref*);
#define orv_callfuncO_selector(SELECTOR) static_cast<::orv::SEL_CallFuncO>(&SELECTOR)

// Named broadcasts between screens. An observer is a target object, a name
// and an optional object filter: with a filter it hears only posts of that
// object, without one it hears every post of the name.
// Invariants: one registration per target and name (a second is ignored);
// observers hear a post in the order they were added; an observer removed
// while a post is being delivered (by itself or another) is not called
// afterwards, and one added during a post first hears the next post.
// Does not retain the targets or the filter objects: a target removes itself
// before it is destroyed. Main thread only.
class NotificationCenter {
public:
    static NotificationCenter* getInstance();
    // Forgets every observer.
    static void destroyInstance();

    using Handler = std::function<void(Ref* object)>;

    // Does not retain the target or the object.
    void addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name,
                     Ref* object = nullptr);
    // Does not retain the target or the object; the target identifies the
    // registration for removal.
    void addObserver(Ref* target, Handler handler, const std::string& name, Ref* object = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    // Returns how many registrations of the target were removed.
    int removeAllObservers(Ref* target);

    // Calls every observer of the name whose filter is empty or `object`.
    void postNotification(const std::string& name, Ref* object = nullptr);

    bool hasObserver(Ref* target, const std::string& name) const;
    std::size_t observerCount() const;

private:
    struct Observer {
        Ref* target = nullptr;
        std::string name;
        Ref* object = nullptr;
        Handler handler;
        bool removed = false;
    };

    NotificationCenter() = default;
    void add(Ref* target, Handler handler, const std::string& name, Ref* object);

    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace orv
