#pragma once

#include <cstdint>

#include "orv/base/Ref.h"
#include "orv/platform/Random.h"

// Small helpers the player-data records share.
namespace record_support {

// Stores `value` in `slot`: retains the new value and releases the old one.
// Storing the value already held changes nothing.
template <class T>
void replaceRetained(T*& slot, T* value) {
    if (value == slot)
        return;
    ORV_SAFE_RETAIN(value);
    ORV_SAFE_RELEASE(slot);
    slot = value;
}

// A number in [0, 1): a 31-bit random integer divided by 2 to the 31st,
// drawn from the play random source.
inline double randomFraction() {
    std::uint32_t bits = orv::random::arc4random() & 0x7fffffffu;
    return static_cast<double>(bits) / 2147483648.0;
}

}  // namespace record_support
