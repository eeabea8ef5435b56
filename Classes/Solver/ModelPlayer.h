#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "GameScene/GameObject/AutomatorPlanner.h"
#include "Solver/TableRules.h"

// A modelled player for the level report: it plays a dealt table against
// the level's clock, taking a reaction time for every move and now and then
// a worse move than the one it sees, and scores as the game does.
// - Its good move is the first of the genie's longest line (a tap on that
//   bundle; the flop picks the slot as for any tap), a flop when no card
//   fits; a worse move is another card that fits or an early flop.
// - The clock: the level's seconds, 20 more for each time-bonus line
//   completed (depths 0, 3, 6 and 9 of every bundle), a flop refused for
//   0.5 s after the last, a card not taken before its flip (0.35 s) ends.
// - The score: every collect as the score panel counts it (combo, speed
//   bonus, slow penalty, multipliers), the combo broken by a flop, and at a
//   victory 1200 a second left and 300 times the multiplier a stock card.
// Invariant: a player is used by one thread; its own planner and generator
// make a game depend only on the table and the seed.
class ModelPlayer {
public:
    struct Habits {
        double reactionSeconds = 1.0;  // mean; each move takes 0.6 to 1.4 times it
        double worseMoveChance = 0.1;
        int lookahead = 8;
    };

    struct Game {
        bool won = false;
        bool outOfTime = false;
        int score = 0;
        int maxCombo = 0;
        int secondsLeft = 0;
    };

    Game play(const DealtTable& table, int playSeconds, const Habits& habits, std::uint32_t seed);

    // Stars of a game for a treasure's conditions (score, seconds left,
    // combo): only a victory earns them.
    static int stars(const Game& game, const std::array<int, 3>& conditions);

    // The score panel's count of collects: the previous collect's points (or
    // 60 a fresh combo) plus 30, both times the multiplier, 100 more within
    // half a second, a penalty in growing steps after more than two seconds.
    struct Score {
        int points = 0;
        int previous = 0;
        int combo = 0;
        int maxCombo = 0;
        int multiplier = 1;
        double sinceCollect = 0;

        // One collect `sinceCollect` seconds after the last; returns its points.
        int collect(bool multiplierGained);
        void breakCombo();
    };

private:
    int chooseTap(const TableRules& rules, const TablePosition& position, bool worse);
    void scoreCollect(Score& score);

    AutomatorPlanner planner_;
    std::mt19937 rng_;
    int lookahead_ = 8;
};
