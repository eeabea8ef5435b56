#pragma once

// PostgresSchema: the PostgreSQL schema's creation and its migration steps.

#include "storage/PostgresConnection.h"

namespace gameserver {

// Creates the tables of a new database and brings an older one up to date
// by the numbered files of server/migrations/postgres, each in its own
// transaction, recorded in the schema_version table. Several servers may
// start on one database at once: an advisory lock lets one migrate while
// the others wait, then find nothing left to do.
class PostgresSchema {
public:
    static int currentVersion();
    // Throws StorageError, also for a database newer than this server knows.
    static void migrate(PostgresConnection& connection);
};

}  // namespace gameserver
