/*
 * Judges the rows of the level report and writes them out as a text table, a CSV file and an SVG
 * chart. flagOutliers has to run before the three writers, because it fills neighbourRate and
 * flagged, which they read but do not compute. It treats the order of the rows as the order of the
 * levels, so the rows must come in that order.
 */
#include "LevelReport.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace levelreport {

namespace {

// Takes its argument by value because it sorts it. An even count averages the two middle values:
// 0.2, 0.4, 0.5 and 0.9 give 0.45.
double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

// Works in two passes: the limit depends on the gaps of all rows, so no row can be flagged until
// every gap is known.
void flagOutliers(std::vector<LevelRow>& rows, double floor) {
    constexpr int kNeighbours = 4;
    const int count = static_cast<int>(rows.size());
    std::vector<double> gaps;
    for (int n = 0; n < count; ++n) {
        // The nearest levels, two on either side where there are, more on
        // one side at the ends.
        const int first = std::max(0, std::min(n - kNeighbours / 2, count - 1 - kNeighbours));
        // With ten rows, row 0 is compared with 1 to 4, row 5 with 3, 4, 6 and 7, and row 9 with 5
        // to 8. The window spans five rows and the row itself is left out; with fewer than five
        // rows, all the others are used.
        std::vector<double> neighbours;
        for (int k = first; k < count && static_cast<int>(neighbours.size()) < kNeighbours; ++k) {
            if (k != n)
                neighbours.push_back(rows[k].winRate());
        }
        // A lone row has no neighbours and is compared with itself, so its gap is 0 and it is not
        // flagged.
        rows[n].neighbourRate = neighbours.empty() ? rows[n].winRate() : median(neighbours);
        gaps.push_back(std::fabs(rows[n].winRate() - rows[n].neighbourRate));
    }
    // With a typical gap of 0.02 the threefold value is 0.06 and the default floor of 0.08
    // decides; with 0.04 the limit is 0.12. The floor keeps very even levels from being flagged
    // for tiny differences.
    const double limit = std::max(floor, 3 * median(gaps));
    for (LevelRow& row : rows)
        row.flagged = std::fabs(row.winRate() - row.neighbourRate) > limit;
}

// The percent columns print their number one character narrower than the heading, because the
// percent sign takes the last place. Change both formats together.
void printTable(const std::vector<LevelRow>& rows, std::FILE* out) {
    std::fprintf(out, "%5s %3s %4s %6s %9s %5s %8s %9s %8s %6s %6s %10s  %s\n", "level", "ch",
                 "time", "deals", "winnable", "undec", "solve_ms", "fewest_mv", "model_win",
                 "score", "stars", "neighbours", "");
    for (const LevelRow& row : rows) {
        std::fprintf(
            out, "%5d %3d %4d %6d %8.1f%% %5d %8.3f %9.1f %7.1f%% %6.0f %6.2f %9.1f%%  %s\n",
            row.level, row.chapter, row.playSeconds, row.deals, 100 * row.winnableShare(),
            row.unknown, row.medianSolveMs, row.meanFewestMoves, 100 * row.winRate(), row.meanScore,
            row.meanStars, 100 * row.neighbourRate, row.flagged ? "<- out of line" : "");
    }
}

// The values must follow the order of the header's names. Shares are written as fractions from 0
// to 1, not as the percentages of the text table.
bool writeCsv(const std::vector<LevelRow>& rows, const std::string& path) {
    std::ofstream out(path);
    out << "level,chapter,play_seconds,deals,winnable,lost,unknown,winnable_share,"
           "median_solve_ms,max_solve_ms,mean_fewest_moves,model_wins,model_win_rate,"
           "mean_score,mean_stars,three_stars,neighbour_win_rate,flagged\n";
    for (const LevelRow& row : rows) {
        out << row.level << ',' << row.chapter << ',' << row.playSeconds << ',' << row.deals << ','
            << row.winnable << ',' << row.lost << ',' << row.unknown << ',' << row.winnableShare()
            << ',' << row.medianSolveMs << ',' << row.maxSolveMs << ',' << row.meanFewestMoves
            << ',' << row.modelWins << ',' << row.winRate() << ',' << row.meanScore << ','
            << row.meanStars << ',' << row.threeStars << ',' << row.neighbourRate << ','
            << (row.flagged ? 1 : 0) << '\n';
    }
    // A stream that failed to open or write stays failed, so this one test also covers the opening
    // above.
    return static_cast<bool>(out);
}

// SVG paints later elements over earlier ones, so the order here is grid, bars, line, then dots.
bool writeSvg(const std::vector<LevelRow>& rows, const std::string& path) {
    constexpr double kWidth = 900, kHeight = 360, kLeft = 50, kRight = 20, kTop = 30, kBottom = 50;
    const double plotWidth = kWidth - kLeft - kRight, plotHeight = kHeight - kTop - kBottom;
    // With 50 rows each slot is 830 / 50 = 16.6 units wide; without rows the division is avoided.
    const double step = rows.empty() ? 0 : plotWidth / static_cast<double>(rows.size());
    auto x = [&](std::size_t n) { return kLeft + step * (static_cast<double>(n) + 0.5); };
    // SVG's y axis points down, so the share is turned over: 1 maps to 30, 0.5 to 170 and 0 to
    // 310.
    auto y = [&](double share) { return kTop + plotHeight * (1 - share); };
    std::ofstream out(path);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\""
        << kHeight << "\" font-family=\"sans-serif\" font-size=\"11\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << kLeft
        << "\" y=\"18\" font-size=\"13\">Winnable deals (bars) and the "
           "model player's win rate (line) per level; red: out of line with its "
           "neighbours</text>\n";
    for (int tick = 0; tick <= 4; ++tick) {
        const double share = tick / 4.0;
        out << "<line x1=\"" << kLeft << "\" x2=\"" << kWidth - kRight << "\" y1=\"" << y(share)
            << "\" y2=\"" << y(share) << "\" stroke=\"#ddd\"/>\n"
            << "<text x=\"" << kLeft - 6 << "\" y=\"" << y(share) + 4 << "\" text-anchor=\"end\">"
            << tick * 25 << "%</text>\n";
    }
    // The line's points are collected while the bars are drawn and written afterwards, so that no
    // bar covers the line.
    std::string line;
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const LevelRow& row = rows[n];
        out << "<rect x=\"" << x(n) - step * 0.35 << "\" y=\"" << y(row.winnableShare())
            << "\" width=\"" << step * 0.7 << "\" height=\"" << plotHeight * row.winnableShare()
            << "\" fill=\"#c9d9ee\"/>\n";
        line += (n ? " " : "") + std::to_string(x(n)) + "," + std::to_string(y(row.winRate()));
        // Only the first row and levels divisible by five get a label, which keeps the numbers
        // from running together.
        if (row.level % 5 == 0 || n == 0)
            out << "<text x=\"" << x(n) << "\" y=\"" << kHeight - kBottom + 16
                << "\" text-anchor=\"middle\">" << row.level << "</text>\n";
    }
    out << "<polyline points=\"" << line << "\" fill=\"none\" stroke=\"#1f5fa8\" "
        << "stroke-width=\"2\"/>\n";
    for (std::size_t n = 0; n < rows.size(); ++n) {
        out << "<circle cx=\"" << x(n) << "\" cy=\"" << y(rows[n].winRate()) << "\" r=\""
            << (rows[n].flagged ? 5 : 2.5) << "\" fill=\""
            << (rows[n].flagged ? "#d62728" : "#1f5fa8") << "\"/>\n";
    }
    out << "<text x=\"" << kLeft + plotWidth / 2 << "\" y=\"" << kHeight - 12
        << "\" text-anchor=\"middle\">level</text>\n</svg>\n";
    return static_cast<bool>(out);
}

}  // namespace levelreport
