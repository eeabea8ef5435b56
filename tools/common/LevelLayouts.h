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

// The engine's services for a table tool's lifetime, with the game's
// resources on the search paths (the card factory reads the key table
// through them). Stopping drains the autorelease pool, which holds every
// deal's card texts until then.
class GameResourcesScope {
public:
    explicit GameResourcesScope(const std::string& resources) {
        orv::EngineServices::Options options;
        options.searchPaths = {resources};
        orv::EngineServices::start(options);
    }
    ~GameResourcesScope() { orv::EngineServices::shutdown(); }
    GameResourcesScope(const GameResourcesScope&) = delete;
    GameResourcesScope& operator=(const GameResourcesScope&) = delete;
};

}  // namespace tools
