/*
 * Carries a cached statement through one use: bind the values, step through the rows or run it,
 * read the columns, and let the destructor make it ready again. SQLite's result codes become
 * exceptions here, in check for bindings and in step for execution. SQLite refuses new bindings on
 * a statement that has been stepped and not reset, so binding comes before the first step or after
 * run.
 */
#include "storage/SqliteStatement.h"

#include <cstring>

#include "storage/Storage.h"

namespace gameserver {

SqliteStatement::SqliteStatement(sqlite3* db, sqlite3_stmt* statement)
    : db_(db), statement_(statement) {}

// Resets without finalizing, because the statement belongs to the cache. Bindings survive a reset,
// so they are cleared separately.
SqliteStatement::~SqliteStatement() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

void SqliteStatement::check(int code, const char* what) const {
    if (code != SQLITE_OK) {
        throw StorageError(std::string(what) + ": " + sqlite3_errmsg(db_));
    }
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
    check(sqlite3_bind_int64(statement_, index, value), "binding an integer");
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, double value) {
    check(sqlite3_bind_double(statement_, index, value), "binding a number");
    return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary string may be passed. The explicit
// length keeps embedded zero bytes.
SqliteStatement& SqliteStatement::bind(int index, const std::string& value) {
    check(sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()),
                            SQLITE_TRANSIENT),
          "binding a text");
    return *this;
}

int SqliteStatement::parameterIndex(const char* name) const {
    int index = sqlite3_bind_parameter_index(statement_, name);
    if (index == 0) {
        throw StorageError(std::string("no parameter ") + name + " in: " + sqlite3_sql(statement_));
    }
    return index;
}

bool SqliteStatement::step() {
    int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code == SQLITE_DONE) {
        return false;
    }
    // A change asked on a read connection (query_only).
    if ((code & 0xff) == SQLITE_READONLY) {
        // The low byte is the primary code, so extended variants match too: 1032 & 0xff is 8,
        // SQLITE_READONLY.
        throw WriteNeeded(std::string("a change on a read-only snapshot: ") + sqlite3_errmsg(db_));
    }
    throw StorageError(std::string("running a statement: ") + sqlite3_errmsg(db_));
}

int SqliteStatement::run() {
    while (step()) {
    }
    // Ready to be bound and run again within the same scope.
    sqlite3_reset(statement_);
    // SQLite counts the rows of the connection's latest INSERT, UPDATE or DELETE; after another
    // kind of statement the number is an older one.
    return sqlite3_changes(db_);
}

std::int64_t SqliteStatement::int64At(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::doubleAt(int column) const {
    return sqlite3_column_double(statement_, column);
}

// The text is fetched before its length, since fetching may convert the value and change its size.
// NULL reads as an empty string.
std::string SqliteStatement::textAt(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    int length = sqlite3_column_bytes(statement_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length))
                : std::string();
}

int SqliteStatement::columnIndex(const char* name) const {
    int count = sqlite3_column_count(statement_);
    for (int column = 0; column < count; ++column) {
        if (std::strcmp(sqlite3_column_name(statement_, column), name) == 0) {
            return column;
        }
    }
    throw StorageError(std::string("no column ") + name + " in: " + sqlite3_sql(statement_));
}

}  // namespace gameserver
