#pragma once

// openStorage: the store the settings name, SQLite or PostgreSQL.

#include <memory>
#include <string>

#include "config/ServerSettings.h"
#include "storage/Storage.h"

namespace gameserver {

// Whether the `database` setting names a PostgreSQL database (a
// postgresql:// or postgres:// URL) rather than an SQLite file.
bool isPostgresDatabase(const std::string& database);

// Opens the store of the `database` setting: a PostgreSQL database for a
// URL, with up to `threads` connections (one per request in progress), the
// SQLite file of that path otherwise. Throws StorageError.
std::unique_ptr<Storage> openStorage(const ServerSettings& settings);

// The database as the log may show it: a URL's password and other options
// left out.
std::string describeDatabase(const std::string& database);

}  // namespace gameserver
