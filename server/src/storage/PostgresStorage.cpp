#include "storage/PostgresStorage.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "storage/PostgresSchema.h"
#include "storage/PostgresSession.h"

namespace gameserver {

namespace {

// The store's lock, held by every transaction of every server sharing the
// database: shared by a transaction's first attempts, exclusive by one that
// met others too often. The number only has to be one no other program takes
// on the same database.
const char* const kBeginBeside =
    "BEGIN ISOLATION LEVEL SERIALIZABLE; SELECT pg_advisory_xact_lock_shared(111826183102); "
    "SAVEPOINT work";
// Alone, the lock is taken before the transaction begins: a SERIALIZABLE
// transaction's snapshot is taken by its first statement, and one taken
// before the wait would make it concurrent with every transaction it waited
// for.
const char* const kTakeAlone = "SELECT pg_advisory_lock(111826183102)";
const char* const kLeaveAlone = "SELECT pg_advisory_unlock(111826183102)";
const char* const kBeginAlone = "BEGIN ISOLATION LEVEL SERIALIZABLE; SAVEPOINT work";

// Holds the store's lock exclusively for one attempt (session-level, so
// released here, or by the server when the connection is lost).
class Alone {
public:
    Alone(PostgresConnection& connection, bool alone) : connection_(connection), held_(alone) {
        if (held_) {
            connection_.execute(kTakeAlone);
        }
    }
    ~Alone() {
        if (held_ && !connection_.broken()) {
            connection_.rollbackQuietly();
            try {
                connection_.execute(kLeaveAlone);
            } catch (const StorageError&) {
            }
        }
    }

private:
    PostgresConnection& connection_;
    bool held_;
};

}  // namespace

// One pooled connection for the length of a transaction; a lost one is
// dropped instead of going back to the pool.
class PostgresStorage::Lease {
public:
    explicit Lease(PostgresStorage& storage) : storage_(storage) {
        std::unique_lock<std::mutex> lock(storage_.mutex_);
        storage_.returned_.wait(
            lock, [this] { return !storage_.idle_.empty() || storage_.open_ < storage_.limit_; });
        if (!storage_.idle_.empty()) {
            connection_ = std::move(storage_.idle_.back());
            storage_.idle_.pop_back();
            return;
        }
        ++storage_.open_;
        lock.unlock();
        try {
            connection_ = storage_.connect();
        } catch (...) {
            lock.lock();
            --storage_.open_;
            storage_.returned_.notify_one();
            throw;
        }
    }
    ~Lease() {
        std::lock_guard<std::mutex> lock(storage_.mutex_);
        if (connection_->broken()) {
            --storage_.open_;
        } else {
            storage_.idle_.push_back(std::move(connection_));
        }
        storage_.returned_.notify_one();
    }
    PostgresConnection& operator*() { return *connection_; }

private:
    PostgresStorage& storage_;
    std::unique_ptr<PostgresConnection> connection_;
};

PostgresStorage::PostgresStorage(const std::string& conninfo, int connections, int attemptsBeside)
    : conninfo_(conninfo),
      limit_(std::max(1, connections)),
      attemptsBeside_(std::max(1, attemptsBeside)) {
    std::unique_ptr<PostgresConnection> first = connect();
    PostgresSchema::migrate(*first);
    // A standby answers reads and its health check but refuses every write.
    if (first->query("SELECT current_setting('transaction_read_only')", {}).textAt(0, 0) == "on") {
        throw StorageError("the database takes no writes (a standby, or read-only by default)");
    }
    idle_.push_back(std::move(first));
    open_ = 1;
}

PostgresStorage::~PostgresStorage() = default;

std::unique_ptr<PostgresConnection> PostgresStorage::connect() {
    auto connection = std::make_unique<PostgresConnection>(conninfo_);
    // Every query of the store is keyed. A sequential scan, which the planner
    // picks for small tables, takes a predicate lock on the whole table at
    // SERIALIZABLE and makes every two transactions that touch it conflict.
    connection->execute("SET enable_seqscan = off");
    return connection;
}

PostgresStorage::Outcome PostgresStorage::attempt(PostgresConnection& connection,
                                                  const std::function<bool(StorageSession&)>& work,
                                                  std::exception_ptr& thrown, bool alone) {
    try {
        connection.execute(alone ? kBeginAlone : kBeginBeside);
    } catch (const StorageError&) {
        // A pooled connection the database closed since its last use
        // (a restart, a failover): nothing ran, so another may take over.
        if (connection.broken()) {
            return Outcome::Lost;
        }
        throw;
    }
    bool keep = false;
    try {
        PostgresSession session(connection);
        keep = work(session);
    } catch (const StorageConflict&) {
        return Outcome::Conflict;
    } catch (...) {
        thrown = std::current_exception();
    }
    if (!keep) {
        // Also undoes a failed statement's abort of the transaction.
        connection.execute("ROLLBACK TO SAVEPOINT work");
    }
    connection.execute("COMMIT");
    return keep ? Outcome::Committed : Outcome::Discarded;
}

bool PostgresStorage::transact(const std::function<bool(StorageSession&)>& work) {
    thread_local std::minstd_rand random(std::random_device{}());
    const int maxAttempts = attemptsBeside_ + (kMaxAttempts - kAttemptsBeside);
    for (int attempt = 1;; ++attempt) {
        std::exception_ptr thrown;
        Outcome outcome = Outcome::Conflict;
        {
            Lease connection(*this);
            bool alone = attempt > attemptsBeside_;
            try {
                Alone exclusive(*connection, alone);
                outcome = this->attempt(*connection, work, thrown, alone);
            } catch (const StorageConflict&) {
                outcome = Outcome::Conflict;  // at COMMIT: nothing was kept
            } catch (const StorageError&) {
                // The connection failed: what the work threw matters less
                // than that the store could not finish.
                (*connection).rollbackQuietly();
                throw;
            }
            (*connection).rollbackQuietly();
        }
        if (outcome == Outcome::Lost) {
            if (attempt == maxAttempts) {
                throw StorageError("the database keeps closing the connections");
            }
            continue;
        }
        if (outcome != Outcome::Conflict) {
            if (thrown) {
                std::rethrow_exception(thrown);
            }
            return outcome == Outcome::Committed;
        }
        if (attempt == maxAttempts) {
            throw StorageError("the transaction kept meeting concurrent ones (" +
                               std::to_string(maxAttempts) + " attempts)");
        }
        // Spread the runs that met apart, so that they do not meet again.
        int ceiling = std::min(1 << std::min(attempt, 10), 50);
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<int>(0, ceiling * 1000)(random)));
    }
}

void PostgresStorage::read(const std::function<void(StorageSession&)>& work) {
    for (int attempt = 1;; ++attempt) {
        Lease connection(*this);
        try {
            (*connection).execute("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
        } catch (const StorageError&) {
            if ((*connection).broken() && attempt < kMaxAttempts) {
                continue;  // closed since its last use: nothing ran
            }
            throw;
        }
        try {
            PostgresSession session(*connection);
            work(session);
        } catch (...) {
            (*connection).rollbackQuietly();
            throw;
        }
        (*connection).execute("COMMIT");
        return;
    }
}

}  // namespace gameserver
