/*
 * Answers with two coin rankings, one of all players and one of the player's friends. The player's
 * stored place is brought up to date first; then both rankings are read from the store and turned
 * into rows by one helper.
 */
#include "handlers/RankingHandler.h"

#include <utility>

#include "game/PlayerView.h"
#include "game/RequestFields.h"
#include "protocol/JsonMember.h"

namespace gameserver {

namespace {

constexpr int kMaxEntries = 200;

// Row numbers are positions in the given list, counted from 0, so the list must arrive already in
// ranking order.
Json::Value entries(const std::vector<RankEntry>& ranking, const ContentRules& rules) {
    Json::Value list(Json::arrayValue);
    int place = 0;
    for (const RankEntry& entry : ranking) {
        // titleTag takes a whole player record, so the entry's maxLevel is put into an otherwise
        // default one.
        PlayerRecord shown;
        shown.maxLevel = entry.maxLevel;
        Json::Value item(Json::objectValue);
        putMember(item, "NickName", entry.nickname);
        putMember(item, "AccountID", entry.account);
        putMember(item, "UserSilvers", std::to_string(entry.coins));
        putMember(item, "TitleTag", std::to_string(PlayerView::titleTag(shown, rules)));
        putMember(item, "RankNo", std::to_string(place++));
        list.append(std::move(item));
    }
    return list;
}

}  // namespace

// All players and the player's friends (the player among them), by coins;
// a player below the page of all players closes it with their own row.
void RankingHandler::handle(CommandContext& context) {
    RequestFields fields = RequestFields::parse(context.request.content);
    // A larger count is cut rather than refused: 5000 gives 200.
    int all = std::min(fields.integer("TopAllUserCount", 0, 1000000), kMaxEntries);
    int friends = std::min(fields.integer("TopFriendCount", 0, 1000000), kMaxEntries);
    PlayerRecord& player = *context.player;
    const ContentRules& rules = context.content.rules();

    int place = context.store.coinPlace(player);
    if (place != player.rankPlace) {
        // Positive when the place number falls: from place 10 to place 7 gives 3.
        player.rankChange = player.rankPlace - place;
        player.rankPlace = place;
        context.store.savePlayer(player);
    }
    std::vector<RankEntry> top = context.store.topByCoins(all);
    Json::Value topUsers = entries(top, rules);
    bool listed = false;
    for (const RankEntry& entry : top) {
        listed = listed || entry.playerId == player.id;
    }
    if (all > 0 && !listed) {
        // Below the page: the player's own row closes it, with their place.
        RankEntry own;
        own.playerId = player.id;
        own.account = player.account;
        own.nickname = player.nickname;
        own.coins = player.coins;
        own.maxLevel = player.maxLevel;
        Json::Value row = entries({own}, rules)[0];
        // entries() numbered this lone row 0, so the real place is written over it. A full page of
        // 200 grows to 201 rows this way.
        row["RankNo"] = std::to_string(place);
        topUsers.append(row);
    }
    Json::Value rankUsers(Json::objectValue);
    rankUsers["topRankUsers"] = topUsers;
    rankUsers["topRankUserFriends"] =
        entries(context.store.friendsByCoins(player.id, friends), rules);
    context.reply["rankUsers"] = rankUsers;
}

}  // namespace gameserver
