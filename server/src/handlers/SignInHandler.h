#pragma once

#include "game/CommandContext.h"

namespace gameserver {

class SignInHandler : public CommandHandler {
public:
    void handle(CommandContext& context) override;
};

}  // namespace gameserver
