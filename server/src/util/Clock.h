#pragma once

// Clock: the seam the server reads wall time through.

#include <cstdint>
#include <functional>

namespace gameserver {

// Wall time in whole seconds since 1970. The server reads time only through
// this seam so that tests can step it (energy refill, sign-in days, cool-downs).
using Clock = std::function<std::int64_t()>;

Clock systemClock();

}  // namespace gameserver
