#pragma once

// PlayerView: the "userBaseInfo" dictionary every reply gives the game's user record.

#include <json/json.h>

#include <string>

#include "game/CommandContext.h"

namespace gameserver {

// The "userBaseInfo" dictionary the game rebuilds its user record from.
// Every receiver replaces the whole record with it, so every copy carries
// the token and the server URL again.
class PlayerView {
public:
    struct Unlocks {
        int level = -1;
        int chapter = -1;
    };

    static Json::Value userBaseInfo(const CommandContext& context, const PlayerRecord& player,
                                    const std::string& token, Unlocks unlocks);
    // The same for the player and token of the current request.
    static Json::Value userBaseInfo(const CommandContext& context, Unlocks unlocks);
    static Json::Value userBaseInfo(const CommandContext& context);
    static int titleTag(const PlayerRecord& player, const ContentRules& rules);
    // Minutes left before the energy skill may be used again, rounded up.
    static int skillCooldownMinutes(const PlayerRecord& player, std::int64_t now);
};

}  // namespace gameserver
