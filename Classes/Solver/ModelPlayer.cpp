/*
 * Simulates one game on a dealt table, move by move, against a clock that exists only as numbers.
 * Each turn of the loop in play picks a move with the planner's help, advances the time, applies
 * the move through TableRules and passes collects to Score. Score carries its state from one
 * collect to the next, so the elapsed seconds must be added to sinceCollect before a collect,
 * which uses them and resets them. All chance comes from one generator seeded at the start, so
 * adding or reordering draws changes the game a seed gives.
 */
#include "Solver/ModelPlayer.h"

#include <algorithm>
#include <vector>

namespace {

constexpr double kFlopCooling = 0.5;
constexpr double kFlipSeconds = 0.35;
constexpr double kKeyFollowUp = 0.1;
constexpr int kLineSeconds = 20;
constexpr int kLineDepths[] = {0, 3, 6, 9};
constexpr int kMaxMultiplier = 9;

// Every bundle has lost the card dealt at `depth` (or never had one).
bool lineCleared(const TableRules& rules, const TablePosition& position, int depth) {
    for (int j = 0; j < DealtTable::kBundleCount; ++j) {
        const int size = static_cast<int>(rules.table().bundles[j].size());
        // `taken` counts cards from the top, so the card at depth 3 is gone once 4 are taken. A
        // bundle of 3 cards has none there and does not hold the line up.
        if (depth < size && position.taken[j] <= depth)
            return false;
    }
    return true;
}

}  // namespace

ModelPlayer::Game ModelPlayer::play(const DealtTable& table, int playSeconds, const Habits& habits,
                                    std::uint32_t seed) {
    rng_.seed(seed);
    lookahead_ = habits.lookahead;
    std::uniform_real_distribution<double> unit(0, 1);
    const TableRules rules(table);
    TablePosition position = rules.start();
    Score score;
    Game game;
    double now = 0;
    double limit = playSeconds;
    double flopAllowedAt = 0;
    std::array<double, DealtTable::kBundleCount> flippedAt{};
    std::size_t line = 0;
    while (!rules.cleared(position)) {
        // A worse move is an early flop or another card, half and half.
        const bool worse = unit(rng_) < habits.worseMoveChance;
        const bool flopEarly = worse && rules.canFlop(position) && unit(rng_) < 0.5;
        const int bundle = chooseTap(rules, position, worse && !flopEarly);
        const bool flop = bundle < 0 || flopEarly;
        if (flop && !rules.canFlop(position))
            break;  // no card fits and the stock is empty
        double ready = now + habits.reactionSeconds * (0.6 + 0.8 * unit(rng_));
        // A move waits for the reaction and for its own lock, whichever ends later: the cooling
        // for a flop, the flip of that bundle for a tap.
        ready = std::max(ready, flop ? flopAllowedAt : flippedAt[bundle >= 0 ? bundle : 0]);
        score.sinceCollect += ready - now;
        now = ready;
        // Checked after the wait and before the move, so a move that would fall on the limit or
        // later is not made.
        if (now >= limit) {
            game.outOfTime = true;
            break;
        }
        if (flop) {
            rules.flop(position);
            flopAllowedAt = now + kFlopCooling;
            score.breakCombo();
        } else {
            // One tap can collect several cards. Each further one is scored 0.1 s after the last,
            // which is within the half second of the speed bonus.
            const int collected = rules.tap(position, bundle);
            scoreCollect(score);
            for (int follow = 1; follow < collected; ++follow) {
                score.sinceCollect += kKeyFollowUp;
                scoreCollect(score);
            }
            // With 3 cards collected the bundle is locked for 0.35 + 2 * 0.1 = 0.55 s; other
            // bundles can be tapped meanwhile.
            flippedAt[bundle] = now + kFlipSeconds + kKeyFollowUp * (collected - 1);
        }
        // Lines already cleared when they would be drawn are passed over.
        for (; line < std::size(kLineDepths) && lineCleared(rules, position, kLineDepths[line]);
             ++line) {
            // `line` only moves forward, so a line lengthens the limit once.
            limit += kLineSeconds;
        }
    }
    game.won = rules.cleared(position);
    game.maxCombo = score.maxCombo;
    game.secondsLeft = game.won ? static_cast<int>(limit - now) : 0;
    game.score = score.points;
    // For example, 30 seconds left, 2 stock cards and multiplier 3 add 36000 + 1800 points.
    if (game.won) {
        game.score += game.secondsLeft * 1200;
        game.score += rules.stockLeft(position) * 300 * score.multiplier;
    }
    return game;
}

int ModelPlayer::chooseTap(const TableRules& rules, const TablePosition& position, bool worse) {
    std::vector<int> taps;
    for (int j = 0; j < DealtTable::kBundleCount; ++j) {
        if (rules.canTap(position, j))
            taps.push_back(j);
    }
    if (taps.empty())
        return -1;
    const std::vector<AutomatorMove> line =
        planner_.plan(rules.plannerView(position), std::max(1, lookahead_));
    // The first card that fits stands in when the plan is empty or its first bundle cannot be
    // tapped.
    int best = taps.front();
    if (!line.empty() && rules.canTap(position, line.front().bundle))
        best = line.front().bundle;
    if (!worse || taps.size() < 2)
        return best;
    // `best` is in the list in both cases above, so the search finds it; at least one other card
    // remains to draw from.
    taps.erase(std::find(taps.begin(), taps.end(), best));
    return taps[rng_() % taps.size()];
}

// A multiplier on every tenth combo step and by a 5 % chance on other
// fourths.
void ModelPlayer::scoreCollect(Score& score) {
    const int combo = score.combo + 1;
    bool gained = combo % 10 == 0;
    if (!gained && combo % 4 == 0)
        gained = rng_() % 100 <= 4;
    score.collect(gained);
}

int ModelPlayer::Score::collect(bool multiplierGained) {
    maxCombo = std::max(maxCombo, ++combo);
    if (multiplierGained)
        multiplier = std::min(multiplier + 1, kMaxMultiplier);
    const int fast = sinceCollect <= 0.5 ? 100 : 0;
    const double over = sinceCollect > 1.0 ? sinceCollect - 1.0 : 0;
    // A fresh combo at multiplier 1 with no bonus or penalty earns 60 + 30 = 90, the next such
    // collect 90 + 30 = 120.
    const int base = previous != 0 ? previous : 60 * multiplier;
    int earned = base + 30 * multiplier + fast;
    // The carried points rescaled to the new multiplier.
    if (multiplierGained)
        earned += base / std::max(1, multiplier - 1);
    // The cast drops fractions: 1.9 s costs nothing, 2.9 s gives a penalty of 100.
    const int penalty = static_cast<int>(over) * 100;
    if (penalty > 0 && earned > 200) {
        const int steps = std::min(penalty, 500) / 100;
        // Earned 650 after 4.2 s makes 3 steps: 550, 350, then 50, which is below 200 and goes
        // back to 150.
        for (int i = 1; i <= steps; ++i) {
            earned -= 100 * i;
            // Never further than one unit below 200: the unit comes back.
            if (earned < 200) {
                earned += 100;
                break;
            }
        }
    }
    previous = earned;
    points += earned;
    sinceCollect = 0;
    return earned;
}

void ModelPlayer::Score::breakCombo() {
    combo = 0;
    // Zero makes the next collect start from 60 times the multiplier, which survives the break, as
    // does maxCombo.
    previous = 0;
    sinceCollect = 0;
}

int ModelPlayer::stars(const Game& game, const std::array<int, 3>& conditions) {
    if (!game.won)
        return 0;
    // Each comparison adds 0 or 1, and reaching a condition exactly is enough.
    return (game.score >= conditions[0]) + (game.secondsLeft >= conditions[1]) +
           (game.maxCombo >= conditions[2]);
}
