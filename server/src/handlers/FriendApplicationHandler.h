#pragma once

// FriendApplicationHandler: command 303, applying to be friends.

#include "game/CommandContext.h"

namespace gameserver {

// Command 303: asks another player, named by invitation code, to be friends.
class FriendApplicationHandler : public CommandHandler {
public:
    bool changesRecord() const override { return true; }
    void handle(CommandContext& context) override;
};

}  // namespace gameserver
