#pragma once

// OfflineLoginsHandler: command 2016, the logins made without network.

#include "game/CommandContext.h"

namespace gameserver {

// Command 2016: logins a device made without network.
class OfflineLoginsHandler : public CommandHandler {
public:
    bool needsPlayer() const override { return false; }
    void handle(CommandContext& context) override;
};

}  // namespace gameserver
