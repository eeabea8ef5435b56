/*
 * Puts every query of StorageSession behind one class that works on a connection it is given.
 * SqliteStorage keeps one session for its writer thread and one in each Reader, and passes it to
 * the work handed to transact or read. On the writer's connection a change becomes durable with
 * the commit of its group. A Reader's connection is query-only, so there a change ends in
 * WriteNeeded.
 */
#pragma once

// SqliteSession: the store's queries on one SQLite connection.

#include "storage/SqliteConnection.h"
#include "storage/Storage.h"

namespace gameserver {

// The queries of StorageSession on one SQLite connection. Used only inside
// a transaction that SqliteStorage has begun.
class SqliteSession : public StorageSession {
public:
    // The connection is borrowed and must outlive the session. SqliteStorage and its Reader both
    // declare the connection before the session, so the session is destroyed first.
    explicit SqliteSession(SqliteConnection& connection) : db_(connection) {}

    std::optional<PlayerRecord> playerByDevice(const std::string& deviceId) override;
    std::optional<PlayerRecord> playerByTokenDigest(const std::string& digest) override;
    std::optional<PlayerRecord> playerById(std::int64_t id) override;
    std::optional<PlayerRecord> playerByCode(const std::string& code) override;
    bool createPlayer(PlayerRecord& player) override;
    void savePlayer(const PlayerRecord& player) override;
    void setTokenDigest(std::int64_t playerId, const std::string& digest) override;

    std::vector<TreasureProgress> treasureProgress(std::int64_t playerId) override;
    std::optional<TreasureProgress> treasure(std::int64_t playerId, int level,
                                             int treasureTag) override;
    void saveTreasure(std::int64_t playerId, const TreasureProgress& progress) override;
    void clearTreasureProgress(std::int64_t playerId) override;
    void addCollectedTreasure(std::int64_t playerId, int treasureTag) override;

    // Not an optional, so a caller cannot tell a level never played from one saved with zeros.
    LevelStatistics levelStatistics(std::int64_t playerId, int level) override;
    void saveLevelStatistics(std::int64_t playerId, const LevelStatistics& statistics) override;

    std::int64_t nextTaskId() override;
    void putTask(const TaskRecord& task) override;
    std::optional<TaskRecord> task(std::int64_t playerId) override;
    void markTaskUsed(std::int64_t playerId) override;

    std::optional<AppliedRequest> appliedRequest(std::int64_t playerId,
                                                 const std::string& requestId) override;
    void saveAppliedRequest(std::int64_t playerId, const std::string& requestId,
                            const AppliedRequest& applied, std::int64_t now) override;
    // This and keepResultReply replace the defaults of StorageSession, which would file
    // transaction "17" as request "game:17". They have to be overridden as a pair: a reply kept
    // under one scheme is not found under the other.
    std::optional<AppliedRequest> resultReply(std::int64_t playerId,
                                              const std::string& transactionId) override;
    void keepResultReply(std::int64_t playerId, const std::string& transactionId,
                         const AppliedRequest& applied, std::int64_t now) override;

    void recordPurchase(const PurchaseRecord& purchase) override;
    // A false return undoes nothing by itself. The savepoint is rolled back only when the work
    // returns false or throws, so the caller decides what becomes of its other changes.
    bool recordPayment(const PaymentRecord& payment) override;

    std::vector<RankEntry> topByCoins(int limit) override;
    std::vector<RankEntry> friendsByCoins(std::int64_t playerId, int limit) override;
    int coinPlace(const PlayerRecord& player) override;
    std::vector<RankEntry> levelScores(std::int64_t playerId, int level, int treasureTag,
                                       int limit) override;

    bool areFriends(std::int64_t a, std::int64_t b) override;
    void addFriends(std::int64_t a, std::int64_t b, std::int64_t now) override;
    bool pendingRequestBetween(std::int64_t from, std::int64_t to) override;
    std::int64_t insertFriendRequest(const FriendRequest& request) override;
    std::optional<FriendRequest> friendRequest(std::int64_t id) override;
    void setFriendRequestState(std::int64_t id, int state) override;
    std::vector<FriendRequest> pendingRequestsTo(std::int64_t playerId, int limit) override;

    void recordUsageEvent(const std::string& deviceId, int code, std::int64_t now) override;
    void recordOfflineLogins(const std::string& deviceId, int count, std::int64_t now) override;
    void recordSkippedVideo(const std::string& deviceId, double seconds, std::int64_t now) override;

private:
    // The statement comes by reference because SqliteStatement cannot be copied and its destructor
    // resets the cached statement: the caller's object must stay in scope until the rows are read.
    std::optional<PlayerRecord> loadPlayer(SqliteStatement& statement);
    void loadItems(PlayerRecord& player);
    std::vector<RankEntry> readRanking(SqliteStatement& statement);

    // The connection's address must not change. A Reader is handed around by unique_ptr, so moving
    // it in and out of the idle list leaves this reference valid.
    SqliteConnection& db_;
};

}  // namespace gameserver
