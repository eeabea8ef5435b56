#pragma once

#include <cstddef>

#include "orv/base/CreateAutoreleased.h"

namespace orv {

// Intrusive reference count. A new object starts with a count of one and
// belongs to whoever created it; `autorelease` hands that reference to the
// frame's pool, which gives it up when the frame ends.
// Invariant: liveObjectCount() is the number of Ref objects not yet destroyed.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Destroys the object when the last reference goes.
    void release();
    // Returns this object after handing one reference to the current pool.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

    // Number of Ref objects alive in the process; tests compare it with a
    // baseline to catch leaked nodes.
    static long liveObjectCount();

protected:
    Ref();

private:
    unsigned int referenceCount_ = 1;
};

// Member function pointers the scheduler and menus call on a Ref.
using SEL_SCHEDULE = void (Ref::*)(float);
using SEL_CallFunc = void (Ref::*)();
using SEL_CallFuncN = void (Ref::*)(class Node*);
using SEL_MenuHandler = void (Ref::*)(Ref*);

#define orv_schedule_selector(SELECTOR) static_cast<::orv::SEL_SCHEDULE>(&SELECTOR)
#define orv_callfunc_selector(SELECTOR) static_cast<::orv::SEL_CallFunc>(&SELECTOR)
#define orv_callfuncN_selector(SELECTOR) static_cast<::orv::SEL_CallFuncN>(&SELECTOR)
#define orv_menu_selector(SELECTOR) static_cast<::orv::SEL_MenuHandler>(&SELECTOR)

// Releases a pointer when not null and sets it to null.
#define ORV_SAFE_RELEASE_NULL(p) \
    do {                         \
        if (p) {                 \
            (p)->release();      \
            (p) = nullptr;       \
        }                        \
    } while (0)
#define ORV_SAFE_RETAIN(p) \
    do {                   \
        if (p) {           \
            (p)->retain(); \
        }                  \
    } while (0)
#define ORV_SAFE_RELEASE(p) \
    do {                    \
        if (p) {            \
            (p)->release(); \
        }                   \
    } while (0)

// Declares `static T* create()` that runs `init()` and returns an
// autoreleased object, or null when init() fails.
#define ORV_CREATE_FUNC(T)                                                          \
    static T* create() {                                                            \
        return ::orv::createAutoreleased(new (std::nothrow) T(),                    \
                                         [](T* object) { return object->init(); }); \
    }

}  // namespace orv
