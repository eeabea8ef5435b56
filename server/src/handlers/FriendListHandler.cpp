/*
 * Lists the applications waiting for the player, each with details of its sender looked up by id.
 * The store is only read. With nothing waiting, the reply still carries an empty friendsAskFor
 * list.
 */
#include "handlers/FriendListHandler.h"

#include "game/PlayerView.h"

namespace gameserver {

namespace {

// Also bounds the work of one request, since each application costs a player lookup.
constexpr int kMaxApplications = 100;

}  // namespace

// The applications waiting for this player's answer.
void FriendListHandler::handle(CommandContext& context) {
    const PlayerRecord& player = *context.player;
    Json::Value list(Json::arrayValue);
    for (const FriendRequest& request :
         context.store.pendingRequestsTo(player.id, kMaxApplications)) {
        std::optional<PlayerRecord> from = context.store.playerById(request.fromPlayer);
        // An application whose sender is not found is skipped, so the list can be shorter than
        // what the store returned.
        if (!from) {
            continue;
        }
        Json::Value entry(Json::objectValue);
        entry["nAskID"] = std::to_string(request.id);
        entry["AccountID"] = from->account;
        entry["NickName"] = from->nickname;
        entry["TitleTag"] = std::to_string(PlayerView::titleTag(*from, context.content.rules()));
        entry["UserSilvers"] = std::to_string(from->coins);
        entry["AskTime"] = std::to_string(request.createdAt);
        list.append(entry);
    }
    Json::Value askForFriends(Json::objectValue);
    askForFriends["friendsAskFor"] = list;
    context.reply["askForFriends"] = askForFriends;
}

}  // namespace gameserver
