#include "handlers/FriendApplicationHandler.h"

#include "game/Refusal.h"

namespace gameserver {

// The content is the other player's invitation code (or account name), as
// the ranking panel shows it.
void FriendApplicationHandler::handle(CommandContext& context) {
    std::string code = context.request.content;
    if (code.empty() || code.size() > 64) {
        throw Refusal("the application names no player");
    }
    const PlayerRecord& player = *context.player;
    std::optional<PlayerRecord> other = context.store.playerByCode(code);
    if (!other) {
        throw Refusal("no player has this invitation code");
    }
    if (other->id == player.id) {
        throw Refusal("a player cannot befriend themselves");
    }
    if (context.store.areFriends(player.id, other->id)) {
        throw Refusal("the players are friends already");
    }
    if (context.store.pendingRequestBetween(player.id, other->id)) {
        throw Refusal("the application was sent before");
    }
    // Two players who asked each other become friends at once.
    if (context.store.pendingRequestBetween(other->id, player.id)) {
        for (const FriendRequest& request : context.store.pendingRequestsTo(player.id, 1000)) {
            if (request.fromPlayer == other->id) {
                context.store.setFriendRequestState(request.id, 1);
            }
        }
        context.store.addFriends(player.id, other->id, context.now);
        return;
    }
    context.store.insertFriendRequest({0, player.id, other->id, 0, context.now});
}

}  // namespace gameserver
