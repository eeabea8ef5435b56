#pragma once

// SqliteSchema: the schema's creation and its migration steps.

#include "storage/SqliteConnection.h"

namespace gameserver {

// Creates the tables of a new database and brings an older one up to date
// by the numbered files of server/migrations/sqlite. The version is the
// highest step in the schema_version table, mirrored in SQLite's
// user_version (what servers from before the table read); each step runs in
// its own transaction, so a failed step leaves the file at the previous
// version.
class SqliteSchema {
public:
    static int currentVersion();
    // Throws StorageError, also for a file newer than this server knows.
    static void migrate(SqliteConnection& connection);
};

}  // namespace gameserver
