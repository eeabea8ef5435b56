#pragma once

// SqliteConnection: one open database file and its prepared-statement cache.

#include <sqlite3.h>

#include <string>
#include <unordered_map>

#include "storage/SqliteStatement.h"

namespace gameserver {

// One open SQLite database file with a cache of prepared statements.
// Not thread-safe: its owner serialises access.
class SqliteConnection {
public:
    // Opens (creating when absent) the file; throws StorageError.
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs SQL text without parameters (schema, pragmas, transaction control).
    void execute(const char* sql);
    // The cached statement for a fixed SQL text.
    SqliteStatement prepare(const char* sql);
    // Runs a fixed statement without parameters from the cache: transaction
    // control on every request, parsed once rather than each time.
    void run(const char* sql) { prepare(sql).run(); }
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace gameserver
