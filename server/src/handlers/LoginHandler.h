#pragma once

// LoginHandler: command 0, the login of a device.

#include "game/CommandContext.h"

namespace gameserver {

// Command 0: logs a device in, making its player on first contact, with a
// fresh token.
class LoginHandler : public CommandHandler {
public:
    bool needsPlayer() const override { return false; }
    void handle(CommandContext& context) override;
};

}  // namespace gameserver
