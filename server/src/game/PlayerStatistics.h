#pragma once

// PlayerStatistics: games played and won, best score and combo, win streaks, per level and overall.

#include <json/json.h>

#include <cstdint>

#include "game/CommandContext.h"
#include "storage/Records.h"

namespace gameserver {

// What one accepted level result adds to the statistics.
struct FinishedGame {
    int level = 0;
    bool won = false;
    std::int64_t score = 0;
    int combo = 0;
};

// Invariant: every accepted result is counted once, in its level's row and
// overall, in the transaction that accepts it. A repeated result never
// reaches the result's handler (it is answered with the kept reply), so
// counting there counts each game once.
class PlayerStatistics {
public:
    // Counts `game` into the player's record (saved by the caller with the
    // rest of the record) and into its level's row, and puts the level's
    // new figures in the reply ("LevelStatistics"). Reads the win streak
    // the result has already set.
    static void count(CommandContext& context, const FinishedGame& game);

    // The wire forms, every figure a text as in the rest of the protocol:
    // the user record's "PlayerStatistics" and the "LevelStatistics" of the
    // level scores' reply and of the result's.
    static Json::Value overall(const PlayerRecord& player);
    static Json::Value ofLevel(const LevelStatistics& statistics);
};

}  // namespace gameserver
