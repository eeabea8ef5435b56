#pragma once

// The level report's rows, the rule that flags a level whose model win rate
// is out of line with its neighbours, and the report's three forms: a text
// table, a CSV file and an SVG chart.

#include <cstdio>
#include <string>
#include <vector>

namespace levelreport {

struct LevelRow {
    int level = 0;
    int chapter = 0;
    int playSeconds = 0;
    int deals = 0;
    // The solver's answers over the deals.
    int winnable = 0;
    int lost = 0;
    int unknown = 0;
    double medianSolveMs = 0;
    double maxSolveMs = 0;
    double meanFewestMoves = 0;
    // The modelled player's games on the same deals.
    int modelWins = 0;
    double meanScore = 0;
    double meanStars = 0;
    int threeStars = 0;
    // Filled by flagOutliers: the neighbours' median win rate, and whether
    // this level's rate is out of line with it.
    double neighbourRate = 0;
    bool flagged = false;

    double winnableShare() const { return deals ? static_cast<double>(winnable) / deals : 0; }
    double winRate() const { return deals ? static_cast<double>(modelWins) / deals : 0; }
};

// Each level's win rate against the median of its four nearest levels (two
// on either side, more on one side at the ends); a level is flagged when it
// differs from that by more than three times the typical difference (the
// median of all of them) and by at least `floor`.
void flagOutliers(std::vector<LevelRow>& rows, double floor = 0.08);

void printTable(const std::vector<LevelRow>& rows, std::FILE* out);
bool writeCsv(const std::vector<LevelRow>& rows, const std::string& path);
// Bars for the winnable share, a line for the model's win rate, flagged
// levels marked.
bool writeSvg(const std::vector<LevelRow>& rows, const std::string& path);

}  // namespace levelreport
