/*
 * Checks that flagOutliers marks levels whose win rate breaks from the levels around them, by
 * building report rows from lists of rates and comparing the numbers of the flagged levels.
 */
#include <gtest/gtest.h>

#include "LevelReport.h"

namespace {

std::vector<levelreport::LevelRow> rowsWithRates(const std::vector<double>& rates) {
    std::vector<levelreport::LevelRow> rows;
    for (std::size_t n = 0; n < rates.size(); ++n) {
        levelreport::LevelRow row;
        // Levels count from 1, so the fourth rate belongs to level 4, the one flagged in the "one
        // hard level" case.
        row.level = static_cast<int>(n) + 1;
        row.deals = 1000;
        row.modelWins = static_cast<int>(rates[n] * 1000);
        rows.push_back(row);
    }
    return rows;
}

TEST(LevelReport, FlagsOnlyLevelsOutOfLineWithTheirNeighbours) {
    struct Case {
        const char* name;
        std::vector<double> rates;
        std::vector<int> flagged;  // levels
    };
    // A slow decline or small noise must flag nothing. In the last case level 7 drops to 0.3
    // beside level 8 at 0.55, and the drop must not drag level 8 along.
    const Case cases[] = {
        {"a steady decline", {0.9, 0.88, 0.86, 0.83, 0.8, 0.78, 0.75, 0.72, 0.7}, {}},
        {"noise within a few points", {0.8, 0.82, 0.79, 0.81, 0.78, 0.8, 0.83, 0.79}, {}},
        {"one hard level", {0.8, 0.79, 0.78, 0.45, 0.77, 0.76, 0.75, 0.74}, {4}},
        {"one easy level at the end", {0.6, 0.59, 0.58, 0.57, 0.56, 0.55, 0.9}, {7}},
        {"a hard level next to the last flags only itself",
         {0.6, 0.59, 0.58, 0.57, 0.56, 0.55, 0.3, 0.55},
         {7}},
    };
    for (const Case& c : cases) {
        std::vector<levelreport::LevelRow> rows = rowsWithRates(c.rates);
        levelreport::flagOutliers(rows);
        std::vector<int> flagged;
        for (const levelreport::LevelRow& row : rows) {
            if (row.flagged)
                flagged.push_back(row.level);
        }
        EXPECT_EQ(flagged, c.flagged) << c.name;
    }
}

}  // namespace
