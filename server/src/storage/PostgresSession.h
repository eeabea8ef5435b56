/*
 * Lets work written against StorageSession run on PostgreSQL. PostgresStorage creates a session on
 * a leased connection for each attempt, passes it to the work and then ends the transaction
 * itself. The session only borrows the connection, and its private helpers turn rows into records
 * for several public queries. What its methods write lasts only if that transaction commits.
 */
#pragma once

// PostgresSession: the store's queries on one PostgreSQL connection.

#include "storage/PostgresConnection.h"
#include "storage/Storage.h"

namespace gameserver {

// The queries of StorageSession on one PostgreSQL connection. Used only inside
// a transaction that PostgresStorage has begun. The SQL is the SQLite
// session's in PostgreSQL's dialect, with the same results.
class PostgresSession : public StorageSession {
public:
    // Keeps a reference, so the connection has to outlive the session. The transaction must
    // already be open, as no method starts one.
    explicit PostgresSession(PostgresConnection& connection) : db_(connection) {}

    std::optional<PlayerRecord> playerByDevice(const std::string& deviceId) override;
    std::optional<PlayerRecord> playerByTokenDigest(const std::string& digest) override;
    std::optional<PlayerRecord> playerById(std::int64_t id) override;
    std::optional<PlayerRecord> playerByCode(const std::string& code) override;
    // Returns false, with nothing written, if the device, account or code is taken. On success it
    // sets player.id.
    bool createPlayer(PlayerRecord& player) override;
    void savePlayer(const PlayerRecord& player) override;
    void setTokenDigest(std::int64_t playerId, const std::string& digest) override;

    std::vector<TreasureProgress> treasureProgress(std::int64_t playerId) override;
    std::optional<TreasureProgress> treasure(std::int64_t playerId, int level,
                                             int treasureTag) override;
    void saveTreasure(std::int64_t playerId, const TreasureProgress& progress) override;
    void clearTreasureProgress(std::int64_t playerId) override;
    void addCollectedTreasure(std::int64_t playerId, int treasureTag) override;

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

    void recordPurchase(const PurchaseRecord& purchase) override;
    // False means the payment was recorded before, so a caller can avoid crediting it twice.
    bool recordPayment(const PaymentRecord& payment) override;

    std::vector<RankEntry> topByCoins(int limit) override;
    std::vector<RankEntry> friendsByCoins(std::int64_t playerId, int limit) override;
    // Zero-based, and uses the coins in the record passed in, not those stored for the player.
    int coinPlace(const PlayerRecord& player) override;
    std::vector<RankEntry> levelScores(std::int64_t playerId, int level, int treasureTag,
                                       int limit) override;

    bool areFriends(std::int64_t a, std::int64_t b) override;
    // The order of a and b makes no difference to the rows stored.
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
    // Not static, unlike the two readers below, because it runs a further query for the items.
    std::optional<PlayerRecord> loadPlayer(const PostgresRows& rows);
    void loadItems(PlayerRecord& player);
    static std::vector<RankEntry> readRanking(const PostgresRows& rows);
    static std::vector<FriendRequest> readFriendRequests(const PostgresRows& rows);

    // Borrowed, not owned: closing it or returning it to the pool is left to the lease that holds
    // it.
    PostgresConnection& db_;
};

}  // namespace gameserver
