/*
 * Keeps the players table and PlayerRecord in step through one table of columns, from which the
 * SQL, the bound values and the reading of rows are derived. Each entry says when its column is
 * written and points to the record's member, whose type decides how the value is converted. SQLite
 * statements bind by parameter name, whereas the positional form needs the SQL and its value list
 * to walk the table in the same order with the same filter. The insert and update texts are built
 * once and kept; the select is built on each call.
 */
#include "storage/PlayerColumns.h"

#include <cstdint>
#include <type_traits>
#include <variant>

namespace gameserver {

namespace {

// Decides which statements name a column. A Never column is left out of the insert and of the
// update's assignments, yet it still serves to find the row to update.
enum class Written {
    Never,       // id: given by the database
    AtCreation,  // fixed for the player's lifetime
    Always,      // saved with every change
};

using Field =
    std::variant<std::int64_t PlayerRecord::*, int PlayerRecord::*, std::string PlayerRecord::*>;

struct PlayerColumn {
    const char* name;
    Written written;
    // A pointer to member is not tied to one record, so the same entry reads and fills any
    // PlayerRecord.
    Field field;
};

// Each name must exist as a column of the players table, and each field must have one of the three
// types of Field. Moving an entry is harmless, since SQL and values both follow this order. id
// must stay the sole Never entry: bindPlayerUpdate binds every such column, while the update's SQL
// has only :id beside its assignments.
const PlayerColumn kColumns[] = {
    {"id", Written::Never, &PlayerRecord::id},
    {"device_id", Written::AtCreation, &PlayerRecord::deviceId},
    {"account", Written::AtCreation, &PlayerRecord::account},
    {"promote_code", Written::AtCreation, &PlayerRecord::promoteCode},
    {"created_at", Written::AtCreation, &PlayerRecord::createdAt},
    {"nickname", Written::Always, &PlayerRecord::nickname},
    {"coins", Written::Always, &PlayerRecord::coins},
    {"diamonds", Written::Always, &PlayerRecord::diamonds},
    {"energy", Written::Always, &PlayerRecord::energy},
    {"energy_anchor", Written::Always, &PlayerRecord::energyAnchor},
    {"extra_energy", Written::Always, &PlayerRecord::extraEnergy},
    {"skill_ready_at", Written::Always, &PlayerRecord::skillReadyAt},
    {"current_level", Written::Always, &PlayerRecord::currentLevel},
    {"max_level", Written::Always, &PlayerRecord::maxLevel},
    {"current_chapter", Written::Always, &PlayerRecord::currentChapter},
    {"max_chapter", Written::Always, &PlayerRecord::maxChapter},
    {"max_score", Written::Always, &PlayerRecord::maxScore},
    {"win_streak", Written::Always, &PlayerRecord::winStreak},
    {"games_played", Written::Always, &PlayerRecord::gamesPlayed},
    {"games_won", Written::Always, &PlayerRecord::gamesWon},
    {"best_combo", Written::Always, &PlayerRecord::bestCombo},
    {"best_win_streak", Written::Always, &PlayerRecord::bestWinStreak},
    {"last_used_props", Written::Always, &PlayerRecord::lastUsedProps},
    {"sign_count", Written::Always, &PlayerRecord::signCount},
    {"last_sign_day", Written::Always, &PlayerRecord::lastSignDay},
    {"rank_place", Written::Always, &PlayerRecord::rankPlace},
    {"rank_change", Written::Always, &PlayerRecord::rankChange},
};

std::string parameter(const PlayerColumn& column) {
    return std::string(":") + column.name;
}

void bindColumn(SqliteStatement& statement, const PlayerColumn& column,
                const PlayerRecord& player) {
    // Looked up by name, so the order of binding need not match the order in the SQL.
    int index = statement.parameterIndex(parameter(column).c_str());
    // The generic lambda is compiled once for each type in Field, which picks the bind overload
    // for that type.
    std::visit([&](auto member) { statement.bind(index, player.*member); }, column.field);
}

std::string buildInsertSql() {
    std::string names;
    std::string values;
    for (const PlayerColumn& column : kColumns) {
        if (column.written == Written::Never) {
            continue;
        }
        // Both lists grow together, so one test places the commas of both: "device_id, account"
        // goes with ":device_id, :account".
        if (!names.empty()) {
            names += ", ";
            values += ", ";
        }
        names += column.name;
        values += parameter(column);
    }
    return "INSERT INTO players (" + names + ") VALUES (" + values + ")";
}

std::string buildUpdateSql() {
    std::string assignments;
    for (const PlayerColumn& column : kColumns) {
        if (column.written != Written::Always) {
            continue;
        }
        if (!assignments.empty()) {
            assignments += ", ";
        }
        assignments += std::string(column.name) + " = " + parameter(column);
    }
    return "UPDATE players SET " + assignments + " WHERE id = :id";
}

// The value of one column as text, for a backend that sends its
// parameters as text.
std::string columnText(const PlayerColumn& column, const PlayerRecord& player) {
    return std::visit(
        [&](auto member) {
            using Value = std::decay_t<decltype(player.*member)>;
            // The branch is chosen at compile time because std::to_string does not take a string.
            // The decay above strips the const reference that would make this comparison fail.
            if constexpr (std::is_same_v<Value, std::string>) {
                return player.*member;
            } else {
                return std::to_string(player.*member);
            }
        },
        column.field);
}

// "INSERT ..." or "UPDATE ..." with positional parameters $1, $2, ... in
// the order of the columns written (the update's id last).
std::string buildPositionalSql(bool insert) {
    std::string names;
    std::string values;
    std::string assignments;
    // Counts only the columns written, so the numbers have no gaps: the insert skips id and gives
    // device_id $1, while the update starts with nickname as $1.
    int n = 0;
    for (const PlayerColumn& column : kColumns) {
        // Must pick the same columns as playerInsertValues and playerUpdateValues, or values would
        // land under the wrong numbers.
        bool written =
            insert ? column.written != Written::Never : column.written == Written::Always;
        if (!written) {
            continue;
        }
        std::string parameter = "$" + std::to_string(++n);
        if (n > 1) {
            names += ", ";
            values += ", ";
            assignments += ", ";
        }
        names += column.name;
        values += parameter;
        assignments += std::string(column.name) + " = " + parameter;
    }
    // The update has 22 Always columns, $1 to $22, so its id is $23, the place where
    // playerUpdateValues appends it.
    return insert ? "INSERT INTO players (" + names + ") VALUES (" + values + ") RETURNING id"
                  : "UPDATE players SET " + assignments + " WHERE id = $" + std::to_string(n + 1);
}

}  // namespace

// The condition becomes part of the SQL as it stands, so values belong in its parameters and not
// in its text.
std::string playerSelectSql(const char* condition) {
    std::string names;
    for (const PlayerColumn& column : kColumns) {
        if (!names.empty()) {
            names += ", ";
        }
        names += column.name;
    }
    return "SELECT " + names + " FROM players " + condition;
}

// The connection caches statements by the address of their text: one
// string each for the life of the process.
const char* playerInsertSql() {
    static const std::string sql = buildInsertSql();
    return sql.c_str();
}

const char* playerUpdateSql() {
    static const std::string sql = buildUpdateSql();
    return sql.c_str();
}

void bindPlayerInsert(SqliteStatement& statement, const PlayerRecord& player) {
    for (const PlayerColumn& column : kColumns) {
        if (column.written != Written::Never) {
            bindColumn(statement, column, player);
        }
    }
}

void bindPlayerUpdate(SqliteStatement& statement, const PlayerRecord& player) {
    for (const PlayerColumn& column : kColumns) {
        // Never stands for id here, which fills the :id of the WHERE clause. The AtCreation
        // columns are skipped because the update has no parameters for them.
        if (column.written == Written::Always || column.written == Written::Never) {
            bindColumn(statement, column, player);
        }
    }
}

const std::string& playerInsertPositionalSql() {
    // PostgresConnection finds prepared statements by their text, not their address, so the static
    // here only saves rebuilding it.
    static const std::string sql = buildPositionalSql(true);
    return sql;
}

const std::string& playerUpdatePositionalSql() {
    static const std::string sql = buildPositionalSql(false);
    return sql;
}

std::vector<std::string> playerInsertValues(const PlayerRecord& player) {
    std::vector<std::string> values;
    for (const PlayerColumn& column : kColumns) {
        if (column.written != Written::Never) {
            values.push_back(columnText(column, player));
        }
    }
    return values;
}

std::vector<std::string> playerUpdateValues(const PlayerRecord& player) {
    std::vector<std::string> values;
    for (const PlayerColumn& column : kColumns) {
        if (column.written == Written::Always) {
            values.push_back(columnText(column, player));
        }
    }
    // Matches the WHERE parameter, numbered one past the last assignment.
    values.push_back(std::to_string(player.id));
    return values;
}

void readPlayerTexts(const std::function<std::string(const char* column)>& text,
                     PlayerRecord& player) {
    // Reading takes every column, id included, whatever its Written value.
    for (const PlayerColumn& column : kColumns) {
        std::string value = text(column.name);
        std::visit(
            [&](auto member) {
                using Value = std::decay_t<decltype(player.*member)>;
                if constexpr (std::is_same_v<Value, std::string>) {
                    player.*member = value;
                } else {
                    // The text must hold a number: stoll throws on an empty one. The cast narrows
                    // the result for int fields.
                    player.*member = static_cast<Value>(std::stoll(value));
                }
            },
            column.field);
    }
}

void readPlayerRow(const SqliteStatement& statement, PlayerRecord& player) {
    for (const PlayerColumn& column : kColumns) {
        // Found by name, so the order of the selected columns does not matter.
        int index = statement.columnIndex(column.name);
        std::visit(
            [&](auto member) {
                using Value = std::decay_t<decltype(player.*member)>;
                if constexpr (std::is_same_v<Value, std::string>) {
                    player.*member = statement.textAt(index);
                } else {
                    player.*member = static_cast<Value>(statement.int64At(index));
                }
            },
            column.field);
    }
}

}  // namespace gameserver
