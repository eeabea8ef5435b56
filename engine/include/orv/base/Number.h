#pragma once

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Ref.h"

namespace orv {

// Boxed scalars, for containers that hold Ref objects.
template <class T>
class Boxed : public Ref {
public:
    // Returns an autoreleased object.
    static Boxed* create(T value) { return createAutoreleased(new (std::nothrow) Boxed(value)); }
    T getValue() const { return value_; }
    void setValue(T value) { value_ = value; }

private:
    explicit Boxed(T value) : value_(value) {}
    T value_;
};

using Integer = Boxed<int>;
using Float = Boxed<float>;
using Double = Boxed<double>;
using Bool = Boxed<bool>;

}  // namespace orv
