/*
 * Wraps one SQLite handle: statements are prepared on first use and stay cached until the
 * destructor, and SQLite errors become StorageError.
 */
#include "storage/SqliteConnection.h"

#include "storage/Storage.h"

namespace gameserver {

SqliteConnection::SqliteConnection(const std::string& path) {
    int code =
        sqlite3_open_v2(path.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        // A failed open can still leave a handle, and the destructor does not run after a throwing
        // constructor, so it is closed here.
        sqlite3_close(db_);
        db_ = nullptr;
        throw StorageError("cannot open the database " + path + ": " + message);
    }
    // Another server process on the same file waits for the lock instead of
    // failing at once.
    sqlite3_busy_timeout(db_, 5000);
}

SqliteConnection::~SqliteConnection() {
    // SQLite refuses to close a handle that still has unfinalized statements.
    for (auto& entry : statements_) {
        sqlite3_finalize(entry.second);
    }
    sqlite3_close(db_);
}

void SqliteConnection::execute(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw StorageError(message);
    }
}

SqliteStatement SqliteConnection::prepare(const char* sql) {
    // The key is the pointer, not the text: pass a literal or a static string, whose address stays
    // valid and keeps its meaning.
    auto found = statements_.find(sql);
    if (found == statements_.end()) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
            throw StorageError(std::string("preparing a statement: ") + sqlite3_errmsg(db_));
        }
        found = statements_.emplace(sql, statement).first;
    }
    return SqliteStatement(db_, found->second);
}

}  // namespace gameserver
