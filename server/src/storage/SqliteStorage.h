#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "storage/SqliteConnection.h"
#include "storage/Storage.h"

namespace gameserver {

// The store in one SQLite file: write-ahead log, full synchronous commits
// (a committed purchase survives a power cut), schema migrated on open.
// Transactions run one at a time on one connection, each begun IMMEDIATE so
// that a second server process on the same file cannot interleave with a
// read-modify-write either.
class SqliteStorage : public Storage {
public:
    // Throws StorageError when the file cannot be opened or migrated.
    explicit SqliteStorage(const std::string& path);
    ~SqliteStorage() override;

    bool transact(const std::function<bool(StorageSession&)>& work) override;

private:
    std::mutex mutex_;
    std::unique_ptr<SqliteConnection> connection_;
    std::unique_ptr<StorageSession> session_;
};

}  // namespace gameserver
