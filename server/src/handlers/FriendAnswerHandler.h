#pragma once

#include "game/CommandContext.h"

namespace gameserver {

class FriendAnswerHandler : public CommandHandler {
public:
    void handle(CommandContext& context) override;
};

}  // namespace gameserver
