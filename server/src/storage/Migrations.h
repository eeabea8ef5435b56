#pragma once

// Migrations: the numbered schema steps of each backend and the version check.

#include <cstddef>
#include <string>
#include <vector>

namespace gameserver {

// One migration file, server/migrations/<backend>/NNNN_name.sql, compiled
// into the server (Migrations.cmake). Migration n brings a database from
// schema version n - 1 to n. Append new files; never edit one that has
// shipped, since databases already past it will not run it again.
struct Migration {
    const char* backend;
    int number;
    const char* name;
    const char* sql;
};

// Invariant: for each backend the files are numbered 1..n without gaps
// (checked when the build is configured).
class Migrations {
public:
    // The steps of one backend ("sqlite", "postgres"), by number.
    static std::vector<Migration> of(const std::string& backend);
    // Throws StorageError when a database at `version` is newer than the
    // `known` steps: an older server must not run on it, since it would
    // neither read nor keep what the newer one stores.
    static void refuseNewer(int version, int known);
};

// The embedded files (generated).
extern const Migration kMigrationFiles[];
extern const std::size_t kMigrationFileCount;

}  // namespace gameserver
