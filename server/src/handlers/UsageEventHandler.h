#pragma once

#include "game/CommandContext.h"

namespace gameserver {

class UsageEventHandler : public CommandHandler {
public:
    bool needsPlayer() const override { return false; }
    void handle(CommandContext& context) override;
};

}  // namespace gameserver
