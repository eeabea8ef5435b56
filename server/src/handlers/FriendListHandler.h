#pragma once

#include "game/CommandContext.h"

namespace gameserver {

class FriendListHandler : public CommandHandler {
public:
    void handle(CommandContext& context) override;
};

}  // namespace gameserver
