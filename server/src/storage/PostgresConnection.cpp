/*
 * Wraps libpq so that results free themselves and failures become exceptions. Both query overloads
 * reduce their parameters to C string pointers for run, which prepares a statement the first time
 * it meets its text. Every result of running or preparing SQL goes through check, where the
 * SQLSTATE chooses between StorageConflict, WriteNeeded and plain StorageError. Prepared names
 * belong to one session, so their map lives as long as the connection.
 */
#include "storage/PostgresConnection.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace gameserver {

namespace {

// SQLSTATEs that mean "a concurrent transaction won; try again".
bool isConflict(const char* state) {
    // A unique_violation counts as a conflict even if the key was taken long ago, in which case
    // running again can fail the same way.
    return state && (std::strcmp(state, "40001") == 0 ||  // serialization_failure
                     std::strcmp(state, "40P01") == 0 ||  // deadlock_detected
                     std::strcmp(state, "23505") == 0);   // unique_violation
}

}  // namespace

PostgresValue::PostgresValue(double value) : null_(false) {
    char buffer[32];
    // 17 significant digits bring back the exact double; the longest such text has 24 characters
    // and fits the buffer.
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    text_ = buffer;
}

int PostgresRows::affected() const {
    const char* count = PQcmdTuples(result_.get());
    // libpq gives an empty text for commands that count no rows.
    return count && *count ? std::atoi(count) : 0;
}

std::string PostgresRows::textAt(int row, int column) const {
    // A NULL field also reads as an empty string; isNull tells the two apart.
    return std::string(PQgetvalue(result_.get(), row, column),
                       PQgetlength(result_.get(), row, column));
}

std::int64_t PostgresRows::int64At(int row, int column) const {
    const char* text = PQgetvalue(result_.get(), row, column);
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(text, &end, 10);
    // Refuses overflow, trailing characters and empty text, so a NULL field throws rather than
    // reading as 0.
    if (errno != 0 || end == text || *end != '\0') {
        throw StorageError(std::string("not an integer: ") + PQfname(result_.get(), column));
    }
    return value;
}

double PostgresRows::doubleAt(int row, int column) const {
    return std::strtod(PQgetvalue(result_.get(), row, column), nullptr);
}

int PostgresRows::column(const char* name) const {
    int index = PQfnumber(result_.get(), name);
    if (index < 0) {
        throw StorageError(std::string("no column ") + name + " in the result");
    }
    return index;
}

PostgresConnection::PostgresConnection(const std::string& conninfo)
    : connection_(PQconnectdb(conninfo.c_str())) {
    if (PQstatus(connection_) != CONNECTION_OK) {
        std::string message = connection_ ? PQerrorMessage(connection_) : "out of memory";
        // The destructor does not run when a constructor throws, so the connection is released
        // here, after its message has been copied.
        PQfinish(connection_);
        connection_ = nullptr;
        while (!message.empty() && message.back() == '\n') {
            message.pop_back();
        }
        throw StorageError("cannot connect to the database: " + message);
    }
    // Server messages (notices of IF NOT EXISTS and the like) are not the log's business.
    PQsetNoticeProcessor(
        connection_, [](void*, const char*) {}, nullptr);
}

PostgresConnection::~PostgresConnection() {
    PQfinish(connection_);
}

bool PostgresConnection::broken() const {
    return PQstatus(connection_) != CONNECTION_OK;
}

bool PostgresConnection::inTransaction() const {
    PGTransactionStatusType status = PQtransactionStatus(connection_);
    // After an error the server refuses further statements until a rollback, so a failed
    // transaction still counts as open.
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

void PostgresConnection::rollbackQuietly() {
    if (!broken() && inTransaction()) {
        try {
            execute("ROLLBACK");
        } catch (const StorageError&) {
        }
    }
}

PostgresRows PostgresConnection::check(PGresult* raw, const std::string& what) {
    // Takes ownership first, so the result is freed on every throw below; raw stays valid while
    // rows lives.
    PostgresRows rows(raw);
    ExecStatusType status = PQresultStatus(raw);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
        return rows;
    }
    // A null result reads as a fatal error, and its message is then found on the connection.
    std::string message = raw ? PQresultErrorMessage(raw) : PQerrorMessage(connection_);
    while (!message.empty() && message.back() == '\n') {
        message.pop_back();
    }
    message = what + ": " + message;
    const char* state = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
    if (isConflict(state)) {
        throw StorageConflict(message);
    }
    // read_only_sql_transaction: a change asked of a read (Storage::read).
    if (state && std::strcmp(state, "25006") == 0) {
        throw WriteNeeded(message);
    }
    throw StorageError(message);
}

void PostgresConnection::execute(const char* sql) {
    check(PQexec(connection_, sql), "running SQL");
}

PostgresRows PostgresConnection::query(const std::string& sql,
                                       std::initializer_list<PostgresValue> parameters) {
    std::vector<const char*> values;
    values.reserve(parameters.size());
    for (const PostgresValue& value : parameters) {
        // The pointers reach into the parameters, which outlive the call; a null pointer is sent
        // as SQL NULL.
        values.push_back(value.data());
    }
    return run(sql, values);
}

PostgresRows PostgresConnection::query(const std::string& sql,
                                       const std::vector<std::string>& parameters) {
    std::vector<const char*> values;
    values.reserve(parameters.size());
    for (const std::string& value : parameters) {
        values.push_back(value.c_str());
    }
    return run(sql, values);
}

PostgresRows PostgresConnection::run(const std::string& sql,
                                     const std::vector<const char*>& values) {
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
        // Names run s1, s2 and so on. The map is filled only after preparing succeeds, so a failed
        // text is prepared afresh next time.
        std::string name = "s" + std::to_string(prepared_.size() + 1);
        check(PQprepare(connection_, name.c_str(), sql.c_str(), 0, nullptr),
              "preparing a statement");
        found = prepared_.emplace(sql, name).first;
    }
    // Null lengths and formats mean text parameters, and the final 0 asks for text results, which
    // int64At and doubleAt parse.
    return check(PQexecPrepared(connection_, found->second.c_str(), static_cast<int>(values.size()),
                                values.data(), nullptr, nullptr, 0),
                 "running a statement");
}

}  // namespace gameserver
