#pragma once

// Energy: the refill worked out from the stored anchor, and spending a point.

#include <cstdint>

#include "content/ContentTypes.h"
#include "storage/Records.h"

namespace gameserver {

// The energy refill, computed when a request arrives: one point per refill
// interval while energy is below the cap, counted from the player's anchor.
// Recomputing from the same stored values gives the same result, so a
// request that changes nothing else need not save the player.
class Energy {
public:
    static void refill(PlayerRecord& player, const ContentRules& rules, std::int64_t now);
    // Seconds until the next point; 0 at or above the cap.
    static int secondsToNextPoint(const PlayerRecord& player, const ContentRules& rules,
                                  std::int64_t now);
    // One point: regular energy first, then extra energy. False when both
    // are spent.
    static bool spendOne(PlayerRecord& player, const ContentRules& rules, std::int64_t now);
    // Regular energy up to the cap, the rest as extra energy.
    static void add(PlayerRecord& player, int points, const ContentRules& rules, std::int64_t now);
};

}  // namespace gameserver
