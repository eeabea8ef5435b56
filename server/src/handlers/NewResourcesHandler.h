#pragma once

#include "game/CommandContext.h"

namespace gameserver {

class NewResourcesHandler : public CommandHandler {
public:
    bool needsPlayer() const override { return false; }
    void handle(CommandContext& context) override;
};

}  // namespace gameserver
