#pragma once

// ResultHandler: command 200, the result of a game.

#include "game/CommandContext.h"

namespace gameserver {

// Command 200: the result of a game, accepted once per task; applies score,
// coins, stars, collected treasures, unlocks, win streak and energy.
class ResultHandler : public CommandHandler {
public:
    void handle(CommandContext& context) override;
};

}  // namespace gameserver
