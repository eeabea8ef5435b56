/*
 * Runs the store's operations as SQL on one connection and turns the result rows back into
 * records. Lookups pass their rows to small readers, most of which take columns by position, so
 * the order in a SELECT list and in its reader has to change together. Saves are mostly upserts,
 * which lets a caller store a record without knowing whether its row exists. No method begins,
 * commits or rolls back; that belongs to the code that owns the transaction, which may run the
 * same work again after a conflict. For that reason no results are kept here between calls.
 */
#include "storage/PostgresSession.h"

#include "storage/PlayerColumns.h"

namespace gameserver {

namespace {

// Kinds of player_items rows.
constexpr int kPropItem = 1;
// These numbers are stored in the kind column, so changing one would make existing rows load as
// the other kind.
constexpr int kSkillItem = 2;

// Builds one progress record by column position: level, treasure tag, collected, stars, best
// score. Both SELECTs on treasure_progress list their columns in this order. The collected flag is
// stored as 0 or 1 and becomes a bool here.
TreasureProgress treasureAt(const PostgresRows& rows, int row) {
    return {rows.intAt(row, 0), rows.intAt(row, 1), rows.intAt(row, 2) != 0, rows.intAt(row, 3),
            rows.int64At(row, 4)};
}

}  // namespace

// Shared end of the four player lookups. It reads only row 0, so a lookup is expected to match one
// player at most, and it fetches the columns by name, which leaves the SELECT list free to change
// its order.
std::optional<PlayerRecord> PostgresSession::loadPlayer(const PostgresRows& rows) {
    if (rows.empty()) {
        return std::nullopt;
    }
    PlayerRecord player;
    readPlayerTexts([&](const char* column) { return rows.textAt(0, rows.column(column)); },
                    player);
    // Runs after the columns are read, because the second query needs player.id.
    loadItems(player);
    return player;
}

// Fills both level maps from one query. A player without item rows keeps the maps as they were.
void PostgresSession::loadItems(PlayerRecord& player) {
    PostgresRows rows =
        db_.query("SELECT kind, tag, level FROM player_items WHERE player_id = $1", {player.id});
    for (int i = 0; i < rows.size(); ++i) {
        // Any kind other than kPropItem lands in skillLevels, so a third kind of row would need
        // its own case here.
        auto& levels = rows.intAt(i, 0) == kPropItem ? player.propLevels : player.skillLevels;
        levels[rows.intAt(i, 1)] = rows.intAt(i, 2);
    }
}

// The SQL text is built on the first call and reused afterwards, as in the three lookups below;
// only the parameter differs between calls.
std::optional<PlayerRecord> PostgresSession::playerByDevice(const std::string& deviceId) {
    static const std::string sql = playerSelectSql("WHERE device_id = $1");
    return loadPlayer(db_.query(sql, {deviceId}));
}

std::optional<PlayerRecord> PostgresSession::playerByTokenDigest(const std::string& digest) {
    static const std::string sql = playerSelectSql("WHERE token_digest = $1");
    return loadPlayer(db_.query(sql, {digest}));
}

std::optional<PlayerRecord> PostgresSession::playerById(std::int64_t id) {
    static const std::string sql = playerSelectSql("WHERE id = $1");
    return loadPlayer(db_.query(sql, {id}));
}

// One string is compared with two columns. It can identify a single player only because
// createPlayer refuses an account that equals someone's promote code, and the reverse.
std::optional<PlayerRecord> PostgresSession::playerByCode(const std::string& code) {
    static const std::string sql = playerSelectSql("WHERE promote_code = $1 OR account = $1");
    return loadPlayer(db_.query(sql, {code}));
}

// A device, account or code taken by a transaction that commits meanwhile
// shows as a unique key violation, a StorageConflict: PostgresStorage runs
// the work again, and this check then sees the row.
bool PostgresSession::createPlayer(PlayerRecord& player) {
    // Account and promote code are checked crosswise as well as each against its own column. If a
    // player has the promote code "K7", a new player with the account "K7" is turned down, since
    // playerByCode("K7") would otherwise match both.
    PostgresRows taken = db_.query(
        "SELECT 1 FROM players WHERE device_id = $1 OR account = $2 OR promote_code = $3 "
        "OR account = $3 OR promote_code = $2",
        {player.deviceId, player.account, player.promoteCode});
    if (!taken.empty()) {
        return false;
    }
    // The insert hands back the new row's id as its first column. The order of playerInsertValues
    // has to match the numbered parameters of the statement.
    PostgresRows id = db_.query(playerInsertPositionalSql(), playerInsertValues(player));
    // The id must be set before savePlayer, which uses it as the key of the item rows. The
    // caller's record keeps this id even if the transaction is later discarded.
    player.id = id.int64At(0, 0);
    savePlayer(player);
    return true;
}

// Updates the player's row, then writes the item levels one statement at a time. Items are added
// or changed but not deleted: a tag missing from the maps keeps its stored row and comes back with
// the next load.
void PostgresSession::savePlayer(const PlayerRecord& player) {
    db_.query(playerUpdatePositionalSql(), playerUpdateValues(player));
    // The closing WHERE skips rows whose level is unchanged. With a stored level of 3, saving 3
    // writes nothing and saving 4 updates the row.
    const std::string item =
        "INSERT INTO player_items (player_id, kind, tag, level) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT (player_id, kind, tag) DO UPDATE SET level = excluded.level "
        "WHERE player_items.level != excluded.level";
    auto saveItems = [&](int kind, const std::map<int, int>& levels) {
        for (const auto& [tag, level] : levels) {
            db_.query(item, {player.id, kind, tag, level});
        }
    };
    saveItems(kPropItem, player.propLevels);
    saveItems(kSkillItem, player.skillLevels);
}

// Replaces the stored digest, so playerByTokenDigest no longer finds the player by the previous
// one. An id without a row changes nothing and raises no error.
void PostgresSession::setTokenDigest(std::int64_t playerId, const std::string& digest) {
    db_.query("UPDATE players SET token_digest = $1 WHERE id = $2", {digest, playerId});
}

// The query has no ORDER BY, so callers can't rely on the order of the list.
std::vector<TreasureProgress> PostgresSession::treasureProgress(std::int64_t playerId) {
    PostgresRows rows = db_.query(
        "SELECT level, treasure_tag, collected, stars, best_score FROM treasure_progress "
        "WHERE player_id = $1",
        {playerId});
    std::vector<TreasureProgress> list;
    for (int i = 0; i < rows.size(); ++i) {
        list.push_back(treasureAt(rows, i));
    }
    return list;
}

std::optional<TreasureProgress> PostgresSession::treasure(std::int64_t playerId, int level,
                                                          int treasureTag) {
    PostgresRows rows = db_.query(
        "SELECT level, treasure_tag, collected, stars, best_score FROM treasure_progress "
        "WHERE player_id = $1 AND level = $2 AND treasure_tag = $3",
        {playerId, level, treasureTag});
    if (rows.empty()) {
        return std::nullopt;
    }
    return treasureAt(rows, 0);
}

// Overwrites the stored values with those given, even when they are lower: saving a best score of
// 500 over 800 leaves 500. A caller that wants to keep the higher one has to merge before saving.
void PostgresSession::saveTreasure(std::int64_t playerId, const TreasureProgress& p) {
    db_.query(
        "INSERT INTO treasure_progress (player_id, level, treasure_tag, collected, stars, "
        "best_score) VALUES ($1, $2, $3, $4, $5, $6) "
        "ON CONFLICT (player_id, level, treasure_tag) DO UPDATE SET collected = "
        "excluded.collected, stars = excluded.stars, best_score = excluded.best_score",
        {playerId, p.level, p.treasureTag, p.collected ? 1 : 0, p.stars, p.bestScore});
}

// A level without a row is not an error: the result then carries the level number and leaves the
// other fields at their initial values, ready to be updated and saved.
LevelStatistics PostgresSession::levelStatistics(std::int64_t playerId, int level) {
    PostgresRows rows = db_.query(
        "SELECT played, won, best_score, best_combo FROM level_statistics "
        "WHERE player_id = $1 AND level = $2",
        {playerId, level});
    if (rows.empty()) {
        return LevelStatistics{level};
    }
    return LevelStatistics{level, rows.intAt(0, 0), rows.intAt(0, 1), rows.int64At(0, 2),
                           rows.intAt(0, 3)};
}

// Stores totals, not increments. To count one more game, the caller reads played as 4, saves 5,
// and does both in the same transaction.
void PostgresSession::saveLevelStatistics(std::int64_t playerId, const LevelStatistics& l) {
    db_.query(
        "INSERT INTO level_statistics (player_id, level, played, won, best_score, best_combo) "
        "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (player_id, level) DO UPDATE SET "
        "played = excluded.played, won = excluded.won, best_score = excluded.best_score, "
        "best_combo = excluded.best_combo",
        {playerId, l.level, l.played, l.won, l.bestScore, l.bestCombo});
}

// Removes the progress rows only; the counts in collected_treasures stay.
void PostgresSession::clearTreasureProgress(std::int64_t playerId) {
    db_.query("DELETE FROM treasure_progress WHERE player_id = $1", {playerId});
}

// The first call for a tag inserts a count of 1, and later ones add 1 to the stored count, so
// three calls leave 3. The addition happens in the database, with no read beforehand.
void PostgresSession::addCollectedTreasure(std::int64_t playerId, int treasureTag) {
    db_.query(
        "INSERT INTO collected_treasures (player_id, treasure_tag, count) VALUES ($1, $2, 1) "
        "ON CONFLICT (player_id, treasure_tag) DO UPDATE SET count = collected_treasures.count "
        "+ 1",
        {playerId, treasureTag});
}

// A PostgreSQL sequence does not roll back: a number drawn by a discarded or repeated transaction
// is skipped. Ids are therefore distinct but may have gaps.
std::int64_t PostgresSession::nextTaskId() {
    return db_.query("SELECT nextval('task_ids')", {}).int64At(0, 0);
}

// The table holds one task per player. A new task replaces all fields of the previous one,
// including the used flag, and the old task can't be read afterwards.
void PostgresSession::putTask(const TaskRecord& t) {
    db_.query(
        "INSERT INTO tasks (player_id, task_id, transaction_id, level, treasure_tag, cards_id, "
        "issued_at, used, extra_prop_paid) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) ON "
        "CONFLICT (player_id) DO UPDATE SET task_id = excluded.task_id, transaction_id = "
        "excluded.transaction_id, level = excluded.level, treasure_tag = excluded.treasure_tag, "
        "cards_id = excluded.cards_id, issued_at = excluded.issued_at, used = excluded.used, "
        "extra_prop_paid = excluded.extra_prop_paid",
        {t.playerId, t.taskId, t.transactionId, t.level, t.treasureTag, t.cardsId, t.issuedAt,
         t.used ? 1 : 0, t.extraPropPaid});
}

std::optional<TaskRecord> PostgresSession::task(std::int64_t playerId) {
    PostgresRows r = db_.query(
        "SELECT player_id, task_id, transaction_id, level, treasure_tag, cards_id, issued_at, "
        "used, extra_prop_paid FROM tasks WHERE player_id = $1",
        {playerId});
    if (r.empty()) {
        return std::nullopt;
    }
    // The values fill TaskRecord by position, so the SELECT list above follows the order of its
    // fields.
    return TaskRecord{r.int64At(0, 0), r.int64At(0, 1), r.textAt(0, 2),  r.intAt(0, 3),
                      r.intAt(0, 4),   r.intAt(0, 5),   r.int64At(0, 6), r.intAt(0, 7) != 0,
                      r.intAt(0, 8)};
}

// Goes by player, not by task id, so it marks whichever task was put last. The row stays, and
// task() goes on returning it with used set.
void PostgresSession::markTaskUsed(std::int64_t playerId) {
    db_.query("UPDATE tasks SET used = 1 WHERE player_id = $1", {playerId});
}

// Appends a row on each call; two identical purchases are two rows.
void PostgresSession::recordPurchase(const PurchaseRecord& p) {
    db_.query(
        "INSERT INTO purchases (player_id, goods_tag, count, currency, cost, created_at) "
        "VALUES ($1, $2, $3, $4, $5, $6)",
        {p.playerId, p.goodsTag, p.count, p.currency, p.cost, p.createdAt});
}

// Returns true when the payment is new and false when it was already recorded. ON CONFLICT DO
// NOTHING turns a repeat into zero affected rows instead of an error, so the transaction stays
// usable and the caller can tell the two cases apart.
bool PostgresSession::recordPayment(const PaymentRecord& p) {
    // Without an order id, the receipt digest alone identifies the payment, whichever player sends
    // it.
    if (p.orderId.empty()) {
        return db_.query(
                      "INSERT INTO payments (receipt_digest, player_id, goods_tag, diamonds, "
                      "mode, created_at) VALUES ($1, $2, $3, $4, $5, $6) "
                      "ON CONFLICT (receipt_digest) DO NOTHING",
                      {p.receiptDigest, p.playerId, p.goodsTag, p.diamonds, p.mode, p.createdAt})
                   .affected() == 1;
    }
    // With an order id, the pair of player and order identifies the payment. The digest is stored
    // too, but is not what this statement compares.
    return db_.query(
                  "INSERT INTO payment_orders (receipt_digest, player_id, goods_tag, diamonds, "
                  "mode, created_at, order_id) VALUES ($1, $2, $3, $4, $5, $6, $7) "
                  "ON CONFLICT (player_id, order_id) DO NOTHING",
                  {p.receiptDigest, p.playerId, p.goodsTag, p.diamonds, p.mode, p.createdAt,
                   p.orderId})
               .affected() == 1;
}

// Finds the reply stored under a request id. The command and body digest come along, which lets
// the caller compare them with the request at hand.
std::optional<AppliedRequest> PostgresSession::appliedRequest(std::int64_t playerId,
                                                              const std::string& requestId) {
    PostgresRows r = db_.query(
        "SELECT command, body_digest, reply FROM applied_requests "
        "WHERE player_id = $1 AND request_id = $2",
        {playerId, requestId});
    if (r.empty()) {
        return std::nullopt;
    }
    return AppliedRequest{r.intAt(0, 0), r.textAt(0, 1), r.textAt(0, 2)};
}

// A plain INSERT with no ON CONFLICT clause, so it does not replace a reply stored earlier.
void PostgresSession::saveAppliedRequest(std::int64_t playerId, const std::string& requestId,
                                         const AppliedRequest& applied, std::int64_t now) {
    db_.query(
        "INSERT INTO applied_requests (player_id, request_id, command, body_digest, reply, "
        "created_at) VALUES ($1, $2, $3, $4, $5, $6)",
        {playerId, requestId, applied.command, applied.bodyDigest, applied.reply, now});
}

// Expects six columns: id, account, nickname, coins, maximum level and a score. Which score the
// last one holds is up to the query.
std::vector<RankEntry> PostgresSession::readRanking(const PostgresRows& r) {
    std::vector<RankEntry> list;
    for (int i = 0; i < r.size(); ++i) {
        list.push_back({r.int64At(i, 0), r.textAt(i, 1), r.textAt(i, 2), r.int64At(i, 3),
                        r.intAt(i, 4), r.int64At(i, 5)});
    }
    return list;
}

// Equal coins are ordered by id, which keeps the list stable between calls. coinPlace counts by
// the same rule.
std::vector<RankEntry> PostgresSession::topByCoins(int limit) {
    return readRanking(
        db_.query("SELECT id, account, nickname, coins, max_level, max_score FROM players "
                  "ORDER BY coins DESC, id LIMIT $1",
                  {limit}));
}

// The player and their friends as one list of keys, which the planner
// looks up one by one; "id = $1 OR id IN (...)" would make it read every
// player.
std::vector<RankEntry> PostgresSession::friendsByCoins(std::int64_t playerId, int limit) {
    // UNION ALL need not remove duplicates, because IN yields a player once however often the id
    // is listed.
    return readRanking(db_.query(
        "SELECT p.id, p.account, p.nickname, p.coins, p.max_level, p.max_score FROM players p "
        "WHERE p.id IN (SELECT $1::BIGINT UNION ALL SELECT friend_id FROM friends "
        "WHERE player_id = $1) ORDER BY p.coins DESC, p.id LIMIT $2",
        {playerId, limit}));
}

// Two counts, each a range of the coin index, rather than one OR that the
// planner would answer with a scan of the table.
int PostgresSession::coinPlace(const PlayerRecord& player) {
    // Counts the players ahead, so the first place is 0. For a player with id 7 and 50 coins,
    // among others with 80 coins, 50 (id 3) and 50 (id 9), the counts are 1 and 1, giving place 2.
    return db_
        .query(
            "SELECT (SELECT count(*) FROM players WHERE coins > $1) + "
            "(SELECT count(*) FROM players WHERE coins = $1 AND id < $2)",
            {player.coins, player.id})
        .intAt(0, 0);
}

std::vector<RankEntry> PostgresSession::levelScores(std::int64_t playerId, int level,
                                                    int treasureTag, int limit) {
    // The last column is the best score on this treasure, in the slot where the coin rankings put
    // max_score. Players without a progress row, or with a score of 0, are left out, the asking
    // player included.
    return readRanking(db_.query(
        "SELECT p.id, p.account, p.nickname, p.coins, p.max_level, t.best_score "
        "FROM treasure_progress t JOIN players p ON p.id = t.player_id "
        "WHERE t.player_id IN (SELECT $1::BIGINT UNION ALL SELECT friend_id FROM friends "
        "WHERE player_id = $1) AND t.level = $2 AND t.treasure_tag = $3 AND t.best_score > 0 "
        "ORDER BY t.best_score DESC, p.id LIMIT $4",
        {playerId, level, treasureTag, limit}));
}

// Looks in one direction only, which is enough because addFriends stores both.
bool PostgresSession::areFriends(std::int64_t a, std::int64_t b) {
    return !db_.query("SELECT 1 FROM friends WHERE player_id = $1 AND friend_id = $2", {a, b})
                .empty();
}

// Stores the friendship as two rows, one from each side, so the friend queries can search by
// player_id alone. Rows that exist already keep their first since value.
void PostgresSession::addFriends(std::int64_t a, std::int64_t b, std::int64_t now) {
    const std::string sql =
        "INSERT INTO friends (player_id, friend_id, since) VALUES ($1, $2, $3) "
        "ON CONFLICT DO NOTHING";
    db_.query(sql, {a, b, now});
    db_.query(sql, {b, a, now});
}

// Direction matters: a request from 5 to 8 is not found when asking from 8 to 5. State 0 is the
// pending one.
bool PostgresSession::pendingRequestBetween(std::int64_t from, std::int64_t to) {
    return !db_.query(
                   "SELECT 1 FROM friend_requests WHERE from_player = $1 AND to_player = $2 "
                   "AND state = 0",
                   {from, to})
                .empty();
}

std::int64_t PostgresSession::insertFriendRequest(const FriendRequest& r) {
    return db_
        .query(
            "INSERT INTO friend_requests (from_player, to_player, state, created_at) "
            "VALUES ($1, $2, $3, $4) RETURNING id",
            {r.fromPlayer, r.toPlayer, r.state, r.createdAt})
        .int64At(0, 0);
}

// Column order is id, sender, receiver, state, creation time; both SELECTs on friend_requests keep
// to it.
std::vector<FriendRequest> PostgresSession::readFriendRequests(const PostgresRows& r) {
    std::vector<FriendRequest> list;
    for (int i = 0; i < r.size(); ++i) {
        list.push_back(
            {r.int64At(i, 0), r.int64At(i, 1), r.int64At(i, 2), r.intAt(i, 3), r.int64At(i, 4)});
    }
    return list;
}

std::optional<FriendRequest> PostgresSession::friendRequest(std::int64_t id) {
    std::vector<FriendRequest> list = readFriendRequests(db_.query(
        "SELECT id, from_player, to_player, state, created_at FROM friend_requests WHERE id = $1",
        {id}));
    if (list.empty()) {
        return std::nullopt;
    }
    return list.front();
}

// Sets the state whatever it was before. Any value other than 0 takes the request out of the
// pending queries.
void PostgresSession::setFriendRequestState(std::int64_t id, int state) {
    db_.query("UPDATE friend_requests SET state = $1 WHERE id = $2", {state, id});
}

std::vector<FriendRequest> PostgresSession::pendingRequestsTo(std::int64_t playerId, int limit) {
    return readFriendRequests(
        db_.query("SELECT id, from_player, to_player, state, created_at FROM friend_requests "
                  "WHERE to_player = $1 AND state = 0 ORDER BY id LIMIT $2",
                  {playerId, limit}));
}

// Keeps one row per device and code. Events at times 100 and 160 leave count 2, first_at 100 and
// last_at 160, since the update does not touch first_at.
void PostgresSession::recordUsageEvent(const std::string& deviceId, int code, std::int64_t now) {
    db_.query(
        "INSERT INTO usage_events (device_id, code, count, first_at, last_at) "
        "VALUES ($1, $2, 1, $3, $3) ON CONFLICT (device_id, code) DO UPDATE SET "
        "count = usage_events.count + 1, last_at = excluded.last_at",
        {deviceId, code, now});
}

// Adds the reported number to the total and counts the reports separately: reports of 3 and then 2
// logins leave logins 5 and reports 2.
void PostgresSession::recordOfflineLogins(const std::string& deviceId, int count,
                                          std::int64_t now) {
    db_.query(
        "INSERT INTO offline_logins (device_id, logins, reports, last_at) VALUES ($1, $2, 1, $3) "
        "ON CONFLICT (device_id) DO UPDATE SET logins = offline_logins.logins + excluded.logins, "
        "reports = offline_logins.reports + 1, last_at = excluded.last_at",
        {deviceId, count, now});
}

// Sums per device rather than keeping a row for each video: 12.5 and then 7.5 seconds leave videos
// 2 and total_seconds 20.
void PostgresSession::recordSkippedVideo(const std::string& deviceId, double seconds,
                                         std::int64_t now) {
    db_.query(
        "INSERT INTO skipped_videos (device_id, videos, total_seconds, last_at) "
        "VALUES ($1, 1, $2, $3) ON CONFLICT (device_id) DO UPDATE SET videos = "
        "skipped_videos.videos + 1, total_seconds = skipped_videos.total_seconds + "
        "excluded.total_seconds, last_at = excluded.last_at",
        {deviceId, seconds, now});
}

}  // namespace gameserver
