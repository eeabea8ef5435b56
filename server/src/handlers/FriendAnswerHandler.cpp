/*
 * Settles a friend application: it is loaded by id, refused unless it was sent to this player and
 * is still waiting, then marked, and on acceptance the two become friends.
 */
#include "handlers/FriendAnswerHandler.h"

#include "game/Refusal.h"
#include "game/RequestFields.h"

namespace gameserver {

// Accepts or declines an application; only the player it was sent to may.
void FriendAnswerHandler::handle(CommandContext& context) {
    RequestFields fields = context.fields();
    std::int64_t id = fields.integer64("nAskID");
    bool accept = fields.integer("nAccept", 0, 1) == 1;
    const PlayerRecord& player = *context.player;
    std::optional<FriendRequest> request = context.store.friendRequest(id);
    if (!request || request->toPlayer != player.id) {
        throw Refusal("no such application to this player");
    }
    if (request->state != 0) {
        throw Refusal("the application was answered before");
    }
    // State 1 is accepted and 2 declined; leaving 0 makes any later answer fail the check above.
    context.store.setFriendRequestState(id, accept ? 1 : 2);
    if (accept) {
        context.store.addFriends(player.id, request->fromPlayer, context.now);
    }
}

}  // namespace gameserver
