#pragma once

// The levels of the server's content as the tools deal them: each map level
// with each of its task treasures (the treasure decides the extra jokers).

#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "orv/services/EngineServices.h"

namespace tools {

struct LevelLayout {
    const gameserver::LevelDef* level = nullptr;
    const gameserver::TreasureDef* treasure = nullptr;
};

// Every level and treasure of the content, in level order. Does not own
// the content, which must outlive the list.
inline std::vector<LevelLayout> levelLayouts(const gameserver::Content& content) {
    std::vector<LevelLayout> layouts;
    for (const gameserver::LevelDef& level : content.levels()) {
        if (level.number < 1)
            continue;
        for (const gameserver::TreasureDef& treasure : level.treasures)
            layouts.push_back({&level, &treasure});
    }
    return layouts;
}

// The engine services' options for a table tool, with the game's
// resources on the search paths (the card factory reads the key table
// through them).
inline orv::EngineServices::Options gameResources(const std::string& resources) {
    orv::EngineServices::Options options;
    options.searchPaths = {resources};
    return options;
}

}  // namespace tools
