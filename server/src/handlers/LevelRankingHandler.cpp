#include "handlers/LevelRankingHandler.h"

#include "game/PlayerStatistics.h"
#include "game/PlayerView.h"
#include "game/RequestFields.h"

namespace gameserver {

// The friends' best scores on one level's treasure, the player included,
// and the player's own statistics of the level.
// The game sends the level number as "subChapter" (and again as
// "mainChapter"), the treasure as "BonusTag".
void LevelRankingHandler::handle(CommandContext& context) {
    RequestFields fields = RequestFields::parse(context.request.content);
    int level = fields.integer("subChapter", -1000000, 1000000);
    int treasureTag = fields.integer("BonusTag", -1000000, 1000000);
    int count = fields.has("ReturnCount") ? fields.integer("ReturnCount", 0, 1000000) : 50;
    count = std::min(count, 100);
    const PlayerRecord& player = *context.player;

    std::vector<RankEntry> scores = context.store.levelScores(player.id, level, treasureTag, count);
    std::int64_t best = 0;
    Json::Value list(Json::arrayValue);
    for (const RankEntry& entry : scores) {
        if (entry.playerId == player.id) {
            best = entry.score;
        }
        Json::Value friendEntry(Json::objectValue);
        friendEntry["AccountID"] = entry.account;
        friendEntry["NickName"] = entry.nickname;
        friendEntry["MaxScore"] = std::to_string(entry.score);
        PlayerRecord shown;
        shown.maxLevel = entry.maxLevel;
        friendEntry["TitleTag"] =
            std::to_string(PlayerView::titleTag(shown, context.content.rules()));
        list.append(friendEntry);
    }
    Json::Value friends(Json::objectValue);
    friends["friends"] = list;
    context.reply["MaxTotalScore"] = std::to_string(best);
    context.reply["friends"] = friends;
    context.reply["LevelStatistics"] =
        PlayerStatistics::ofLevel(context.store.levelStatistics(player.id, level));
}

}  // namespace gameserver
