#pragma once

#include <string>

namespace orv {
class Array;
class Dictionary;
}  // namespace orv

// The friend ranking of one level's treasure as the level card shows it,
// made from the server's reply ("MaxTotalScore" and the "friends"
// dictionary's "friends" array of entries with "AccountID", "NickName",
// "MaxScore" and "TitleTag").
// Invariants: with an own entry added, the list holds the player once, with
// the best score, and is ordered by "MaxScore", highest first (equal scores
// keep their order).
struct MapFriendRanking {
    // The player's own line after a game (the summary form).
    struct OwnEntry {
        std::string account;
        int score = 0;
        int titleTag = 0;
        std::string nickName;
    };

    // The best score the player's line shows.
    int bestScore = 0;
    // Retained; the entries are the reply's own dictionaries plus the new
    // own entry.
    orv::Array* list = nullptr;

    MapFriendRanking() = default;
    ~MapFriendRanking();
    MapFriendRanking(const MapFriendRanking&) = delete;
    MapFriendRanking& operator=(const MapFriendRanking&) = delete;

    // Reads the reply; with `own`, the game's score counts as the best when
    // higher, the player's new entry replaces the old one and the list is
    // sorted.
    void build(orv::Dictionary* reply, const OwnEntry* own);
    int size() const;
    // Borrowed; null past the end.
    orv::Dictionary* entryAt(int row) const;
};
