/*
 * Supplies the real Clock from system_clock, cut to whole seconds; it can jump when the system
 * time is set.
 */
#include "util/Clock.h"

#include <chrono>

namespace gameserver {

Clock systemClock() {
    return [] {
        return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count());
    };
}

}  // namespace gameserver
