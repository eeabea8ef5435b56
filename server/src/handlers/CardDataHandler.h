#pragma once

// CardDataHandler: command 100, a level's card data and its task.

#include "game/CommandContext.h"

namespace gameserver {

// Command 100: the data of one level for a game, and the task (game id and
// transaction id) its result must answer.
class CardDataHandler : public CommandHandler {
public:
    void handle(CommandContext& context) override;
};

}  // namespace gameserver
