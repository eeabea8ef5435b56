#pragma once

#include <functional>
#include <new>
#include <utility>

namespace orv {

// The body of every `create` factory: finish a freshly allocated Ref object
// and hand it to the current autorelease pool.
// Invariant: the caller's reference is always consumed; the object comes back
// autoreleased or has been released.
//
// The caller allocates (`new (std::nothrow) T(...)`), so that constructors
// stay protected and constructor arguments need no forwarding here. `init` is
// a member pointer (`&T::initWithFile`) or a callable taking T* first; it is
// called with `args` and its bool says whether the object is usable:
//
//     return orv::createAutoreleased(new (std::nothrow) Card(), &Card::init, number, faceUp);
//
// Returns an autoreleased object, or null when `object` is null or init fails.
// A failed object is released rather than deleted, so that anything the
// failed init handed it to keeps a valid pointer.
template <class T, class Init, class... Args>
T* createAutoreleased(T* object, Init&& init, Args&&... args) {
    if (!object)
        return nullptr;
    if (!std::invoke(std::forward<Init>(init), object, std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// For objects whose constructor is their whole set-up. Returns an
// autoreleased object, or null when `object` is null.
template <class T>
T* createAutoreleased(T* object) {
    if (object)
        object->autorelease();
    return object;
}

}  // namespace orv
