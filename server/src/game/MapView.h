#pragma once

// MapView: the login reply's map of chapters, levels and what the player has won.

#include <json/json.h>

#include <vector>

#include "content/Content.h"
#include "storage/Records.h"

namespace gameserver {

// The "MapArray" of the login reply: the chapters with their levels, each
// level's footprints and mission treasures, and what the player has opened,
// collected and won.
class MapView {
public:
    static Json::Value mapArray(const Content& content, const PlayerRecord& player,
                                const std::vector<TreasureProgress>& progress);
    // "1-0-1" from a star bit set.
    static std::string starsText(int stars);
};

}  // namespace gameserver
