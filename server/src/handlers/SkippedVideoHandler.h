#pragma once

// SkippedVideoHandler: command 1003, a skipped video.

#include "game/CommandContext.h"

namespace gameserver {

// Command 1003: a skipped video.
class SkippedVideoHandler : public CommandHandler {
public:
    bool needsPlayer() const override { return false; }
    void handle(CommandContext& context) override;
};

}  // namespace gameserver
