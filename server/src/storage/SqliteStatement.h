#pragma once

// SqliteStatement: a borrowed prepared statement, its bindings and its rows.

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace gameserver {

// A prepared statement borrowed from the connection's cache. Binding starts
// at index 1; the statement is reset and its bindings cleared when the
// wrapper goes out of scope, so the cached statement is ready for its next
// use. Values are bound, never pasted into the SQL text.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, sqlite3_stmt* statement);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& bind(int index, std::int64_t value);
    SqliteStatement& bind(int index, int value) { return bind(index, std::int64_t{value}); }
    SqliteStatement& bind(int index, double value);
    SqliteStatement& bind(int index, const std::string& value);
    // The index of the named parameter (":name", as written in the SQL);
    // throws StorageError when the statement has none by that name.
    int parameterIndex(const char* name) const;

    // True while a row is available; throws StorageError on failure.
    bool step();
    // Runs a statement that returns no rows and resets it for another run;
    // returns the changed row count.
    int run();

    std::int64_t int64At(int column) const;
    int intAt(int column) const { return static_cast<int>(int64At(column)); }
    double doubleAt(int column) const;
    std::string textAt(int column) const;
    // The index of the result column called `name`; throws StorageError when
    // the statement returns none by that name.
    int columnIndex(const char* name) const;

private:
    void check(int code, const char* what) const;

    sqlite3* db_;
    sqlite3_stmt* statement_;
};

}  // namespace gameserver
