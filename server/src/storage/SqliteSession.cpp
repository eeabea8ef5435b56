/*
 * Turns the server's plain records into rows of the SQLite tables and back, through statements
 * cached by the connection. Nothing here begins or commits a transaction: methods that write
 * several rows, such as createPlayer, savePlayer and addFriends, count on the caller's transaction
 * to make them one change. Lookups answer a missing row with an empty optional, or with zeros for
 * level statistics. Results are read by column position, so each SELECT list and the record built
 * from it must keep the same order.
 */
#include "storage/SqliteSession.h"

#include "storage/PlayerColumns.h"

namespace gameserver {

namespace {

// Kinds of player_items rows.
constexpr int kPropItem = 1;
// These numbers are stored in the rows, so changing one would orphan the items already saved under
// it.
constexpr int kSkillItem = 2;
// The command of a level result, whose reply is kept in result_replies.
constexpr int kResultCommand = 200;

}  // namespace

// Shared end of the four player lookups, which differ in their WHERE clause. It takes the first
// row and looks at no further one, so the clause should match a single player.
std::optional<PlayerRecord> SqliteSession::loadPlayer(SqliteStatement& statement) {
    if (!statement.step()) {
        return std::nullopt;
    }
    PlayerRecord player;
    readPlayerRow(statement, player);
    // The items are looked up by player.id, which the row has just filled in, so this must come
    // second.
    loadItems(player);
    return player;
}

void SqliteSession::loadItems(PlayerRecord& player) {
    SqliteStatement s =
        db_.prepare("SELECT kind, tag, level FROM player_items WHERE player_id = ?1");
    s.bind(1, player.id);
    while (s.step()) {
        // Every kind other than kPropItem lands in skillLevels; a third kind of item would need
        // its own case here.
        auto& levels = s.intAt(0) == kPropItem ? player.propLevels : player.skillLevels;
        levels[s.intAt(1)] = s.intAt(2);
    }
}

std::optional<PlayerRecord> SqliteSession::playerByDevice(const std::string& deviceId) {
    // Static because the statement cache is keyed by the address of the text: a string built on
    // each call would have a new address each time, or a reused one. The other player lookups do
    // the same.
    static const std::string sql = playerSelectSql("WHERE device_id = ?1");
    SqliteStatement s = db_.prepare(sql.c_str());
    s.bind(1, deviceId);
    return loadPlayer(s);
}

std::optional<PlayerRecord> SqliteSession::playerByTokenDigest(const std::string& digest) {
    static const std::string sql = playerSelectSql("WHERE token_digest = ?1");
    SqliteStatement s = db_.prepare(sql.c_str());
    s.bind(1, digest);
    return loadPlayer(s);
}

std::optional<PlayerRecord> SqliteSession::playerById(std::int64_t id) {
    static const std::string sql = playerSelectSql("WHERE id = ?1");
    SqliteStatement s = db_.prepare(sql.c_str());
    s.bind(1, id);
    return loadPlayer(s);
}

// One parameter is compared with both columns, so a player is found by promote code or by account
// name. createPlayer refuses a new player whose account equals another's promote code, or the
// reverse, to keep the answer unique.
std::optional<PlayerRecord> SqliteSession::playerByCode(const std::string& code) {
    static const std::string sql = playerSelectSql("WHERE promote_code = ?1 OR account = ?1");
    SqliteStatement s = db_.prepare(sql.c_str());
    s.bind(1, code);
    return loadPlayer(s);
}

// Returns false, with the record unchanged and nothing written, when the device, account or code
// is taken. On success player.id holds the new id.
bool SqliteSession::createPlayer(PlayerRecord& player) {
    {
        // The last two comparisons are crosswise: if one player has the account "K7", nobody new
        // may get "K7" as promote code, since playerByCode would then match both.
        SqliteStatement taken = db_.prepare(
            "SELECT 1 FROM players WHERE device_id = ?1 OR account = ?2 OR promote_code = ?3 "
            "OR account = ?3 OR promote_code = ?2");
        taken.bind(1, player.deviceId).bind(2, player.account).bind(3, player.promoteCode);
        if (taken.step()) {
            return false;
        }
    }
    SqliteStatement s = db_.prepare(playerInsertSql());
    bindPlayerInsert(s, player);
    s.run();
    // Read before savePlayer, whose inserts into player_items can change the last row id, and
    // which needs the id for those rows.
    player.id = sqlite3_last_insert_rowid(db_.handle());
    savePlayer(player);
    return true;
}

// Writes the player's row by its id, then one row for each prop and skill level. The caller passes
// the whole record, as loaded and changed, not just the changed fields.
void SqliteSession::savePlayer(const PlayerRecord& player) {
    SqliteStatement s = db_.prepare(playerUpdateSql());
    bindPlayerUpdate(s, player);
    s.run();
    // One statement serves both kinds and is bound afresh for each item. A stored level 3 becomes
    // 4 when the map says 4, and is not written again when the map still says 3. A tag missing
    // from the map keeps its stored row: nothing is deleted here.
    SqliteStatement item = db_.prepare(
        "INSERT INTO player_items (player_id, kind, tag, level) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT (player_id, kind, tag) DO UPDATE SET level = excluded.level "
        "WHERE level != excluded.level");
    auto saveItems = [&](int kind, const std::map<int, int>& levels) {
        for (const auto& [tag, level] : levels) {
            item.bind(1, player.id).bind(2, kind).bind(3, tag).bind(4, level);
            item.run();
        }
    };
    saveItems(kPropItem, player.propLevels);
    saveItems(kSkillItem, player.skillLevels);
}

// The new digest overwrites the old one, so playerByTokenDigest no longer finds the player by the
// earlier token. An unknown player id changes nothing.
void SqliteSession::setTokenDigest(std::int64_t playerId, const std::string& digest) {
    SqliteStatement s = db_.prepare("UPDATE players SET token_digest = ?1 WHERE id = ?2");
    s.bind(1, digest).bind(2, playerId);
    s.run();
}

// The rows come in no promised order, and a treasure never saved has no entry; a caller that needs
// either must see to it.
std::vector<TreasureProgress> SqliteSession::treasureProgress(std::int64_t playerId) {
    SqliteStatement s = db_.prepare(
        "SELECT level, treasure_tag, collected, stars, best_score FROM treasure_progress "
        "WHERE player_id = ?1");
    s.bind(1, playerId);
    std::vector<TreasureProgress> list;
    while (s.step()) {
        list.push_back({s.intAt(0), s.intAt(1), s.intAt(2) != 0, s.intAt(3), s.int64At(4)});
    }
    return list;
}

std::optional<TreasureProgress> SqliteSession::treasure(std::int64_t playerId, int level,
                                                        int treasureTag) {
    SqliteStatement s = db_.prepare(
        "SELECT level, treasure_tag, collected, stars, best_score FROM treasure_progress "
        "WHERE player_id = ?1 AND level = ?2 AND treasure_tag = ?3");
    s.bind(1, playerId).bind(2, level).bind(3, treasureTag);
    if (!s.step()) {
        return std::nullopt;
    }
    return TreasureProgress{s.intAt(0), s.intAt(1), s.intAt(2) != 0, s.intAt(3), s.int64At(4)};
}

// The given values replace the stored ones, with no maximum taken and no star bits merged. Saving
// a best score of 200 over 500 leaves 200, so load the row with treasure, merge the new result and
// then save.
void SqliteSession::saveTreasure(std::int64_t playerId, const TreasureProgress& p) {
    SqliteStatement s = db_.prepare(
        "INSERT INTO treasure_progress (player_id, level, treasure_tag, collected, stars, "
        "best_score) VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
        "ON CONFLICT (player_id, level, treasure_tag) DO UPDATE SET collected = "
        "excluded.collected, "
        "stars = excluded.stars, best_score = excluded.best_score");
    s.bind(1, playerId)
        .bind(2, p.level)
        .bind(3, p.treasureTag)
        .bind(4, p.collected ? 1 : 0)
        .bind(5, p.stars)
        .bind(6, p.bestScore);
    s.run();
}

// Deletes the stars and best scores together with the collected marks, so the player also leaves
// the rankings of levelScores. The counts kept by addCollectedTreasure are in another table, which
// this statement does not touch.
void SqliteSession::clearTreasureProgress(std::int64_t playerId) {
    SqliteStatement s = db_.prepare("DELETE FROM treasure_progress WHERE player_id = ?1");
    s.bind(1, playerId);
    s.run();
}

// The first call for a tag stores 1 and later calls add 1, so three calls leave a count of 3.
// Calling it twice for one event counts it twice.
void SqliteSession::addCollectedTreasure(std::int64_t playerId, int treasureTag) {
    SqliteStatement s = db_.prepare(
        "INSERT INTO collected_treasures (player_id, treasure_tag, count) VALUES (?1, ?2, 1) "
        "ON CONFLICT (player_id, treasure_tag) DO UPDATE SET count = count + 1");
    s.bind(1, playerId).bind(2, treasureTag);
    s.run();
}

LevelStatistics SqliteSession::levelStatistics(std::int64_t playerId, int level) {
    SqliteStatement s = db_.prepare(
        "SELECT played, won, best_score, best_combo FROM level_statistics "
        "WHERE player_id = ?1 AND level = ?2");
    s.bind(1, playerId).bind(2, level);
    if (!s.step()) {
        // Only the level is given; the other fields keep their zero defaults, so callers need not
        // tell a new level from a stored one.
        return LevelStatistics{level};
    }
    return LevelStatistics{level, s.intAt(0), s.intAt(1), s.int64At(2), s.intAt(3)};
}

// Takes totals, not increments: a conflicting row is replaced whole. After a won game on a level
// at 4 played and 1 won, the caller passes 5 and 2.
void SqliteSession::saveLevelStatistics(std::int64_t playerId, const LevelStatistics& l) {
    SqliteStatement s = db_.prepare(
        "INSERT OR REPLACE INTO level_statistics (player_id, level, played, won, best_score, "
        "best_combo) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    s.bind(1, playerId)
        .bind(2, l.level)
        .bind(3, l.played)
        .bind(4, l.won)
        .bind(5, l.bestScore)
        .bind(6, l.bestCombo);
    s.run();
}

// Raises the counter and reads it in one statement: from 41 it stores and returns 42. The
// counter's row must exist already, since a missing one is an error and not a start from zero.
std::int64_t SqliteSession::nextTaskId() {
    SqliteStatement s =
        db_.prepare("UPDATE counters SET value = value + 1 WHERE name = 'task_id' RETURNING value");
    if (!s.step()) {
        throw StorageError("the task counter is missing");
    }
    std::int64_t value = s.int64At(0);
    // The value was copied above because columns can be read only while their row is current.
    // Stepping on to the end finishes the statement, so it does not stay active into the commit.
    while (s.step()) {
    }
    return value;
}

// An existing row under the same key is replaced whole, so used and extraPropPaid are taken from
// the record too. To change one field of a task, load it first and put the complete record back.
void SqliteSession::putTask(const TaskRecord& t) {
    SqliteStatement s = db_.prepare(
        "INSERT OR REPLACE INTO tasks (player_id, task_id, transaction_id, level, treasure_tag, "
        "cards_id, issued_at, used, extra_prop_paid) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    s.bind(1, t.playerId)
        .bind(2, t.taskId)
        .bind(3, t.transactionId)
        .bind(4, t.level)
        .bind(5, t.treasureTag)
        .bind(6, t.cardsId)
        .bind(7, t.issuedAt)
        .bind(8, t.used ? 1 : 0)
        .bind(9, t.extraPropPaid);
    s.run();
}

std::optional<TaskRecord> SqliteSession::task(std::int64_t playerId) {
    SqliteStatement s = db_.prepare(
        "SELECT player_id, task_id, transaction_id, level, treasure_tag, cards_id, issued_at, "
        "used, extra_prop_paid FROM tasks WHERE player_id = ?1");
    s.bind(1, playerId);
    if (!s.step()) {
        return std::nullopt;
    }
    return TaskRecord{s.int64At(0), s.int64At(1), s.textAt(2),     s.intAt(3), s.intAt(4),
                      s.intAt(5),   s.int64At(6), s.intAt(7) != 0, s.intAt(8)};
}

// Sets the mark whatever it was before and does not tell the caller. Whether a result may still be
// accepted has to be decided from the used field of task before this call, in the same
// transaction.
void SqliteSession::markTaskUsed(std::int64_t playerId) {
    SqliteStatement s = db_.prepare("UPDATE tasks SET used = 1 WHERE player_id = ?1");
    s.bind(1, playerId);
    s.run();
}

// Appends a line on each call and does not look for an equal one, so a repeated request must be
// caught before it gets here.
void SqliteSession::recordPurchase(const PurchaseRecord& p) {
    SqliteStatement s = db_.prepare(
        "INSERT INTO purchases (player_id, goods_tag, count, currency, cost, created_at) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    s.bind(1, p.playerId)
        .bind(2, p.goodsTag)
        .bind(3, p.count)
        .bind(4, p.currency)
        .bind(5, p.cost)
        .bind(6, p.createdAt);
    s.run();
}

// Returns true when the payment is new and false when it was recorded before, so diamonds should
// be granted on true alone. Order "A7" sent twice by player 5 gives true, then false; the same
// order id from player 6 gives true, as the key includes the player.
bool SqliteSession::recordPayment(const PaymentRecord& p) {
    // The two statements list their first six columns in the same order, so the binds below serve
    // both. Keep them in step when a column is added.
    const char* sql =
        p.orderId.empty()
            ? "INSERT INTO payments (receipt_digest, player_id, goods_tag, diamonds, mode, "
              "created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (receipt_digest) DO NOTHING"
            : "INSERT INTO payment_orders (receipt_digest, player_id, goods_tag, diamonds, mode, "
              "created_at, order_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) "
              "ON CONFLICT (player_id, order_id) DO NOTHING";
    SqliteStatement s = db_.prepare(sql);
    s.bind(1, p.receiptDigest)
        .bind(2, p.playerId)
        .bind(3, p.goodsTag)
        .bind(4, p.diamonds)
        .bind(5, p.mode)
        .bind(6, p.createdAt);
    // The statement without an order has six parameters, so a seventh bind would be out of range
    // there.
    if (!p.orderId.empty()) {
        s.bind(7, p.orderId);
    }
    // On a conflict DO NOTHING inserts no row and raises no error, so the row count is what tells
    // a repeat from a new payment.
    return s.run() == 1;
}

std::optional<AppliedRequest> SqliteSession::appliedRequest(std::int64_t playerId,
                                                            const std::string& requestId) {
    SqliteStatement s = db_.prepare(
        "SELECT command, body_digest, reply FROM applied_requests "
        "WHERE player_id = ?1 AND request_id = ?2");
    s.bind(1, playerId).bind(2, requestId);
    if (!s.step()) {
        return std::nullopt;
    }
    return AppliedRequest{s.intAt(0), s.textAt(1), s.textAt(2)};
}

// A plain INSERT, with no rule for an id already kept: appliedRequest is the way to learn first
// whether the request has been answered. The body digest is stored beside the reply so that a
// reader can compare it with the body of a repeated request.
void SqliteSession::saveAppliedRequest(std::int64_t playerId, const std::string& requestId,
                                       const AppliedRequest& applied, std::int64_t now) {
    SqliteStatement s = db_.prepare(
        "INSERT INTO applied_requests (player_id, request_id, command, body_digest, reply, "
        "created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    s.bind(1, playerId)
        .bind(2, requestId)
        .bind(3, applied.command)
        .bind(4, applied.bodyDigest)
        .bind(5, applied.reply)
        .bind(6, now);
    s.run();
}

// Looks in result_replies first and then among the replies to other requests. That table has no
// command column, so the constant is filled in to give both sources the same form.
std::optional<AppliedRequest> SqliteSession::resultReply(std::int64_t playerId,
                                                         const std::string& transactionId) {
    {
        SqliteStatement s = db_.prepare(
            "SELECT reply_digest, reply FROM result_replies WHERE player_id = ?1 AND "
            "transaction_id = ?2");
        s.bind(1, playerId).bind(2, transactionId);
        if (s.step()) {
            return AppliedRequest{kResultCommand, s.textAt(0), s.textAt(1)};
        }
    }
    // A result accepted by an earlier server, which kept its reply with the
    // other replies.
    return appliedRequest(playerId, "game:" + transactionId);
}

// Stores neither the command, which resultReply puts back as a constant, nor the time, so that
// parameter has no name. A conflicting row is replaced, so the latest reply is the one kept.
void SqliteSession::keepResultReply(std::int64_t playerId, const std::string& transactionId,
                                    const AppliedRequest& applied, std::int64_t) {
    SqliteStatement s = db_.prepare(
        "INSERT OR REPLACE INTO result_replies (player_id, transaction_id, reply_digest, reply) "
        "VALUES (?1, ?2, ?3, ?4)");
    s.bind(1, playerId).bind(2, transactionId).bind(3, applied.bodyDigest).bind(4, applied.reply);
    s.run();
}

// Expects id, account, nickname, coins, highest level and a score, in that order. The score is the
// player's overall best in the coin rankings and the best on one treasure in levelScores.
std::vector<RankEntry> SqliteSession::readRanking(SqliteStatement& s) {
    std::vector<RankEntry> list;
    while (s.step()) {
        list.push_back(
            {s.int64At(0), s.textAt(1), s.textAt(2), s.int64At(3), s.intAt(4), s.int64At(5)});
    }
    return list;
}

// Equal coins are ordered by the lower id, which makes the order definite; coinPlace breaks ties
// the same way, and the two must change together.
std::vector<RankEntry> SqliteSession::topByCoins(int limit) {
    SqliteStatement s = db_.prepare(
        "SELECT id, account, nickname, coins, max_level, max_score FROM players "
        "ORDER BY coins DESC, id LIMIT ?1");
    s.bind(1, limit);
    return readRanking(s);
}

// The player is ranked among the friends and counts towards the limit, so with many richer friends
// the player's own entry can be cut off.
std::vector<RankEntry> SqliteSession::friendsByCoins(std::int64_t playerId, int limit) {
    SqliteStatement s = db_.prepare(
        "SELECT p.id, p.account, p.nickname, p.coins, p.max_level, p.max_score FROM players p "
        "WHERE p.id = ?1 OR p.id IN (SELECT friend_id FROM friends WHERE player_id = ?1) "
        "ORDER BY p.coins DESC, p.id LIMIT ?2");
    s.bind(1, playerId).bind(2, limit);
    return readRanking(s);
}

// Two counts, each a range of the coin index: the one OR walked every player
// with the same coins, ahead or behind.
int SqliteSession::coinPlace(const PlayerRecord& player) {
    SqliteStatement s = db_.prepare(
        "SELECT (SELECT COUNT(*) FROM players WHERE coins > ?1) + "
        "(SELECT COUNT(*) FROM players WHERE coins = ?1 AND id < ?2)");
    s.bind(1, player.coins).bind(2, player.id);
    return s.step() ? s.intAt(0) : 0;
}

// Ranks the player and friends on one treasure of one level. Rows with a best score of 0 are left
// out, so the list may be empty even when the treasure has a progress row.
std::vector<RankEntry> SqliteSession::levelScores(std::int64_t playerId, int level, int treasureTag,
                                                  int limit) {
    SqliteStatement s = db_.prepare(
        "SELECT p.id, p.account, p.nickname, p.coins, p.max_level, t.best_score "
        "FROM treasure_progress t JOIN players p ON p.id = t.player_id "
        "WHERE t.level = ?2 AND t.treasure_tag = ?3 AND t.best_score > 0 AND (t.player_id = ?1 "
        "OR t.player_id IN (SELECT friend_id FROM friends WHERE player_id = ?1)) "
        "ORDER BY t.best_score DESC, p.id LIMIT ?4");
    s.bind(1, playerId).bind(2, level).bind(3, treasureTag).bind(4, limit);
    return readRanking(s);
}

// One direction is enough to ask, because addFriends stores the pair both ways.
bool SqliteSession::areFriends(std::int64_t a, std::int64_t b) {
    SqliteStatement s =
        db_.prepare("SELECT 1 FROM friends WHERE player_id = ?1 AND friend_id = ?2");
    s.bind(1, a).bind(2, b);
    return s.step();
}

// Stores two rows, a to b and b to a, since the friend queries look only under player_id. IGNORE
// leaves an existing row with its first date, so adding the same pair again does no harm.
void SqliteSession::addFriends(std::int64_t a, std::int64_t b, std::int64_t now) {
    SqliteStatement s = db_.prepare(
        "INSERT OR IGNORE INTO friends (player_id, friend_id, since) VALUES (?1, ?2, ?3)");
    s.bind(1, a).bind(2, b).bind(3, now);
    s.run();
    s.bind(1, b).bind(2, a).bind(3, now);
    s.run();
}

// Looks in one direction only: a request from 4 to 9 is not found when asked from 9 to 4. To rule
// out both, call it twice.
bool SqliteSession::pendingRequestBetween(std::int64_t from, std::int64_t to) {
    SqliteStatement s = db_.prepare(
        "SELECT 1 FROM friend_requests WHERE from_player = ?1 AND to_player = ?2 AND state = 0");
    s.bind(1, from).bind(2, to);
    return s.step();
}

// The id inside the record is ignored; the database assigns one, and it is returned.
std::int64_t SqliteSession::insertFriendRequest(const FriendRequest& r) {
    SqliteStatement s = db_.prepare(
        "INSERT INTO friend_requests (from_player, to_player, state, created_at) "
        "VALUES (?1, ?2, ?3, ?4)");
    s.bind(1, r.fromPlayer).bind(2, r.toPlayer).bind(3, r.state).bind(4, r.createdAt);
    s.run();
    // The last row id belongs to this connection, so inserts by another server process cannot
    // change it.
    return sqlite3_last_insert_rowid(db_.handle());
}

std::optional<FriendRequest> SqliteSession::friendRequest(std::int64_t id) {
    SqliteStatement s = db_.prepare(
        "SELECT id, from_player, to_player, state, created_at FROM friend_requests WHERE id = ?1");
    s.bind(1, id);
    if (!s.step()) {
        return std::nullopt;
    }
    return FriendRequest{s.int64At(0), s.int64At(1), s.int64At(2), s.intAt(3), s.int64At(4)};
}

// Neither the earlier state nor the existence of the request is checked, and an unknown id passes
// silently. A caller that must not answer a request twice reads its state with friendRequest
// first.
void SqliteSession::setFriendRequestState(std::int64_t id, int state) {
    SqliteStatement s = db_.prepare("UPDATE friend_requests SET state = ?1 WHERE id = ?2");
    s.bind(1, state).bind(2, id);
    s.run();
}

// Oldest first by id. Requests beyond the limit show up in a later call, once earlier ones have
// been answered.
std::vector<FriendRequest> SqliteSession::pendingRequestsTo(std::int64_t playerId, int limit) {
    SqliteStatement s = db_.prepare(
        "SELECT id, from_player, to_player, state, created_at FROM friend_requests "
        "WHERE to_player = ?1 AND state = 0 ORDER BY id LIMIT ?2");
    s.bind(1, playerId).bind(2, limit);
    std::vector<FriendRequest> list;
    while (s.step()) {
        list.push_back({s.int64At(0), s.int64At(1), s.int64At(2), s.intAt(3), s.int64At(4)});
    }
    return list;
}

// One row for each device and code. The time is bound once and used for both columns on the first
// event; later events move last_at and raise the count, while first_at stays.
void SqliteSession::recordUsageEvent(const std::string& deviceId, int code, std::int64_t now) {
    SqliteStatement s = db_.prepare(
        "INSERT INTO usage_events (device_id, code, count, first_at, last_at) "
        "VALUES (?1, ?2, 1, ?3, ?3) ON CONFLICT (device_id, code) DO UPDATE SET "
        "count = count + 1, last_at = excluded.last_at");
    s.bind(1, deviceId).bind(2, code).bind(3, now);
    s.run();
}

// In the update a bare name is the stored value and excluded holds the new one. Reports of 3 and
// then 2 logins leave logins at 5 and reports at 2.
void SqliteSession::recordOfflineLogins(const std::string& deviceId, int count, std::int64_t now) {
    SqliteStatement s = db_.prepare(
        "INSERT INTO offline_logins (device_id, logins, reports, last_at) VALUES (?1, ?2, 1, ?3) "
        "ON CONFLICT (device_id) DO UPDATE SET logins = logins + excluded.logins, "
        "reports = reports + 1, last_at = excluded.last_at");
    s.bind(1, deviceId).bind(2, count).bind(3, now);
    s.run();
}

// Adds up per device: skips of 12.5 and 7.5 seconds leave 2 videos and 20 seconds, so an average
// can be worked out but single skips cannot be recovered.
void SqliteSession::recordSkippedVideo(const std::string& deviceId, double seconds,
                                       std::int64_t now) {
    SqliteStatement s = db_.prepare(
        "INSERT INTO skipped_videos (device_id, videos, total_seconds, last_at) "
        "VALUES (?1, 1, ?2, ?3) ON CONFLICT (device_id) DO UPDATE SET videos = videos + 1, "
        "total_seconds = total_seconds + excluded.total_seconds, last_at = excluded.last_at");
    s.bind(1, deviceId).bind(2, seconds).bind(3, now);
    s.run();
}

}  // namespace gameserver
