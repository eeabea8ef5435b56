/*
 * Brings a SQLite file up to the newest schema. migrate first reads the version, refuses a newer
 * file and fills in the version table where a file has only user_version; then it applies the
 * steps above that version in order. Several servers may start on one file, so the version is read
 * again inside the transaction of each step.
 */
#include "storage/SqliteSchema.h"

#include <string>

#include "storage/Migrations.h"
#include "storage/Storage.h"

namespace gameserver {

namespace {

// Each applied step, by number; the version is the highest. The version is
// also kept in user_version, which servers from before this table read to
// refuse a newer file.
const char* const kVersionTable =
    "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER PRIMARY KEY, "
    "name TEXT NOT NULL, applied_at INTEGER)";

bool hasVersionTable(SqliteConnection& connection) {
    SqliteStatement s = connection.prepare(
        "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'schema_version'");
    return s.step();
}

int readVersion(SqliteConnection& connection) {
    // Without the table user_version decides; it is 0 in a new file, so migration starts at the
    // first step.
    if (hasVersionTable(connection)) {
        SqliteStatement s =
            connection.prepare("SELECT coalesce(max(version), 0) FROM schema_version");
        return s.step() ? s.intAt(0) : 0;
    }
    SqliteStatement s = connection.prepare("PRAGMA user_version");
    return s.step() ? s.intAt(0) : 0;
}

void record(SqliteConnection& connection, const Migration& step, bool applied) {
    SqliteStatement s = connection.prepare(
        applied ? "INSERT INTO schema_version (version, name, applied_at) "
                  "VALUES (?1, ?2, strftime('%s', 'now'))"
                : "INSERT INTO schema_version (version, name, applied_at) VALUES (?1, ?2, NULL)");
    s.bind(1, step.number).bind(2, std::string(step.name));
    s.run();
}

template <typename Work>
void inTransaction(SqliteConnection& connection, Work work) {
    // IMMEDIATE takes the write lock at once, so the version read inside cannot change before the
    // commit.
    connection.execute("BEGIN IMMEDIATE");
    try {
        work();
        connection.execute("COMMIT");
    } catch (...) {
        connection.execute("ROLLBACK");
        throw;
    }
}

}  // namespace

int SqliteSchema::currentVersion() {
    return static_cast<int>(Migrations::of("sqlite").size());
}

void SqliteSchema::migrate(SqliteConnection& connection) {
    const std::vector<Migration> steps = Migrations::of("sqlite");
    int version = 0;
    inTransaction(connection, [&] {
        version = readVersion(connection);
        Migrations::refuseNewer(version, static_cast<int>(steps.size()));
        // A file at user_version 3 gets the rows of its first three steps; a new file, at 0, gets
        // the table with its first step.
        if (version > 0 && !hasVersionTable(connection)) {
            // A file from before the table: its steps were applied, when is not known.
            connection.execute(kVersionTable);
            for (int i = 0; i < version; ++i) {
                record(connection, steps[i], false);
            }
        }
    });
    for (const Migration& step : steps) {
        if (step.number <= version) {
            continue;
        }
        // If another server has just applied step 4, the version reads 4, not 3, and this
        // transaction commits without a change.
        inTransaction(connection, [&] {
            // Another server may have migrated in the meantime.
            if (readVersion(connection) != step.number - 1) {
                return;
            }
            connection.execute(step.sql);
            connection.execute(kVersionTable);
            record(connection, step, true);
            std::string setVersion = "PRAGMA user_version = " + std::to_string(step.number);
            connection.execute(setVersion.c_str());
        });
    }
}

}  // namespace gameserver
