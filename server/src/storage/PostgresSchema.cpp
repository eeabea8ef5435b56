#include "storage/PostgresSchema.h"

#include "storage/Migrations.h"

namespace gameserver {

namespace {

// Held for the length of each migration transaction; the number only has
// to be one no other program takes on the same database ("orvane" in ASCII).
const char* const kLockAndTable =
    "SELECT pg_advisory_xact_lock(111826183101);"
    "CREATE TABLE IF NOT EXISTS schema_version (version BIGINT PRIMARY KEY, "
    "name TEXT NOT NULL, applied_at TIMESTAMPTZ NOT NULL DEFAULT now())";

int readVersion(PostgresConnection& connection) {
    PostgresRows rows =
        connection.query("SELECT coalesce(max(version), 0) FROM schema_version", {});
    return rows.intAt(0, 0);
}

template <typename Work>
void inTransaction(PostgresConnection& connection, Work work) {
    connection.execute("BEGIN");
    try {
        connection.execute(kLockAndTable);
        work();
        connection.execute("COMMIT");
    } catch (...) {
        if (!connection.broken()) {
            try {
                connection.execute("ROLLBACK");
            } catch (const StorageError&) {
            }
        }
        throw;
    }
}

}  // namespace

int PostgresSchema::currentVersion() {
    return static_cast<int>(Migrations::of("postgres").size());
}

void PostgresSchema::migrate(PostgresConnection& connection) {
    const std::vector<Migration> steps = Migrations::of("postgres");
    int version = 0;
    inTransaction(connection, [&] {
        version = readVersion(connection);
        Migrations::refuseNewer(version, static_cast<int>(steps.size()));
    });
    for (const Migration& step : steps) {
        if (step.number <= version) {
            continue;
        }
        inTransaction(connection, [&] {
            // Another server may have migrated while this one waited for the lock.
            if (readVersion(connection) != step.number - 1) {
                return;
            }
            connection.execute(step.sql);
            connection.query("INSERT INTO schema_version (version, name) VALUES ($1, $2)",
                             {step.number, step.name});
        });
    }
}

}  // namespace gameserver
