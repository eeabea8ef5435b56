#include "storage/SqliteStorage.h"

#include "storage/SqliteSchema.h"
#include "storage/SqliteSession.h"

namespace gameserver {

SqliteStorage::SqliteStorage(const std::string& path)
    : connection_(std::make_unique<SqliteConnection>(path)) {
    {
        SqliteStatement mode = connection_->prepare("PRAGMA journal_mode = WAL");
        if (!mode.step() || mode.textAt(0) != "wal") {
            throw StorageError("the database " + path + " cannot use a write-ahead log");
        }
    }
    connection_->execute("PRAGMA synchronous = FULL");
    connection_->execute("PRAGMA foreign_keys = ON");
    SqliteSchema::migrate(*connection_);
    session_ = std::make_unique<SqliteSession>(*connection_);
}

SqliteStorage::~SqliteStorage() = default;

bool SqliteStorage::transact(const std::function<bool(StorageSession&)>& work) {
    std::lock_guard<std::mutex> lock(mutex_);
    connection_->execute("BEGIN IMMEDIATE");
    bool commit = false;
    try {
        commit = work(*session_);
    } catch (...) {
        connection_->execute("ROLLBACK");
        throw;
    }
    if (!commit) {
        connection_->execute("ROLLBACK");
        return false;
    }
    try {
        connection_->execute("COMMIT");
    } catch (...) {
        // A failed COMMIT may leave the transaction open.
        if (!sqlite3_get_autocommit(connection_->handle())) {
            connection_->execute("ROLLBACK");
        }
        throw;
    }
    return true;
}

}  // namespace gameserver
