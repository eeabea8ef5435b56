#pragma once

// ResetHandler: commands 1001 and 1002, the operator-allowed progress resets.

#include "game/CommandContext.h"

namespace gameserver {

// Commands 1001 (tutorial) and 1002 (map progress). They name the player by
// a device id alone, so they run only where the operator allows them.
class ResetHandler : public CommandHandler {
public:
    enum class Kind { Tutorial, Map };
    explicit ResetHandler(Kind kind) : kind_(kind) {}
    bool needsPlayer() const override { return false; }
    void handle(CommandContext& context) override;

private:
    Kind kind_;
};

}  // namespace gameserver
