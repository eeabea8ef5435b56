/*
 * Compares the rows a stopped server left in SQLite with the counters and receipts each
 * WritePlayer kept while playing. settle() checks the file itself first, then settlePlayer() works
 * out for each player which purchases and results the tables hold and whether the balances follow
 * from them. A request without an answer may have gone either way, so the tables decide it. The
 * player's ledger is then overwritten with that outcome, which makes it the starting point for the
 * next play and check.
 */
#include "LedgerCheck.h"

#include <gtest/gtest.h>

#include <map>

#include "storage/SqliteConnection.h"
#include "util/Sha256.h"

using gameserver::SqliteConnection;
using gameserver::SqliteStatement;
using Kind = WritePlayer::Kind;

namespace {

// A sound file gives the single row "ok"; a damaged one gives a row per problem, and joining them
// puts the whole list in the failure message.
void checkIntegrity(SqliteConnection& db) {
    SqliteStatement integrity = db.prepare("PRAGMA integrity_check");
    std::string verdict;
    while (integrity.step()) {
        verdict += integrity.textAt(0) + "\n";
    }
    EXPECT_EQ(verdict, "ok\n") << "the database is damaged";
    SqliteStatement keys = db.prepare("PRAGMA foreign_key_check");
    EXPECT_FALSE(keys.step()) << "a row points at no player: " << keys.textAt(0);
}

// Leave `text` empty when the SQL has a single placeholder, since the second one is then not
// bound.
std::int64_t count(SqliteConnection& db, const char* sql, std::int64_t player,
                   const std::string& text = "") {
    SqliteStatement statement = db.prepare(sql);
    statement.bind(1, player);
    if (!text.empty()) {
        statement.bind(2, text);
    }
    return statement.step() ? statement.int64At(0) : 0;
}

void settlePlayer(SqliteConnection& db, WritePlayer& p, LedgerCheck::Settled& settled) {
    const LedgerPrices& prices = p.prices();
    SqliteStatement row = db.prepare("SELECT id, coins, diamonds FROM players WHERE device_id = ?");
    row.bind(1, p.device());
    // ASSERT returns from this function alone: this player's pending request and counters stay as
    // they were, and settle() goes on to the next player.
    ASSERT_TRUE(row.step()) << p.device() << " is not in the database";
    std::int64_t id = row.int64At(0);
    std::int64_t coins = row.int64At(1);
    std::int64_t diamonds = row.int64At(2);
    SCOPED_TRACE(p.device());

    // Real-money packs: one payment row per receipt, each with its purchase record.
    std::map<std::string, std::string> receiptOf;
    // The tables hold digests of receipts, so a digest is mapped back to the text that the
    // player's sets use.
    for (const std::string& receipt : p.sentReceipts) {
        receiptOf[gameserver::sha256Hex(receipt)] = receipt;
    }
    std::set<std::string> paid;
    std::int64_t paidDiamonds = 0;
    // A payment with its own order id is kept per order, one without in the
    // receipts every player shares.
    SqliteStatement payments = db.prepare(
        "SELECT receipt_digest, diamonds FROM payments WHERE player_id = ?1 UNION ALL "
        "SELECT receipt_digest, diamonds FROM payment_orders WHERE player_id = ?1");
    // One bind serves both halves because both name ?1. UNION ALL keeps equal rows that UNION
    // would merge, so a double credit stays visible.
    payments.bind(1, id);
    while (payments.step()) {
        auto found = receiptOf.find(payments.textAt(0));
        if (found == receiptOf.end()) {
            ADD_FAILURE() << "a payment this player never sent";
            continue;
        }
        // Two rows for one receipt leave `paid` at size 1, so two purchase records then fail the
        // comparison below.
        paid.insert(found->second);
        paidDiamonds += payments.int64At(1);
    }
    for (const std::string& receipt : p.acceptedReceipts) {
        EXPECT_TRUE(paid.count(receipt)) << "an accepted purchase is missing: " << receipt;
    }
    for (const std::string& receipt : p.refusedReceipts) {
        EXPECT_FALSE(paid.count(receipt)) << "a refused purchase was credited: " << receipt;
    }
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM purchases WHERE player_id = ? AND currency = ?", id,
                    "money"),
              static_cast<std::int64_t>(paid.size()))
        << "payments and their purchase records differ";

    // Coin packs: one purchase record each.
    std::int64_t packs = count(
        db, "SELECT COUNT(*) FROM purchases WHERE player_id = ? AND currency = 'diamonds'", id);
    bool packPending = p.pending && p.pending->kind == Kind::CoinPack;
    // With 3 packs counted and one pending, 3 rows mean it was dropped and 4 that it was applied;
    // 5 is a failure.
    std::int64_t extraPacks = packs - p.appliedCoinPacks;
    EXPECT_GE(extraPacks, 0) << "an accepted coin pack has no purchase record";
    EXPECT_LE(extraPacks, packPending ? 1 : 0) << "a coin pack recorded more than once";

    // Results leave only the task's mark and the coins.
    long results = p.appliedResults;
    if (p.pending && p.pending->kind == Kind::Result) {
        SqliteStatement task =
            db.prepare("SELECT transaction_id, used FROM tasks WHERE player_id = ?");
        task.bind(1, id);
        ASSERT_TRUE(task.step()) << "the game of the pending result is gone";
        EXPECT_EQ(task.textAt(0), p.pending->transaction);
        bool used = task.intAt(1) != 0;
        results += used ? 1 : 0;
        ++(used ? settled.applied : settled.dropped);
    }
    // For example, a base of 1000, 2 packs of 500 coins and 3 results of 40 must leave 2120.
    EXPECT_EQ(coins, p.baseCoins + packs * prices.coinPackCoins + results * prices.resultCoins)
        << "the coins differ from the recorded purchases and results (" << packs << " packs, "
        << results << " results)";
    EXPECT_EQ(diamonds, p.baseDiamonds + paidDiamonds - packs * prices.coinPackPrice)
        << "the diamonds differ from the recorded payments and purchases";

    // Settle the pending request: from now on it counts as what the database
    // says, and it is sent again once the server is back.
    bool pendingApplied = results > p.appliedResults;
    if (p.pending && p.pending->kind == Kind::MoneyPack) {
        // The receipt joins the accepted or refused set, so the next check holds it to this
        // outcome unless resend() moves it.
        pendingApplied = paid.count(p.pending->receipt) != 0;
        (pendingApplied ? p.acceptedReceipts : p.refusedReceipts).insert(p.pending->receipt);
        ++(pendingApplied ? settled.applied : settled.dropped);
    }
    if (packPending) {
        pendingApplied = extraPacks == 1;
        ++(pendingApplied ? settled.applied : settled.dropped);
    }
    if (p.pending) {
        // Copied before `pending` is reset; the balances are those a kept reply must show when
        // resend() repeats an applied request.
        p.retry = WritePlayer::Retry{*p.pending, pendingApplied, coins, diamonds};
    }
    p.appliedCoinPacks = packs;
    p.appliedResults = results;
    p.knownDiamonds = diamonds;
    p.pending.reset();
}

}  // namespace

namespace LedgerCheck {

Settled settle(const std::string& database, std::vector<std::unique_ptr<WritePlayer>>& players) {
    Settled settled;
    SqliteConnection db(database);
    checkIntegrity(db);
    for (auto& player : players) {
        settlePlayer(db, *player, settled);
    }
    return settled;
}

}  // namespace LedgerCheck
