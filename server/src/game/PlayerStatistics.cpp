/*
 * Adds a finished game to two sets of totals, the player's record and the row of the level played,
 * and turns both into JSON. count saves the level row itself but only changes the player in
 * memory. overall and ofLevel only read, so they show whatever the record holds when called.
 */
#include "game/PlayerStatistics.h"

#include <algorithm>
#include <string>

namespace gameserver {

namespace {

Json::Value text(std::int64_t value) {
    return Json::Value(std::to_string(value));
}

}  // namespace

void PlayerStatistics::count(CommandContext& context, const FinishedGame& game) {
    PlayerRecord& player = *context.player;
    player.gamesPlayed += 1;
    player.gamesWon += game.won ? 1 : 0;
    player.bestCombo = std::max(player.bestCombo, game.combo);
    // The current streak must already include this game, or a new best would be recorded one game
    // late.
    player.bestWinStreak = std::max(player.bestWinStreak, player.winStreak);

    LevelStatistics level = context.store.levelStatistics(player.id, game.level);
    level.played += 1;
    level.won += game.won ? 1 : 0;
    // Bests only rise: a stored 900 stays after a game of 700.
    level.bestScore = std::max(level.bestScore, game.score);
    level.bestCombo = std::max(level.bestCombo, game.combo);
    context.store.saveLevelStatistics(player.id, level);
    // Built from the updated row, so the figures include this game.
    context.reply["LevelStatistics"] = ofLevel(level);
}

Json::Value PlayerStatistics::overall(const PlayerRecord& player) {
    Json::Value view(Json::objectValue);
    view["GamesPlayed"] = text(player.gamesPlayed);
    view["GamesWon"] = text(player.gamesWon);
    // count does not touch maxScore, so this figure depends on the record being updated
    // separately.
    view["BestScore"] = text(player.maxScore);
    view["BestCombo"] = text(player.bestCombo);
    view["WinStreak"] = text(player.winStreak);
    view["BestWinStreak"] = text(player.bestWinStreak);
    return view;
}

Json::Value PlayerStatistics::ofLevel(const LevelStatistics& statistics) {
    Json::Value view(Json::objectValue);
    view["Level"] = text(statistics.level);
    view["GamesPlayed"] = text(statistics.played);
    view["GamesWon"] = text(statistics.won);
    view["BestScore"] = text(statistics.bestScore);
    view["BestCombo"] = text(statistics.bestCombo);
    return view;
}

}  // namespace gameserver
