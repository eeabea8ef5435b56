#pragma once

// LevelRankingHandler: command 400, the friends' scores on one level.

#include "game/CommandContext.h"

namespace gameserver {

// Command 400: the friends' best scores on one level's treasure.
class LevelRankingHandler : public CommandHandler {
public:
    bool readsOnly() const override { return true; }
    void handle(CommandContext& context) override;
};

}  // namespace gameserver
