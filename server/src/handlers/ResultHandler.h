#pragma once

// ResultHandler: command 200, the result of a game.

#include "game/CommandContext.h"

namespace gameserver {

// Command 200: the result of a game, accepted once per task; applies score,
// coins, stars, collected treasures, unlocks, win streak and energy. An
// identical repeat of an accepted result is answered with the first reply,
// with or without a "RequestID".
class ResultHandler : public CommandHandler {
public:
    bool changesRecord() const override { return true; }
    ReplayKey replayKey(const RequestFields& fields) const override;
    // Kept in the player's one row for the last result.
    std::optional<AppliedRequest> keptReply(StorageSession& store, std::int64_t player,
                                            const ReplayKey& key) const override;
    void keepReply(StorageSession& store, std::int64_t player, const ReplayKey& key,
                   const AppliedRequest& applied, std::int64_t now) const override;
    void handle(CommandContext& context) override;
};

}  // namespace gameserver
