#pragma once

#include "game/CommandContext.h"

namespace gameserver {

class EnergySkillHandler : public CommandHandler {
public:
    void handle(CommandContext& context) override;
};

}  // namespace gameserver
