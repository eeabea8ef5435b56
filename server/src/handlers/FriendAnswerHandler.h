#pragma once

// FriendAnswerHandler: command 302, answering a friend application.

#include "game/CommandContext.h"

namespace gameserver {

// Command 302: accepts or declines one application to the player.
class FriendAnswerHandler : public CommandHandler {
public:
    bool changesRecord() const override { return true; }
    void handle(CommandContext& context) override;
};

}  // namespace gameserver
