#pragma once

#include "game/CommandContext.h"

namespace gameserver {

class LevelRankingHandler : public CommandHandler {
public:
    void handle(CommandContext& context) override;
};

}  // namespace gameserver
