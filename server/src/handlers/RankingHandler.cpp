#include "handlers/RankingHandler.h"

#include <utility>

#include "game/PlayerView.h"
#include "game/RequestFields.h"
#include "protocol/JsonMember.h"

namespace gameserver {

namespace {

constexpr int kMaxEntries = 200;

Json::Value entries(const std::vector<RankEntry>& ranking, const ContentRules& rules) {
    Json::Value list(Json::arrayValue);
    int place = 0;
    for (const RankEntry& entry : ranking) {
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

// All players and the player's friends (the player among them), by coins.
void RankingHandler::handle(CommandContext& context) {
    RequestFields fields = RequestFields::parse(context.request.content);
    int all = std::min(fields.integer("TopAllUserCount", 0, 1000000), kMaxEntries);
    int friends = std::min(fields.integer("TopFriendCount", 0, 1000000), kMaxEntries);
    PlayerRecord& player = *context.player;
    const ContentRules& rules = context.content.rules();

    int place = context.store.coinPlace(player);
    if (place != player.rankPlace) {
        player.rankChange = player.rankPlace - place;
        player.rankPlace = place;
        context.store.savePlayer(player);
    }
    Json::Value rankUsers(Json::objectValue);
    rankUsers["topRankUsers"] = entries(context.store.topByCoins(all), rules);
    rankUsers["topRankUserFriends"] =
        entries(context.store.friendsByCoins(player.id, friends), rules);
    context.reply["rankUsers"] = rankUsers;
}

}  // namespace gameserver
