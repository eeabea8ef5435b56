#pragma once

// The players table's column list and the player SQL built from it.

#include <functional>
#include <string>
#include <vector>

#include "storage/Records.h"
#include "storage/SqliteStatement.h"

namespace gameserver {

// The columns of the players table, each paired with its PlayerRecord field
// in one table (PlayerColumns.cpp). The player SQL is built from that table
// and values are bound and read by column name, so a column added, dropped or
// moved cannot shift the others. token_digest is kept apart: it is set on its
// own and never read into a record.

// "SELECT <every player column> FROM players " followed by `condition`.
std::string playerSelectSql(const char* condition);
// Inserts a new row: every column but id, as named parameters ":<column>".
const char* playerInsertSql();
// Saves what play changes: every column but those fixed at creation
// (id, device_id, account, promote_code, created_at), WHERE id = :id.
const char* playerUpdateSql();

// The same statements with positional parameters ($1, $2, ...), for a
// backend that sends values as text: the insert returns the new id, the
// update takes the id last. The values come in the parameters' order.
const std::string& playerInsertPositionalSql();
const std::string& playerUpdatePositionalSql();
std::vector<std::string> playerInsertValues(const PlayerRecord& player);
std::vector<std::string> playerUpdateValues(const PlayerRecord& player);
// Fills every column field of `player` from its text, given by column name.
void readPlayerTexts(const std::function<std::string(const char* column)>& text,
                     PlayerRecord& player);

void bindPlayerInsert(SqliteStatement& statement, const PlayerRecord& player);
void bindPlayerUpdate(SqliteStatement& statement, const PlayerRecord& player);
// Fills every column field of `player` from the current row of a statement
// built with playerSelectSql.
void readPlayerRow(const SqliteStatement& statement, PlayerRecord& player);

}  // namespace gameserver
