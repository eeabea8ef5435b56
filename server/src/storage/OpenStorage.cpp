/*
 * Chooses the storage backend from the form of the database setting, and words that setting for
 * the log. Opening and describing share one prefix test, so they agree on what counts as
 * PostgreSQL.
 */
#include "storage/OpenStorage.h"

#include <libpq-fe.h>

#include <map>

#include "storage/PostgresStorage.h"
#include "storage/SqliteStorage.h"

namespace gameserver {

bool isPostgresDatabase(const std::string& database) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    return database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0;
}

std::unique_ptr<Storage> openStorage(const ServerSettings& settings) {
    if (isPostgresDatabase(settings.databasePath)) {
        return std::make_unique<PostgresStorage>(settings.databasePath, settings.threads);
    }
    return std::make_unique<SqliteStorage>(settings.databasePath);
}

std::string describeDatabase(const std::string& database) {
    if (!isPostgresDatabase(database)) {
        return database;
    }
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(database.c_str(), &error);
    if (!options) {
        // The parser's message may quote the URL, so it is dropped for a fixed text.
        PQfreemem(error);
        return "a PostgreSQL database (the URL does not read)";
    }
    std::map<std::string, std::string> given;
    // The array ends with an entry whose keyword is null. Values are copied because the options
    // are freed before use, and only the four looked up below reach the text.
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        if (o->val && *o->val) {
            given[o->keyword] = o->val;
        }
    }
    PQconninfoFree(options);
    auto value = [&](const char* key, const char* otherwise) {
        auto found = given.find(key);
        return found != given.end() ? found->second : std::string(otherwise);
    };
    return "PostgreSQL database " + value("dbname", "(the user's)") + " on " +
           value("host", "the default socket") + " port " + value("port", "5432") + " as " +
           value("user", "the login user");
}

}  // namespace gameserver
