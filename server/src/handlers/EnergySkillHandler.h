#pragma once

// EnergySkillHandler: command 510, the genie's energy skill.

#include "game/CommandContext.h"

namespace gameserver {

// Command 510: the genie's energy skill, with its cool-down.
class EnergySkillHandler : public CommandHandler {
public:
    bool changesRecord() const override { return true; }
    void handle(CommandContext& context) override;
};

}  // namespace gameserver
