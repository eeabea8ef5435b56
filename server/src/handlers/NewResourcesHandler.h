#pragma once

// NewResourcesHandler: command 1004, the resource archives per version.

#include "game/CommandContext.h"

namespace gameserver {

// Command 1004: the resource archives per version.
class NewResourcesHandler : public CommandHandler {
public:
    bool readsOnly() const override { return true; }
    bool needsPlayer() const override { return false; }
    void handle(CommandContext& context) override;
};

}  // namespace gameserver
