#pragma once

// PostgresStorage: the store in a PostgreSQL database that several servers share.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "storage/PostgresConnection.h"
#include "storage/Storage.h"

namespace gameserver {

// The store in one PostgreSQL database, which any number of server
// processes may use at once.
//
// Every transaction runs at SERIALIZABLE isolation: PostgreSQL lets it
// commit only if the outcome is the one some serial order of the
// transactions would give, and otherwise fails it with a serialization
// failure, which `transact` answers by running the work again from the
// start, after a short random pause that grows. Conflicts are judged by
// index pages, not rows, so transactions of different players meet now and
// then, and a burst of logins (each counts the players ahead of it) meets
// often: after kAttemptsBeside attempts a transaction runs alone, holding
// exclusively the lock that every other transaction of every server holds
// shared, so it cannot meet another and the retry is bounded
// (kMaxAttempts, against programs other than the servers).
//
// So `work` must have no effect outside the session that it does not redo
// on a second run; the dispatcher's only sets its reply. Work that returns
// false or throws is rolled back to its start and the empty transaction is
// still committed: its reads must have been a serial view too, or the work
// runs again.
//
// Each transaction takes one connection of a pool (at most `connections`,
// opened as needed; one the database closed is dropped, and a transaction
// that finds its connection closed before it began takes another); commits are flushed by
// PostgreSQL as its settings say (synchronous_commit on by default).
class PostgresStorage : public Storage {
public:
    static constexpr int kAttemptsBeside = 30;
    static constexpr int kMaxAttempts = 34;

    // Connects, migrates the schema and checks that the database takes
    // writes; throws StorageError. `attemptsBeside` is the number of
    // attempts before a transaction runs alone (kAttemptsBeside; the
    // retries after it stay within kMaxAttempts - kAttemptsBeside).
    PostgresStorage(const std::string& conninfo, int connections,
                    int attemptsBeside = kAttemptsBeside);
    ~PostgresStorage() override;

    bool transact(const std::function<bool(StorageSession&)>& work) override;
    // On a snapshot (REPEATABLE READ, READ ONLY): it waits for no write, as
    // PostgreSQL keeps the row versions a snapshot needs, and a change
    // asked of it fails in PostgreSQL and throws WriteNeeded. The snapshot
    // is the one SQLite's reads get: every transaction committed before it.
    void read(const std::function<void(StorageSession&)>& work) override;

private:
    class Lease;

    enum class Outcome { Committed, Discarded, Conflict, Lost };
    Outcome attempt(PostgresConnection& connection,
                    const std::function<bool(StorageSession&)>& work, std::exception_ptr& thrown,
                    bool alone);
    std::unique_ptr<PostgresConnection> connect();

    const std::string conninfo_;
    const int limit_;
    const int attemptsBeside_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<PostgresConnection>> idle_;
    int open_ = 0;
};

}  // namespace gameserver
