/*
 * Reads statistics out of dictionaries and keeps the latest set for each level. keepFromReply
 * files a set under the level number found inside it, and of() hands back a copy.
 */
#include "UserManager/UserModel/PlayerStatisticsModel.h"

#include "orv/base/Dictionary.h"

PlayerStatisticsModel PlayerStatisticsModel::fromDictionary(orv::Dictionary* dict) {
    PlayerStatisticsModel model;
    if (!dict)
        return model;
    model.level = dict->intForKey("Level");
    model.gamesPlayed = dict->intForKey("GamesPlayed");
    model.gamesWon = dict->intForKey("GamesWon");
    model.bestScore = dict->intForKey("BestScore");
    model.bestCombo = dict->intForKey("BestCombo");
    model.winStreak = dict->intForKey("WinStreak");
    model.bestWinStreak = dict->intForKey("BestWinStreak");
    return model;
}

void LevelStatisticsList::keepFromReply(orv::Dictionary* reply) {
    orv::Dictionary* figures = reply ? reply->dictionaryForKey("LevelStatistics") : nullptr;
    if (!figures)
        return;
    PlayerStatisticsModel model = PlayerStatisticsModel::fromDictionary(figures);
    // A later reply for the same level overwrites the whole entry; figures are not merged.
    levels_[model.level] = model;
}

PlayerStatisticsModel LevelStatisticsList::of(int level) const {
    // find, unlike operator[], adds no entry for a level that was merely asked about.
    auto found = levels_.find(level);
    if (found != levels_.end())
        return found->second;
    PlayerStatisticsModel none;
    none.level = level;
    return none;
}
