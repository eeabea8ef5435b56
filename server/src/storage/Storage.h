#pragma once

// Storage and StorageSession: what the handlers may ask of the store, per transaction.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "storage/Records.h"

namespace gameserver {

// What the handlers may ask of the store inside one transaction. Every
// change made through one session is committed together or not at all.
// An implementation throws StorageError when the store itself fails.
class StorageSession {
public:
    virtual ~StorageSession() = default;

    // Players. createPlayer fills in the id; it fails (false) when the
    // device, account or invitation code is taken, so that the caller can
    // draw new ones.
    virtual std::optional<PlayerRecord> playerByDevice(const std::string& deviceId) = 0;
    virtual std::optional<PlayerRecord> playerByTokenDigest(const std::string& digest) = 0;
    virtual std::optional<PlayerRecord> playerById(std::int64_t id) = 0;
    // By invitation code or account name.
    virtual std::optional<PlayerRecord> playerByCode(const std::string& code) = 0;
    virtual bool createPlayer(PlayerRecord& player) = 0;
    virtual void savePlayer(const PlayerRecord& player) = 0;
    virtual void setTokenDigest(std::int64_t playerId, const std::string& digest) = 0;

    // Map progress.
    virtual std::vector<TreasureProgress> treasureProgress(std::int64_t playerId) = 0;
    virtual std::optional<TreasureProgress> treasure(std::int64_t playerId, int level,
                                                     int treasureTag) = 0;
    virtual void saveTreasure(std::int64_t playerId, const TreasureProgress& progress) = 0;
    virtual void clearTreasureProgress(std::int64_t playerId) = 0;
    virtual void addCollectedTreasure(std::int64_t playerId, int treasureTag) = 0;

    // Statistics per level: a level never played reads as zeros.
    virtual LevelStatistics levelStatistics(std::int64_t playerId, int level) = 0;
    virtual void saveLevelStatistics(std::int64_t playerId, const LevelStatistics& statistics) = 0;

    // Tasks: one per player, replaced by every card-data request.
    virtual std::int64_t nextTaskId() = 0;
    virtual void putTask(const TaskRecord& task) = 0;
    virtual std::optional<TaskRecord> task(std::int64_t playerId) = 0;
    virtual void markTaskUsed(std::int64_t playerId) = 0;

    // Requests that changed a player's record, by the request's id: the
    // reply is kept in the same transaction as the change.
    virtual std::optional<AppliedRequest> appliedRequest(std::int64_t playerId,
                                                         const std::string& requestId) = 0;
    virtual void saveAppliedRequest(std::int64_t playerId, const std::string& requestId,
                                    const AppliedRequest& applied, std::int64_t now) = 0;
    // The reply to a player's last level result, kept under its game's
    // transaction in one row per player that each result replaces: no row
    // and index of its own per result. A store without such a table keeps it
    // with the other replies, under "game:" and the game's transaction.
    virtual std::optional<AppliedRequest> resultReply(std::int64_t playerId,
                                                      const std::string& transactionId) {
        return appliedRequest(playerId, "game:" + transactionId);
    }
    virtual void keepResultReply(std::int64_t playerId, const std::string& transactionId,
                                 const AppliedRequest& applied, std::int64_t now) {
        saveAppliedRequest(playerId, "game:" + transactionId, applied, now);
    }

    // Purchases and payments. recordPayment is false when the order (or,
    // without an order id, the receipt) was credited before.
    virtual void recordPurchase(const PurchaseRecord& purchase) = 0;
    virtual bool recordPayment(const PaymentRecord& payment) = 0;

    // Rankings: players by coins; the place is zero-based.
    virtual std::vector<RankEntry> topByCoins(int limit) = 0;
    virtual std::vector<RankEntry> friendsByCoins(std::int64_t playerId, int limit) = 0;
    virtual int coinPlace(const PlayerRecord& player) = 0;
    // The player and their friends with a score on one level's treasure,
    // best first.
    virtual std::vector<RankEntry> levelScores(std::int64_t playerId, int level, int treasureTag,
                                               int limit) = 0;

    // Friends.
    virtual bool areFriends(std::int64_t a, std::int64_t b) = 0;
    virtual void addFriends(std::int64_t a, std::int64_t b, std::int64_t now) = 0;
    virtual bool pendingRequestBetween(std::int64_t from, std::int64_t to) = 0;
    virtual std::int64_t insertFriendRequest(const FriendRequest& request) = 0;
    virtual std::optional<FriendRequest> friendRequest(std::int64_t id) = 0;
    virtual void setFriendRequestState(std::int64_t id, int state) = 0;
    virtual std::vector<FriendRequest> pendingRequestsTo(std::int64_t playerId, int limit) = 0;

    // Usage reports from devices, counted per device and code.
    virtual void recordUsageEvent(const std::string& deviceId, int code, std::int64_t now) = 0;
    virtual void recordOfflineLogins(const std::string& deviceId, int count, std::int64_t now) = 0;
    virtual void recordSkippedVideo(const std::string& deviceId, double seconds,
                                    std::int64_t now) = 0;
};

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown by the session of a read (Storage::read) when the work asks for a
// change: nothing was changed, and the work needs a writing transaction.
class WriteNeeded : public StorageError {
public:
    using StorageError::StorageError;
};

// The game server's store. Every change goes through `transact`, which
// runs `work` in one transaction that no other transaction interleaves
// with: changes are committed when `work` returns true and discarded when
// it returns false or throws (the exception goes on to the caller).
// Commands that only read go through `read` instead, beside the writes.
// SQLite implements it today; a shared database can implement it for
// several servers.
class Storage {
public:
    virtual ~Storage() = default;
    virtual bool transact(const std::function<bool(StorageSession&)>& work) = 0;

    // Runs `work` on a read-only snapshot of the store: it sees every
    // transaction committed before it began and none after, and it never
    // waits for a write in progress to commit. A change asked of its
    // session throws WriteNeeded and nothing is changed; the caller then
    // runs the work again through `transact`. Other exceptions go on to the
    // caller. A store without snapshots may keep this default, which runs
    // the work as a write: right, but it waits behind the writes.
    virtual void read(const std::function<void(StorageSession&)>& work) {
        transact([&work](StorageSession& session) {
            work(session);
            return true;
        });
    }
};

}  // namespace gameserver
