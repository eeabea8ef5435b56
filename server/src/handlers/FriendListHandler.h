#pragma once

// FriendListHandler: command 301, the friend applications waiting.

#include "game/CommandContext.h"

namespace gameserver {

// Command 301: the friend applications waiting for the player's answer.
class FriendListHandler : public CommandHandler {
public:
    bool readsOnly() const override { return true; }
    void handle(CommandContext& context) override;
};

}  // namespace gameserver
