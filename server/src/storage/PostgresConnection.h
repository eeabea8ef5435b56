#pragma once

// PostgresConnection: one libpq connection, its prepared statements and result rows.

#include <libpq-fe.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "storage/Storage.h"

namespace gameserver {

// A transaction that met a concurrent one (a serialization failure, a
// deadlock, or a unique key taken by a transaction that committed first):
// nothing of it was kept, and running it again from the start may succeed.
class StorageConflict : public StorageError {
public:
    using StorageError::StorageError;
};

// One parameter of a statement, sent as text (NULL when absent).
class PostgresValue {
public:
    PostgresValue(std::int64_t value) : text_(std::to_string(value)), null_(false) {}
    PostgresValue(int value) : text_(std::to_string(value)), null_(false) {}
    PostgresValue(double value);
    PostgresValue(std::string value) : text_(std::move(value)), null_(false) {}
    PostgresValue(const char* value) : text_(value ? value : ""), null_(value == nullptr) {}
    const char* data() const { return null_ ? nullptr : text_.c_str(); }

private:
    std::string text_;
    bool null_;
};

// The rows a statement returned. Owns its libpq result.
class PostgresRows {
public:
    explicit PostgresRows(PGresult* result) : result_(result, &PQclear) {}
    int size() const { return PQntuples(result_.get()); }
    bool empty() const { return size() == 0; }
    // Rows changed by an INSERT, UPDATE or DELETE.
    int affected() const;
    bool isNull(int row, int column) const { return PQgetisnull(result_.get(), row, column); }
    std::string textAt(int row, int column) const;
    std::int64_t int64At(int row, int column) const;
    int intAt(int row, int column) const { return static_cast<int>(int64At(row, column)); }
    double doubleAt(int row, int column) const;
    // The column's index by name; throws StorageError when there is none.
    int column(const char* name) const;

private:
    std::unique_ptr<PGresult, decltype(&PQclear)> result_;
};

// One connection to a PostgreSQL database. Statements are prepared on
// their first use and kept for the connection's life, by their text.
// Not thread-safe: one transaction at a time uses it.
class PostgresConnection {
public:
    // Connects; throws StorageError. `conninfo` is a libpq URL
    // (postgresql://...) or key=value list.
    explicit PostgresConnection(const std::string& conninfo);
    ~PostgresConnection();
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    // Runs SQL text without parameters, several statements allowed (schema,
    // transaction control). Throws StorageError, StorageConflict.
    void execute(const char* sql);
    // Runs one statement with parameters $1, $2, ...
    PostgresRows query(const std::string& sql, std::initializer_list<PostgresValue> parameters);
    PostgresRows query(const std::string& sql, const std::vector<std::string>& parameters);
    // Whether the connection to the server was lost (it cannot be reused).
    bool broken() const;
    // Whether a transaction is open (or failed and not yet rolled back).
    bool inTransaction() const;
    // Rolls back what is open; a lost connection has nothing open.
    void rollbackQuietly();

private:
    // Throws unless the result is a success.
    PostgresRows check(PGresult* result, const std::string& what);
    PostgresRows run(const std::string& sql, const std::vector<const char*>& values);

    PGconn* connection_ = nullptr;
    std::unordered_map<std::string, std::string> prepared_;
};

}  // namespace gameserver
