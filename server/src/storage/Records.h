#pragma once

// The plain rows the server keeps: players, progress, tasks, rankings, ledgers.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

// The rows the game server keeps. Plain values: the storage fills and saves
// them, the handlers change them in memory inside one transaction.

struct PlayerRecord {
    std::int64_t id = 0;
    std::string deviceId;
    std::string account;
    std::string nickname;
    std::string promoteCode;
    std::int64_t coins = 0;
    std::int64_t diamonds = 0;
    // Regular energy and the time from which the next refill point counts.
    int energy = 0;
    std::int64_t energyAnchor = 0;
    int extraEnergy = 0;
    // When the genie's energy skill may be used again.
    std::int64_t skillReadyAt = 0;
    // Levels: below 1 while the tutorial games run (-4, -3), then the level
    // the player stands on; the highest level and chapter open to the player.
    int currentLevel = 0;
    int maxLevel = 1;
    int currentChapter = 1;
    int maxChapter = 1;
    std::int64_t maxScore = 0;
    int winStreak = 0;
    // Statistics over every accepted result: games played and won, the
    // highest combo and the longest win streak (the best score is maxScore).
    int gamesPlayed = 0;
    int gamesWon = 0;
    int bestCombo = 0;
    int bestWinStreak = 0;
    int lastUsedProps = 0;
    // Days signed in the current sign-in cycle and the day number of the last.
    int signCount = 0;
    std::int64_t lastSignDay = -1;
    std::int64_t createdAt = 0;
    // Zero-based place in the coin ranking when it was last worked out (at
    // login and with the ranking), and how far it moved then.
    int rankPlace = 0;
    int rankChange = 0;
    // Prop kind tag (0..4) -> level; skill tag (1..3) -> level (0 locked).
    std::map<int, int> propLevels;
    std::map<int, int> skillLevels;
};

// One mission treasure of one level as the player has played it.
struct TreasureProgress {
    int level = 0;
    int treasureTag = 0;
    bool collected = false;
    // Bit i set when star i (score, time left, combo) has been won.
    int stars = 0;
    std::int64_t bestScore = 0;
};

// The statistics of one level as the player has played it, all treasures
// together; zeros for a level never played.
struct LevelStatistics {
    int level = 0;
    int played = 0;
    int won = 0;
    std::int64_t bestScore = 0;
    int bestCombo = 0;
};

// The card-data task a player was last given; a result is accepted once.
struct TaskRecord {
    std::int64_t playerId = 0;
    std::int64_t taskId = 0;
    std::string transactionId;
    int level = 0;
    int treasureTag = 0;
    int cardsId = 0;
    std::int64_t issuedAt = 0;
    bool used = false;
    // The tag of the extra prop bought for this game, -1 when none was.
    int extraPropPaid = -1;
};

// A player as another player sees them in a ranking.
struct RankEntry {
    std::int64_t playerId = 0;
    std::string account;
    std::string nickname;
    std::int64_t coins = 0;
    int maxLevel = 1;
    std::int64_t score = 0;
};

struct FriendRequest {
    std::int64_t id = 0;
    std::int64_t fromPlayer = 0;
    std::int64_t toPlayer = 0;
    // 0 pending, 1 accepted, 2 declined.
    int state = 0;
    std::int64_t createdAt = 0;
};

// One line of the purchase ledger.
struct PurchaseRecord {
    std::int64_t playerId = 0;
    int goodsTag = 0;
    int count = 0;
    // "coins", "diamonds" or "money".
    std::string currency;
    std::int64_t cost = 0;
    std::int64_t createdAt = 0;
};

// A real-money payment, known by the digest of its receipt.
// A real-money payment. With an order id (made by the client per purchase)
// it is recorded once per (player, order); without one, once per receipt on
// the whole server.
struct PaymentRecord {
    std::string receiptDigest;
    std::int64_t playerId = 0;
    int goodsTag = 0;
    std::int64_t diamonds = 0;
    std::string mode;
    std::int64_t createdAt = 0;
    std::string orderId;
};

// The reply given to a request that changed the player's record, kept under
// the request's id.
struct AppliedRequest {
    int command = 0;
    std::string bodyDigest;
    std::string reply;
};

}  // namespace gameserver
