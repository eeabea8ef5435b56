// orvane-planner-states --out FILE [--states N] [--deals N]
// Deals every level's layout (each level with each task treasure) with the
// game's factory, plays the deals and writes every position the genie's
// planner would see, packed (Solver/PlannerStateSet.h).
#include <cstdio>
#include <fstream>
#include <string>

#include "LevelLayouts.h"
#include "Solver/DealtTable.h"
#include "Solver/PlannerStateSet.h"
#include "ToolOptions.h"
#include "orv/base/Log.h"

int main(int argc, char** argv) {
    std::string out;
    std::string states = "100000";
    std::string deals = "10";
    std::string error;
    if (!tools::readOptions(
            argc, argv, {{"--out", &out}, {"--states", &states}, {"--deals", &deals}}, &error) ||
        out.empty()) {
        std::fprintf(stderr, "orvane-planner-states: %s\n",
                     error.empty() ? "usage: --out FILE [--states N] [--deals N]" : error.c_str());
        return 2;
    }
    orv::setLogLevel(orv::LogLevel::Error);
    const orv::EngineServicesScope services(tools::gameResources(ORV_RESOURCES_DIR));
    const auto content = gameserver::Content::load(ORVANE_SERVER_CONTENT_DIR);
    std::vector<DealtTable> tables;
    long seed = 1;
    for (const tools::LevelLayout& layout : tools::levelLayouts(*content)) {
        for (int n = 0; n < std::stoi(deals); ++n, ++seed) {
            DealtTable table = dealLevelTable(layout.level->number, layout.treasure->tag, seed);
            // Every third game with the consecutive-cards prop.
            if (n % 3 == 0)
                plannerstates::addConsecutivePair(table, static_cast<unsigned>(seed));
            tables.push_back(std::move(table));
        }
    }
    const auto recorded =
        plannerstates::recordStates(tables, static_cast<std::size_t>(std::stoul(states)), 22);
    std::ofstream file(out, std::ios::binary);
    const std::string packed = plannerstates::pack(recorded);
    file.write(packed.data(), static_cast<std::streamsize>(packed.size()));
    if (!file) {
        std::fprintf(stderr, "orvane-planner-states: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%zu states from %zu deals, %zu bytes\n", recorded.size(), tables.size(),
                packed.size());
    return 0;
}
