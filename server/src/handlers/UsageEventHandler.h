#pragma once

// UsageEventHandler: commands 2001 to 2015, the usage events.

#include "game/CommandContext.h"

namespace gameserver {

// Commands 2001 to 2015: usage events, counted per device and code.
class UsageEventHandler : public CommandHandler {
public:
    bool needsPlayer() const override { return false; }
    void handle(CommandContext& context) override;
};

}  // namespace gameserver
