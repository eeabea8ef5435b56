/*
 * Answers a request for a level's card data in three steps: it checks that the player may play the
 * level, stores a task for the game, and builds the reply from the level's content. The check
 * comes first, so a refused request leaves the player's stored task untouched. The ids in the
 * reply are taken from the same task that was stored. Numbers go out as strings, which text()
 * produces.
 */
#include "handlers/CardDataHandler.h"

#include <utility>

#include "game/Refusal.h"
#include "game/RequestFields.h"
#include "util/SecureRandom.h"

namespace gameserver {

namespace {

Json::Value text(std::int64_t value) {
    return Json::Value(std::to_string(value));
}

// Which levels a player may ask to play: any open map level with one of its
// treasures, or the tutorial game the player stands on.
const LevelDef& playableLevel(const CommandContext& context, int number, int treasureTag) {
    const PlayerRecord& player = *context.player;
    const LevelDef* level = context.content.level(number);
    if (!level) {
        throw Refusal("no such level");
    }
    // Numbers below 1 are the tutorial games. Only the one equal to currentLevel may be played,
    // and its treasure tag is not checked, although the task still records it.
    if (number < 1) {
        if (player.currentLevel != number) {
            throw Refusal("this tutorial game is not the player's");
        }
        return *level;
    }
    // maxLevel itself is open: with maxLevel 12, level 12 passes and 13 is refused.
    if (number > player.maxLevel) {
        throw Refusal("the level is still locked");
    }
    if (!level->treasure(treasureTag)) {
        throw Refusal("the level has no such treasure");
    }
    return *level;
}

Json::Value levelItems(const LevelDef& level) {
    Json::Value bundles(Json::arrayValue);
    // Both bundle arrays of the level are read at indexes 0 to 6, so each needs at least seven
    // entries.
    for (std::size_t i = 0; i < 7; ++i) {
        Json::Value bundle(Json::objectValue);
        bundle["CoinCount"] = text(level.bundleCoins[i]);
        // The game hands the mission treasure to a bundle itself when a star is won.
        bundle["MissionTreasure"] = "0";
        bundle["TreasureName"] = level.bundleTreasureNames[i];
        bundles.append(std::move(bundle));
    }
    Json::Value environment(Json::objectValue);
    environment["EnvironmentScreenMoveCount"] = text(level.screenMoveCount);
    environment["EnvironmentType"] = text(level.environmentType);
    Json::Value items(Json::objectValue);
    // The flop is dealt on the device; its dictionary is not read.
    items["FlopObject"] = Json::Value(Json::objectValue);
    items["BundleObject"] = bundles;
    items["EnvironmentObject"] = environment;
    return items;
}

Json::Value winBonus(const LevelDef& level) {
    Json::Value bonus(Json::objectValue);
    // Each bonus field is a list, and the same position in all four lists describes one bonus;
    // here there is a single one, the coins. A second bonus would need an entry in every list.
    auto one = [](const Json::Value& value) {
        Json::Value list(Json::arrayValue);
        list.append(value);
        return list;
    };
    bonus["BonusTag"] = one("1");
    bonus["BonusName"] = one("金币");
    bonus["BonusCount"] = one(text(level.rewardCoins));
    bonus["BonusFileName"] = one("gameFinish_coin.png");
    return bonus;
}

}  // namespace

void CardDataHandler::handle(CommandContext& context) {
    RequestFields fields = RequestFields::parse(context.request.content);
    int number = fields.integer("subChapter", -1000000, 1000000);
    int treasureTag = fields.integer("BonusTag", -1000000, 1000000);
    // The value is not kept: the level is chosen by subChapter alone.
    fields.integer("mainChapter", -1000000, 1000000);
    const LevelDef& level = playableLevel(context, number, treasureTag);

    // One task per player: a new card request replaces an unfinished game.
    TaskRecord task;
    task.playerId = context.player->id;
    task.taskId = context.store.nextTaskId();
    task.transactionId = SecureRandom::hexToken(16);
    task.level = number;
    task.treasureTag = treasureTag;
    // The cards id is the level number again, so TaskCardsID in the reply repeats the requested
    // subChapter.
    task.cardsId = number;
    task.issuedAt = context.now;
    context.store.putTask(task);

    Json::Value tasks(Json::objectValue);
    tasks["PlayTime"] = text(level.playTime);
    tasks["TaskID"] = text(task.taskId);
    tasks["TaskCardsID"] = text(task.cardsId);
    tasks["Diamonds"] = text(level.rewardDiamonds);
    tasks["Silvers"] = text(level.rewardCoins);
    tasks["EnergyCount"] = text(level.rewardEnergy);
    tasks["TransactionID"] = task.transactionId;
    tasks["levelItems"] = levelItems(level);
    tasks["userTaskWinBonus"] = winBonus(level);
    context.reply["playerTasks"] = tasks;
    context.reply["levelMonsterAppear"] = level.hasMonster ? "1" : "0";
    // levelMonster is left out when the flag above is "0".
    if (level.hasMonster) {
        context.reply["levelMonster"] = level.monster;
    }
}

}  // namespace gameserver
