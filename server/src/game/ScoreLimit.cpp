#include "game/ScoreLimit.h"

#include <algorithm>

namespace gameserver {

namespace {

// The game's scoring figures.
constexpr int kTopMultiplier = 9;
constexpr int kFirstCollectPerMultiplier = 60;
constexpr int kComboPerMultiplier = 30;
constexpr int kFastBonus = 100;
constexpr int kPointsPerSecondLeft = 1200;
constexpr int kPointsPerStockCardPerMultiplier = 300;
constexpr int kPointsPerStreakWin = 1000;
// A completed time line adds 20 seconds; a game draws at most four lines.
constexpr int kLineSeconds = 20;
constexpr int kMostLines = 4;
// The stock's count-up scores a whole row of unlocked slots per step, the
// last step too, so it may count up to three cards the stock no longer has.
constexpr int kSlots = 3;
// Wins whose result never reached the server (lost, or refused as a stale
// game) still count in the game's own streak until its next record reply.
constexpr int kUnreportedWins = 100;
// The prop kinds that give time and stock cards, and the extra-prop types
// that give seconds and cards.
constexpr int kTimeProp = 0;
constexpr int kExtraCardsProp = 3;
constexpr int kExtraTime = 0;
constexpr int kExtraCards = 1;

bool multiplierCanRise(int combo) {
    return combo % 10 == 0 || combo % 4 == 0;
}

// The largest parameter the prop of `kind` reaches at any level.
int topParam(const Content& content, int kind) {
    const GoodsDef* prop = content.propItem(kind);
    if (!prop || prop->param1.empty()) {
        return 0;
    }
    return std::max(0, *std::max_element(prop->param1.begin(), prop->param1.end()));
}

// Every extra prop of `type` taken, though a game offers them once.
int allExtraProps(const Content& content, int type) {
    int total = 0;
    for (const AdditionalPropDef& prop : content.additionalProps()) {
        if (prop.type == type) {
            total += std::max(prop.contentCount, 0);
        }
    }
    return total;
}

}  // namespace

std::int64_t ScoreLimit::bestCollect(int collects) {
    std::int64_t previous = 0;
    int multiplier = 1;
    for (int combo = 1; combo <= collects; ++combo) {
        bool rises = multiplierCanRise(combo);
        if (rises) {
            multiplier = std::min(multiplier + 1, kTopMultiplier);
        }
        std::int64_t base = previous != 0 ? previous : kFirstCollectPerMultiplier * multiplier;
        std::int64_t points = base + kComboPerMultiplier * multiplier + kFastBonus;
        if (rises) {
            // The carried base is rescaled to the raised multiplier (a rise
            // at the top still counts as one).
            points += base / std::max(multiplier - 1, 1);
        }
        previous = points;
    }
    return previous;
}

std::int64_t ScoreLimit::most(const Content& content, const LevelDef& level, int winStreak) {
    // Collects: each table card is scored once (collected or blasted by a
    // prop), none more than the best collect of a whole table.
    std::int64_t collects = std::int64_t{kTableCards} * bestCollect(kTableCards);
    // Time left at a victory: the level's time, the time prop at its top
    // level, every time line and every extra-time offer, none spent.
    std::int64_t seconds = std::int64_t{std::max(level.playTime, 0)} +
                           topParam(content, kTimeProp) + kLineSeconds * kMostLines +
                           allExtraProps(content, kExtraTime);
    std::int64_t timeBonus = seconds * kPointsPerSecondLeft;
    // Stock left at a victory: the dealt stock, the extra-cards prop at its
    // top level and every extra-cards offer, none flopped, at the top
    // multiplier.
    std::int64_t stock = kDealtStock + topParam(content, kExtraCardsProp) +
                         allExtraProps(content, kExtraCards) + kSlots;
    std::int64_t stockBonus = stock * kPointsPerStockCardPerMultiplier * kTopMultiplier;
    // The victory adds 1000 a win of the streak, this win included.
    std::int64_t streakBonus =
        (std::int64_t{std::max(winStreak, 0)} + 1 + kUnreportedWins) * kPointsPerStreakWin;
    return collects + timeBonus + stockBonus + streakBonus;
}

}  // namespace gameserver
