#pragma once

// PlayerStatisticsModel and LevelStatisticsList: the player's statistics as the server sent them.

#include <map>

namespace orv {
class Dictionary;
}  // namespace orv

// The statistics of one level, or of every game together, as the server
// counts them: games played and won, best score and best combo; the win
// streaks are kept overall only. A plain value.
// Invariant: every figure reads 0 until a dictionary fills it, so that a
// reply from a server without statistics shows a player who has not played.
struct PlayerStatisticsModel {
    int level = 0;
    int gamesPlayed = 0;
    int gamesWon = 0;
    int bestScore = 0;
    int bestCombo = 0;
    int winStreak = 0;
    int bestWinStreak = 0;

    // Reads the user record's "PlayerStatistics" or a reply's
    // "LevelStatistics"; a null dictionary gives zeros.
    static PlayerStatisticsModel fromDictionary(orv::Dictionary* dict);
};

// The statistics of the levels the server has told of, by level: kept apart
// from the user record, which every arrival of user data replaces.
// Invariant: one entry per level, the last one the server sent.
class LevelStatisticsList {
public:
    // Keeps the "LevelStatistics" of a reply (level scores, result); a
    // reply without one changes nothing.
    void keepFromReply(orv::Dictionary* reply);
    // Zeros (for `level`) when the server has not told of it.
    PlayerStatisticsModel of(int level) const;
    void clear() { levels_.clear(); }

private:
    std::map<int, PlayerStatisticsModel> levels_;
};
