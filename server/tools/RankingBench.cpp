// orvane-ranking-bench: times the coin ranking's queries on a store filled
// with many players.
//
//   orvane-ranking-bench --database FILE|URL [--players 10000] [--runs 200]
//
// Fills an empty store (SQLite file or PostgreSQL database, migrated by the
// store itself) with the given number of players, coins spread over a wide
// range, the first thousand with 50 friends each; then times, through
// Storage::transact as the server runs them, the top page of the coin
// ranking (200 players), a player's friends by coins, a player's place, and
// the three together as the ranking command asks for them. Prints the median,
// 99th percentile and maximum of each.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "storage/OpenStorage.h"
#include "storage/PostgresConnection.h"
#include "storage/SqliteConnection.h"

using namespace gameserver;

namespace {

// The database has no default, so parse refuses a command line without one, and the two counts are
// kept at 1 or more because the fill and the percentiles both need at least one row or run.
struct Options {
    std::string database;
    long players = 10000;
    int runs = 200;
};

// Every column the players table requires; `g` is the player's number.
const char* const kPlayerColumns =
    "device_id, account, promote_code, coins, diamonds, energy, energy_anchor, extra_energy, "
    "skill_ready_at, current_level, max_level, current_chapter, max_chapter, max_score, "
    "win_streak, last_used_props, sign_count, last_sign_day, rank_place, rank_change, created_at";
// The values follow kPlayerColumns position by position, so a column added there needs its value
// here. Coins wrap at 1000003: g = 126 gives 997794 and g = 127 gives 5710, so neighbouring
// players land far apart in the ranking. That modulus is prime, so no two of the first 1000003
// players tie.
const char* const kPlayerValues =
    "'bench-' || g, 'acc-' || g, 'code-' || g, (g * 7919) % 1000003, 0, 0, 0, 0, 0, 1, 1, 1, 1, "
    "0, 0, 0, 0, -1, 0, 0, 0";
constexpr int kFriendsEach = 50;
constexpr int kPlayersWithFriends = 1000;

// Writes the rows in bulk over its own connection, leaving the Storage interface out. The tables
// must already exist, so main opens the store first.
void fill(const Options& o) {
    std::string n = std::to_string(o.players);
    // The remainder plus one keeps friend numbers within 1 to n: with 10000 players, p = 1 and k =
    // 1 give 112636 % 10000 + 1 = 2637.
    std::string friendSelect = "SELECT p, ((p * 104729 + k * 7907) % " + n + ") + 1, 0 FROM ";
    if (isPostgresDatabase(o.database)) {
        PostgresConnection db(o.database);
        // The bigint series makes g * 7919 a 64-bit product; in 32 bits it would overflow from g =
        // 271182 on.
        db.execute(("INSERT INTO players (" + std::string(kPlayerColumns) + ") SELECT " +
                    kPlayerValues + " FROM generate_series(1::bigint, " + n + ") g")
                       .c_str());
        // The formula can name the same friend twice, and such a pair is skipped instead of
        // failing the insert. With 7907 players the k term vanishes, so all 50 rows of player 1
        // name friend 1939.
        db.execute(("INSERT INTO friends (player_id, friend_id, since) " + friendSelect +
                    "generate_series(1::bigint, " + std::to_string(kPlayersWithFriends) +
                    ") p, generate_series(1, " + std::to_string(kFriendsEach) +
                    ") k ON CONFLICT DO NOTHING")
                       .c_str());
        // Fresh statistics let the planner choose its plans by the real table sizes. PostgreSQL
        // refuses VACUUM inside a transaction block, so each one is a statement of its own.
        db.execute("VACUUM ANALYZE players");
        db.execute("VACUUM ANALYZE friends");
        return;
    }
    SqliteConnection db(o.database);
    // SQLite gets its number series from a recursive query: it starts at 1 and adds rows while g <
    // n, so n = 3 yields 1, 2 and 3.
    db.execute(("WITH RECURSIVE seq(g) AS (SELECT 1 UNION ALL SELECT g + 1 FROM seq WHERE g < " +
                n + ") INSERT INTO players (" + kPlayerColumns + ") SELECT " + kPlayerValues +
                " FROM seq")
                   .c_str());
    db.execute(("WITH RECURSIVE ps(p) AS (SELECT 1 UNION ALL SELECT p + 1 FROM ps WHERE p < " +
                std::to_string(kPlayersWithFriends) +
                "), ks(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM ks WHERE k < " +
                std::to_string(kFriendsEach) +
                ") INSERT OR IGNORE INTO friends (player_id, friend_id, since) " + friendSelect +
                "ps, ks")
                   .c_str());
    db.execute("ANALYZE");
}

// Needs runs of at least 1, since an empty list has no median or last element. Each sample covers
// the whole step, including the transaction around the query, and the first run counts like the
// rest.
void time(const char* name, int runs, const std::function<void(int run)>& step) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        step(i);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(ms.begin(), ms.end());
    // After sorting, 200 runs put the median at index 100, the 99th percentile at 198 and the
    // maximum at 199. With 100 runs or fewer the last two are the same sample.
    std::printf("%-34s median %7.2f ms   p99 %7.2f ms   max %7.2f ms\n", name, ms[ms.size() / 2],
                ms[std::min(ms.size() - 1, ms.size() * 99 / 100)], ms.back());
}

// Reads options strictly in pairs. A last option without a value is passed over by the loop, but
// it makes argc even, so the final check rejects it. Text that is not a number reads as 0 and is
// raised to 1.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string a = argv[i];
        std::string v = argv[i + 1];
        if (a == "--database") {
            o.database = v;
        } else if (a == "--players") {
            o.players = std::max(1L, std::atol(v.c_str()));
        } else if (a == "--runs") {
            o.runs = std::max(1, std::atoi(v.c_str()));
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && !o.database.empty();
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: orvane-ranking-bench --database FILE|URL [--players N] [--runs N]\n");
        return 2;
    }
    try {
        ServerSettings settings;
        settings.databasePath = o.database;
        settings.threads = 2;
        std::unique_ptr<Storage> storage = openStorage(settings);
        // Checked before filling, because the lookups below count on players numbered from 1 and
        // the ranking should hold only the generated coins.
        bool empty = true;
        storage->transact([&](StorageSession& s) {
            empty = s.topByCoins(1).empty();
            return false;
        });
        if (!empty) {
            std::fprintf(stderr, "orvane-ranking-bench: the store is not empty\n");
            return 1;
        }
        auto filled = std::chrono::steady_clock::now();
        fill(o);
        std::printf(
            "%s, %ld players (filled in %.1f s), %d runs each\n",
            describeDatabase(o.database).c_str(), o.players,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - filled).count(),
            o.runs);
        // Players spread over the whole ranking.
        auto someone = [&](int run) {
            // Stays within the first 1000 players, the ones given friends, or within the whole
            // store if it is smaller. With 10000 players, run 0 picks player 1, run 1 player 878
            // and run 2 player 755; picks repeat only after 1000 runs.
            return static_cast<std::int64_t>(1 + (run * 7877L) % std::min<long>(o.players, 1000));
        };
        auto read = [&](const std::function<void(StorageSession&)>& query) {
            storage->transact([&](StorageSession& s) {
                query(s);
                return false;
            });
        };
        time("top 200 by coins (a page)", o.runs,
             [&](int) { read([](StorageSession& s) { s.topByCoins(200); }); });
        time("friends by coins", o.runs, [&](int run) {
            read([&](StorageSession& s) { s.friendsByCoins(someone(run), 200); });
        });
        time("place by coins", o.runs, [&](int run) {
            // The place is computed from a full player record, so this figure includes the lookup
            // by id. The result is dereferenced unchecked, which relies on someone() returning
            // only existing ids.
            read([&](StorageSession& s) { s.coinPlace(*s.playerById(someone(run))); });
        });
        time("the ranking command's reads", o.runs, [&](int run) {
            // All four reads share one transaction, so this line can come out below the sum of the
            // separate timings, which pay for a transaction each.
            read([&](StorageSession& s) {
                PlayerRecord p = *s.playerById(someone(run));
                s.coinPlace(p);
                s.topByCoins(200);
                s.friendsByCoins(p.id, 200);
            });
        });
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "orvane-ranking-bench: %s\n", failure.what());
        return 1;
    }
    return 0;
}
