#pragma once

// ScoreLimit: the most points one game of a level can score under the game's rules.

#include <cstdint>

#include "content/Content.h"

namespace gameserver {

// Invariant: the limit is an upper bound of every game the client can play,
// never a guess at a typical one; where the rules leave room, it takes the
// larger side. A reported score above it cannot come from a real game.
class ScoreLimit {
public:
    // Every deal, the two fixed tutorial deals too, lays 5 + 6 + 8 + 10 + 11
    // + 13 + 14 cards on the seven bundles and 41 in the stock.
    static constexpr int kTableCards = 67;
    static constexpr int kDealtStock = 41;

    // The points of the best possible collect number `collects` of a game
    // (1-based): every collect fast, in one unbroken combo, a multiplier won
    // at every step that can win one.
    static std::int64_t bestCollect(int collects);

    // The most a game of `level` can score for a player whose stored win
    // streak is `winStreak` before the game.
    static std::int64_t most(const Content& content, const LevelDef& level, int winStreak);
};

}  // namespace gameserver
