// orvane-levels [--deals N] [--threads N] [--out DIR] [--reaction SECONDS]
//               [--worse SHARE]
// For every level of the server's content: deals N tables (1,000 by
// default, spread over the level's task treasures) with the game's own
// factory, solves each exactly and plays each with the modelled player
// under the level's time limit; prints a table per level, writes
// DIR/levels.csv and DIR/levels.svg and flags the levels whose win rate is
// out of line with their neighbours. Solving and playing run on every core.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "LevelLayouts.h"
#include "LevelReport.h"
#include "Solver/DealtTable.h"
#include "Solver/ModelPlayer.h"
#include "Solver/TableSolver.h"
#include "ToolOptions.h"
#include "orv/base/Log.h"

namespace {

// One table to solve and play. The row is the level's index in main's lists, not its number, and
// the treasure points into the content, which must outlive the deal.
struct Deal {
    std::size_t row = 0;
    const gameserver::TreasureDef* treasure = nullptr;
    DealtTable table;
    std::uint32_t seed = 0;
};

// What a worker found for the deal at the same index; the two vectors run in parallel.
struct Outcome {
    TableSolver::Result solved;
    // The time to decide won or lost, without the search for fewer moves.
    double solveMs = 0;
    ModelPlayer::Game game;
    int stars = 0;
};

// Each worker takes the next deal until none is left; a deal's outcome
// depends only on the deal and its seed, not on the worker.
void solveAndPlay(const std::vector<Deal>& deals, std::vector<Outcome>& outcomes,
                  const std::vector<int>& playSeconds, const ModelPlayer::Habits& habits,
                  std::atomic<std::size_t>& next) {
    // Each worker has its own solver and player, so the threads share only the counter, the
    // read-only inputs and the outcomes.
    TableSolver solver;
    ModelPlayer player;
    // The atomic increment hands each index to exactly one worker, which then writes only that
    // slot, so the outcomes need no lock. The counter ends above the number of deals, as each
    // worker takes one index too many before it stops.
    for (std::size_t n = next++; n < deals.size(); n = next++) {
        const Deal& deal = deals[n];
        Outcome& outcome = outcomes[n];
        const auto start = std::chrono::steady_clock::now();
        // Only this first call is timed.
        const TableSolver::Result decided =
            solver.solve(deal.table, TableSolver::kDefaultNodeBudget, 0);
        outcome.solveMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        // Won deals are solved a second time, untimed, to get the move count; lost and undecided
        // ones keep the first answer.
        outcome.solved =
            decided.outcome == TableSolver::Outcome::Won ? solver.solve(deal.table) : decided;
        outcome.game = player.play(deal.table, playSeconds[deal.row], habits, deal.seed);
        outcome.stars = ModelPlayer::stars(outcome.game, deal.treasure->conditions);
    }
}

// Gathers one level's figures by scanning all deals and keeping those with the given row. It reads
// outcomes by the deal's index, so neither vector may be reordered or filtered on its own.
levelreport::LevelRow summarise(const gameserver::LevelDef& level, const std::vector<Deal>& deals,
                                const std::vector<Outcome>& outcomes, std::size_t row) {
    levelreport::LevelRow summary;
    summary.level = level.number;
    summary.chapter = level.chapter;
    summary.playSeconds = level.playTime;
    std::vector<double> times;
    double fewest = 0, score = 0, stars = 0;
    for (std::size_t n = 0; n < deals.size(); ++n) {
        if (deals[n].row != row)
            continue;
        const Outcome& outcome = outcomes[n];
        ++summary.deals;
        times.push_back(outcome.solveMs);
        switch (outcome.solved.outcome) {
            case TableSolver::Outcome::Won:
                ++summary.winnable;
                // Only won deals have a move count to add, which is why the mean below divides by
                // winnable and not by deals.
                fewest += outcome.solved.moves;
                break;
            case TableSolver::Outcome::Lost:
                ++summary.lost;
                break;
            case TableSolver::Outcome::Unknown:
                ++summary.unknown;
                break;
        }
        summary.modelWins += outcome.game.won;
        score += outcome.game.score;
        stars += outcome.stars;
        summary.threeStars += outcome.stars == 3;
    }
    // Without deals there is no last time to read and nothing to divide by, so the figures stay at
    // zero.
    if (summary.deals == 0)
        return summary;
    std::sort(times.begin(), times.end());
    // For an even count this is the upper of the two middle times, not their average: index 500 of
    // 1,000.
    summary.medianSolveMs = times[times.size() / 2];
    summary.maxSolveMs = times.back();
    summary.meanFewestMoves = summary.winnable ? fewest / summary.winnable : 0;
    summary.meanScore = score / summary.deals;
    summary.meanStars = stars / summary.deals;
    return summary;
}

void printSolveFigures(const std::vector<Outcome>& outcomes) {
    std::vector<double> times;
    std::size_t fewestProved = 0, won = 0;
    for (const Outcome& outcome : outcomes) {
        times.push_back(outcome.solveMs);
        won += outcome.solved.outcome == TableSolver::Outcome::Won;
        fewestProved += outcome.solved.fewest;
    }
    if (times.empty())
        return;
    std::sort(times.begin(), times.end());
    // Picks an actual measurement, rounding the position down: of 1,000 times, 0.5 reads index 499
    // and 0.99 reads index 989. The times must be sorted and not empty.
    auto at = [&](double share) {
        return times[static_cast<std::size_t>(share * static_cast<double>(times.size() - 1))];
    };
    std::printf(
        "solver over %zu deals: decided in median %.3f ms, p99 %.3f ms, worst %.3f ms; "
        "%zu won, fewest moves proved for %zu\n",
        times.size(), at(0.5), at(0.99), times.back(), won, fewestProved);
}

}  // namespace

// Deals all tables on this thread, has the workers solve and play them, then summarises, flags,
// prints and writes the files. Refused options exit with 2, an output that cannot be written with
// 1.
int main(int argc, char** argv) {
    std::string dealsText = "1000", threadsText, out = "level-report", reaction = "1.0",
                worse = "0.1", error;
    if (!tools::readOptions(argc, argv,
                            {{"--deals", &dealsText},
                             {"--threads", &threadsText},
                             {"--out", &out},
                             {"--reaction", &reaction},
                             {"--worse", &worse}},
                            &error)) {
        std::fprintf(stderr, "orvane-levels: %s\n", error.c_str());
        return 2;
    }
    orv::setLogLevel(orv::LogLevel::Error);
    // Kept in a named variable so that the services last until main ends; dealing depends on them.
    const orv::EngineServicesScope services(tools::gameResources(ORV_RESOURCES_DIR));
    const auto content = gameserver::Content::load(ORVANE_SERVER_CONTENT_DIR);
    const int perLevel = std::max(1, std::stoi(dealsText));
    ModelPlayer::Habits habits;
    habits.reactionSeconds = std::stod(reaction);
    habits.worseMoveChance = std::stod(worse);

    // Dealing uses the factory and its generator: one thread, fixed seeds.
    std::vector<const gameserver::LevelDef*> levels;
    std::vector<int> playSeconds;
    std::vector<Deal> deals;
    for (const gameserver::LevelDef& level : content->levels()) {
        if (level.number < 1 || level.treasures.empty())
            continue;
        // The row is the index that levels and playSeconds are about to get, so the two must grow
        // together. Skipped levels use up no row.
        const std::size_t row = levels.size();
        levels.push_back(&level);
        playSeconds.push_back(level.playTime);
        for (int n = 0; n < perLevel; ++n) {
            Deal deal;
            deal.row = row;
            // The treasures take turns: with three of them, 1,000 deals split into 334, 333 and
            // 333.
            deal.treasure = &level.treasures[static_cast<std::size_t>(n) % level.treasures.size()];
            // Level 1 starts at seed 100003 and level 2 at 200006, so levels share no seeds as
            // long as each has at most 100,003 deals. The same seed also drives the modelled
            // player.
            deal.seed = static_cast<std::uint32_t>(level.number * 100003 + n);
            deal.table = dealLevelTable(level.number, deal.treasure->tag, deal.seed);
            deals.push_back(std::move(deal));
        }
    }

    // hardware_concurrency may return 0 when the number of cores is unknown, so at least one
    // worker is ensured.
    const unsigned threads = threadsText.empty()
                                 ? std::max(1u, std::thread::hardware_concurrency())
                                 : static_cast<unsigned>(std::max(1, std::stoi(threadsText)));
    // Sized in full before any worker starts, because the workers write through references into it
    // and it must not reallocate.
    std::vector<Outcome> outcomes(deals.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        // std::thread copies its arguments unless they are wrapped; the wrappers make all workers
        // share one counter and one result vector. These locals must therefore stay alive until
        // the joins below.
        workers.emplace_back(solveAndPlay, std::cref(deals), std::ref(outcomes),
                             std::cref(playSeconds), std::cref(habits), std::ref(next));
    }
    for (std::thread& worker : workers)
        worker.join();

    std::vector<levelreport::LevelRow> rows;
    for (std::size_t row = 0; row < levels.size(); ++row)
        rows.push_back(summarise(*levels[row], deals, outcomes, row));
    // Needs the rows of all levels at once, and has to come before the table and files that show
    // the flags.
    levelreport::flagOutliers(rows);
    levelreport::printTable(rows, stdout);
    printSolveFigures(outcomes);

    // Also creates missing parent folders and accepts one that exists; the writers themselves only
    // open files.
    std::filesystem::create_directories(out);
    const std::string csv = out + "/levels.csv", svg = out + "/levels.svg";
    if (!levelreport::writeCsv(rows, csv) || !levelreport::writeSvg(rows, svg)) {
        std::fprintf(stderr, "orvane-levels: cannot write into %s\n", out.c_str());
        return 1;
    }
    std::printf("wrote %s and %s (%u threads)\n", csv.c_str(), svg.c_str(), threads);
    return 0;
}
