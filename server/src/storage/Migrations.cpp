/*
 * Picks one backend's embedded migrations in ascending order, and refuses a database whose schema
 * is newer than the steps this server knows.
 */
#include "storage/Migrations.h"

#include <algorithm>

#include "storage/Storage.h"

namespace gameserver {

std::vector<Migration> Migrations::of(const std::string& backend) {
    std::vector<Migration> steps;
    for (std::size_t i = 0; i < kMigrationFileCount; ++i) {
        if (backend == kMigrationFiles[i].backend) {
            steps.push_back(kMigrationFiles[i]);
        }
    }
    // Each step starts from the schema the one before it left, so the order of the embedded array
    // is not relied on.
    std::sort(steps.begin(), steps.end(),
              [](const Migration& a, const Migration& b) { return a.number < b.number; });
    return steps;
}

void Migrations::refuseNewer(int version, int known) {
    // An equal or lower version passes.
    if (version > known) {
        throw StorageError("the database has schema version " + std::to_string(version) +
                           ", newer than this server's " + std::to_string(known) +
                           ": it was upgraded by a newer server; run that version (or newer) "
                           "on it, or restore a copy made before the upgrade");
    }
}

}  // namespace gameserver
