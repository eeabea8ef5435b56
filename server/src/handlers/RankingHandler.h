#pragma once

// RankingHandler: command 410, the coin rankings.

#include "game/CommandContext.h"

namespace gameserver {

// Command 410: the coin ranking of all players and of the player's friends.
class RankingHandler : public CommandHandler {
public:
    bool readsOnly() const override { return true; }
    void handle(CommandContext& context) override;
};

}  // namespace gameserver
