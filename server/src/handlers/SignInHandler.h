#pragma once

// SignInHandler: command 600, the daily sign-in.

#include "game/CommandContext.h"

namespace gameserver {

// Command 600: today's daily sign-in.
class SignInHandler : public CommandHandler {
public:
    bool changesRecord() const override { return true; }
    void handle(CommandContext& context) override;
};

}  // namespace gameserver
