#pragma once

// The levels of the server's content as the tools deal them: each map level
// with each of its task treasures (the treasure decides the extra jokers).

#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "orv/services/FileUtils.h"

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

// The card factory reads the key table through the search paths.
inline void useGameResources(const std::string& resources) {
    orv::FileUtils::getInstance()->setSearchPaths({resources});
}

}  // namespace tools
