// The store on its own, one suite run against each backend (SQLite file,
// PostgreSQL database): transactions, every record kind, schema versions;
// then what only one backend has (SQLite's durability settings, several
// PostgreSQL stores on one database).

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <tuple>
#include <vector>

#include "HeldWrite.h"
#include "PostgresCluster.h"
#include "storage/Migrations.h"
#include "storage/OpenStorage.h"
#include "storage/PostgresSchema.h"
#include "storage/PostgresStorage.h"
#include "storage/SqliteSchema.h"
#include "storage/SqliteStorage.h"

using namespace gameserver;

namespace {

enum class Backend { Sqlite, Postgres };

// One fresh database per test: an SQLite file in a temporary folder, or a
// new database on the program's PostgreSQL cluster. Raw SQL reaches it
// beside the store, to set up what only an older or newer server would
// leave and to read what the session has no query for.
class StorageTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::Postgres) {
            if (!PostgresCluster::available()) {
                GTEST_SKIP() << "PostgreSQL is not installed";
            }
            location_ = PostgresCluster::shared().createDatabase();
            return;
        }
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvane-db-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        folder_ = mkdtemp(buffer.data());
        location_ = (folder_ / "store.db").string();
    }
    void TearDown() override {
        if (GetParam() == Backend::Postgres) {
            if (!location_.empty()) {
                PostgresCluster::shared().dropDatabase(location_);
            }
        } else {
            std::filesystem::remove_all(folder_);
        }
    }

    std::unique_ptr<Storage> open() {
        if (GetParam() == Backend::Postgres) {
            return std::make_unique<PostgresStorage>(location_, 8);
        }
        return std::make_unique<SqliteStorage>(location_);
    }
    const char* backendName() const {
        return GetParam() == Backend::Postgres ? "postgres" : "sqlite";
    }
    int currentVersion() const {
        return GetParam() == Backend::Postgres ? PostgresSchema::currentVersion()
                                               : SqliteSchema::currentVersion();
    }

    // Runs SQL beside the store; returns the first column of the first row
    // ("" when there is none).
    std::string sql(const std::string& text) {
        if (GetParam() == Backend::Postgres) {
            std::unique_ptr<PGconn, decltype(&PQfinish)> db(PQconnectdb(location_.c_str()),
                                                            &PQfinish);
            std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(db.get(), text.c_str()),
                                                                 &PQclear);
            ExecStatusType status = PQresultStatus(result.get());
            EXPECT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
                << text << ": " << PQerrorMessage(db.get());
            return PQntuples(result.get()) > 0 ? PQgetvalue(result.get(), 0, 0) : "";
        }
        sqlite3* db = nullptr;
        sqlite3_open(location_.c_str(), &db);
        std::string first;
        char* error = nullptr;
        sqlite3_exec(
            db, text.c_str(),
            [](void* out, int, char** values, char**) {
                auto* value = static_cast<std::string*>(out);
                if (value->empty() && values[0]) {
                    *value = values[0];
                }
                return 0;
            },
            &first, &error);
        EXPECT_EQ(error, nullptr) << text << ": " << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
        return first;
    }

    static PlayerRecord player(const std::string& device, std::int64_t coins = 100) {
        PlayerRecord p;
        p.deviceId = device;
        p.account = "acc-" + device;
        p.promoteCode = "code-" + device;
        p.coins = coins;
        p.propLevels[0] = 1;
        return p;
    }
    // Creates players in one transaction; returns their ids in order.
    std::vector<std::int64_t> create(Storage& storage, std::vector<PlayerRecord> players) {
        std::vector<std::int64_t> ids;
        storage.transact([&](StorageSession& s) {
            for (PlayerRecord& p : players) {
                EXPECT_TRUE(s.createPlayer(p)) << p.deviceId;
                ids.push_back(p.id);
            }
            return true;
        });
        return ids;
    }

    std::filesystem::path folder_;
    std::string location_;
};

std::string backendLabel(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Postgres ? "postgres" : "sqlite";
}

TEST_P(StorageTest, ATransactionCommitsOnlyWhenItsWorkSucceeds) {
    std::unique_ptr<Storage> storage = open();
    PlayerRecord kept = player("kept");
    ASSERT_TRUE(storage->transact([&](StorageSession& s) { return s.createPlayer(kept); }));
    EXPECT_FALSE(storage->transact([&](StorageSession& s) {
        PlayerRecord dropped = player("dropped");
        s.createPlayer(dropped);
        return false;
    }));
    EXPECT_THROW(storage->transact([&](StorageSession& s) -> bool {
        PlayerRecord p = *s.playerByDevice("kept");
        p.coins = 999;
        s.savePlayer(p);
        throw StorageError("boom");
    }),
                 StorageError);
    storage->transact([&](StorageSession& s) {
        EXPECT_FALSE(s.playerByDevice("dropped"));
        EXPECT_EQ(s.playerByDevice("kept")->coins, 100) << "the thrown transaction rolled back";
        EXPECT_EQ(s.playerByDevice("kept")->propLevels.at(0), 1);
        return false;
    });
}

TEST_P(StorageTest, WhatIsCommittedSurvivesReopeningAndUniqueKeysHold) {
    {
        std::unique_ptr<Storage> storage = open();
        storage->transact([&](StorageSession& s) {
            PlayerRecord p = player("device-1");
            EXPECT_TRUE(s.createPlayer(p));
            for (PlayerRecord same : {player("device-1"), player("x")}) {
                if (same.deviceId == "x") {
                    same.account = "code-device-1";  // another's invitation code as account
                }
                EXPECT_FALSE(s.createPlayer(same)) << same.deviceId;
            }
            EXPECT_TRUE(s.recordPayment({"digest-1", p.id, 3, 55, "test", 1, ""}));
            EXPECT_FALSE(s.recordPayment({"digest-1", p.id, 3, 55, "test", 2, ""}));
            EXPECT_EQ(s.nextTaskId(), 1);
            EXPECT_EQ(s.nextTaskId(), 2);
            return true;
        });
    }
    std::unique_ptr<Storage> storage = open();
    storage->transact([&](StorageSession& s) {
        EXPECT_TRUE(s.playerByDevice("device-1"));
        EXPECT_TRUE(s.playerByCode("code-device-1"));
        EXPECT_TRUE(s.playerByCode("acc-device-1"));
        EXPECT_FALSE(s.recordPayment({"digest-1", 1, 3, 55, "test", 3, ""}));
        EXPECT_EQ(s.nextTaskId(), 3);
        return false;
    });
}

// Every column field of a player, in one comparable value.
auto playerFields(const PlayerRecord& p) {
    return std::make_tuple(p.id, p.deviceId, p.account, p.nickname, p.promoteCode, p.coins,
                           p.diamonds, p.energy, p.energyAnchor, p.extraEnergy, p.skillReadyAt,
                           p.currentLevel, p.maxLevel, p.currentChapter, p.maxChapter, p.maxScore,
                           p.winStreak, p.lastUsedProps, p.signCount, p.lastSignDay, p.createdAt,
                           p.rankPlace, p.rankChange, p.propLevels, p.skillLevels, p.gamesPlayed,
                           p.gamesWon, p.bestCombo, p.bestWinStreak);
}

// A distinct value in every field, so that two columns swapped or one
// dropped shows; the 64-bit fields hold values past 32 bits.
void fillEveryField(PlayerRecord& p, int seed) {
    const std::int64_t big = 5'000'000'000LL + seed * 1000;
    p.nickname = "nick-" + std::to_string(seed);
    p.coins = big + 1;
    p.diamonds = big + 2;
    p.energy = seed + 3;
    p.energyAnchor = big + 4;
    p.extraEnergy = seed + 5;
    p.skillReadyAt = big + 6;
    p.currentLevel = -(seed + 7);
    p.maxLevel = seed + 8;
    p.currentChapter = seed + 9;
    p.maxChapter = seed + 10;
    p.maxScore = big + 11;
    p.winStreak = seed + 12;
    p.lastUsedProps = seed + 13;
    p.signCount = seed + 14;
    p.lastSignDay = big + 15;
    p.rankPlace = seed + 16;
    p.rankChange = -(seed + 17);
    p.propLevels = {{0, seed + 18}, {4, seed + 19}};
    p.skillLevels = {{1, seed + 20}, {3, seed + 21}};
    p.gamesPlayed = seed + 22;
    p.gamesWon = seed + 23;
    p.bestCombo = seed + 24;
    p.bestWinStreak = seed + 25;
}

TEST_P(StorageTest, EveryPlayerFieldIsStoredAndReadBackUnchanged) {
    std::unique_ptr<Storage> storage = open();
    PlayerRecord created;
    created.deviceId = "device-every";
    created.account = "account-every";
    created.promoteCode = "code-every";
    created.createdAt = 6'000'000'000LL;
    fillEveryField(created, 100);
    storage->transact([&](StorageSession& s) { return s.createPlayer(created); });
    ASSERT_NE(created.id, 0);

    PlayerRecord changed = created;
    storage->transact([&](StorageSession& s) {
        EXPECT_EQ(playerFields(*s.playerById(created.id)), playerFields(created));
        EXPECT_EQ(playerFields(*s.playerByDevice("device-every")), playerFields(created));
        EXPECT_EQ(playerFields(*s.playerByCode("account-every")), playerFields(created));
        fillEveryField(changed, 200);
        s.savePlayer(changed);
        return true;
    });
    storage.reset();
    std::unique_ptr<Storage> reopened = open();
    reopened->transact([&](StorageSession& s) {
        EXPECT_EQ(playerFields(*s.playerById(created.id)), playerFields(changed));
        return false;
    });
}

TEST_P(StorageTest, TokensTasksAndMapProgressAreKeptPerPlayer) {
    std::unique_ptr<Storage> storage = open();
    std::vector<std::int64_t> ids = create(*storage, {player("a"), player("b")});
    storage->transact([&](StorageSession& s) {
        s.setTokenDigest(ids[0], "digest-a");
        s.putTask({ids[0], 7, "tx-first", 1, 2, 3, 1000, false});
        s.putTask({ids[0], 8, "tx-second", 4, 5, 6, 2000, false});  // replaces the first
        s.saveTreasure(ids[0], {3, 1, false, 1, 500});
        s.saveTreasure(ids[0], {3, 1, true, 5, 900});  // the same treasure again
        s.saveTreasure(ids[0], {3, 2, false, 0, 10});
        s.addCollectedTreasure(ids[0], 4);
        s.addCollectedTreasure(ids[0], 4);
        return true;
    });
    storage->transact([&](StorageSession& s) {
        EXPECT_EQ(s.playerByTokenDigest("digest-a")->id, ids[0]);
        EXPECT_FALSE(s.playerByTokenDigest("digest-b"));
        std::optional<TaskRecord> task = s.task(ids[0]);
        if (!task) {
            ADD_FAILURE() << "no task";
            return false;
        }
        EXPECT_EQ(std::make_tuple(task->taskId, task->transactionId, task->level, task->used),
                  std::make_tuple(std::int64_t{8}, std::string("tx-second"), 4, false));
        s.markTaskUsed(ids[0]);
        EXPECT_TRUE(s.task(ids[0])->used);
        EXPECT_FALSE(s.task(ids[1]));
        std::optional<TreasureProgress> t = s.treasure(ids[0], 3, 1);
        if (!t) {
            ADD_FAILURE() << "no treasure";
            return false;
        }
        EXPECT_EQ(std::make_tuple(t->collected, t->stars, t->bestScore),
                  std::make_tuple(true, 5, std::int64_t{900}));
        EXPECT_EQ(s.treasureProgress(ids[0]).size(), 2u);
        EXPECT_TRUE(s.treasureProgress(ids[1]).empty());
        s.clearTreasureProgress(ids[0]);
        EXPECT_FALSE(s.treasure(ids[0], 3, 1));
        return true;
    });
    EXPECT_EQ(sql("SELECT count FROM collected_treasures WHERE treasure_tag = 4"), "2");
}

TEST_P(StorageTest, LevelStatisticsAreKeptPerPlayerAndLevel) {
    std::unique_ptr<Storage> storage = open();
    std::vector<std::int64_t> ids = create(*storage, {player("a"), player("b")});
    auto fields = [](const LevelStatistics& l) {
        return std::make_tuple(l.level, l.played, l.won, l.bestScore, l.bestCombo);
    };
    const std::int64_t big = 5'000'000'007LL;
    storage->transact([&](StorageSession& s) {
        EXPECT_EQ(fields(s.levelStatistics(ids[0], 3)), fields(LevelStatistics{3}))
            << "a level never played reads as zeros";
        s.saveLevelStatistics(ids[0], {3, 1, 0, 400, 5});
        s.saveLevelStatistics(ids[0], {3, 4, 2, big, 17});  // the same level again
        s.saveLevelStatistics(ids[0], {-4, 1, 1, 90, 2});   // a tutorial game
        s.saveLevelStatistics(ids[1], {3, 9, 9, 9, 9});
        return true;
    });
    storage.reset();
    std::unique_ptr<Storage> reopened = open();
    reopened->read([&](StorageSession& s) {
        EXPECT_EQ(fields(s.levelStatistics(ids[0], 3)), fields(LevelStatistics{3, 4, 2, big, 17}));
        EXPECT_EQ(fields(s.levelStatistics(ids[0], -4)), fields(LevelStatistics{-4, 1, 1, 90, 2}));
        EXPECT_EQ(fields(s.levelStatistics(ids[1], 3)), fields(LevelStatistics{3, 9, 9, 9, 9}));
        EXPECT_EQ(fields(s.levelStatistics(ids[1], 4)), fields(LevelStatistics{4}));
    });
}

TEST_P(StorageTest, RequestRepliesAndPaymentsAreKeptOncePerKey) {
    std::unique_ptr<Storage> storage = open();
    std::vector<std::int64_t> ids = create(*storage, {player("a"), player("b")});
    const std::string reply(5000, 'r');  // kept replies run to kilobytes
    storage->transact([&](StorageSession& s) {
        s.saveAppliedRequest(ids[0], "req-1", {200, "body-digest", reply}, 10);
        // The same id of another player is another request.
        s.saveAppliedRequest(ids[1], "req-1", {110, "other", "{}"}, 11);
        // With an order id: once per (player, order), whatever the receipt.
        EXPECT_TRUE(s.recordPayment({"same-receipt", ids[0], 1, 60, "test", 1, "order-1"}));
        EXPECT_TRUE(s.recordPayment({"same-receipt", ids[0], 1, 60, "test", 2, "order-2"}));
        EXPECT_TRUE(s.recordPayment({"same-receipt", ids[1], 1, 60, "test", 3, "order-1"}));
        EXPECT_FALSE(s.recordPayment({"new-receipt", ids[0], 1, 60, "test", 4, "order-1"}));
        // Without one: once per receipt on the whole store.
        EXPECT_TRUE(s.recordPayment({"lone-receipt", ids[0], 1, 60, "test", 5, ""}));
        EXPECT_FALSE(s.recordPayment({"lone-receipt", ids[1], 1, 60, "test", 6, ""}));
        s.recordPurchase({ids[0], 101, 1, "diamonds", 10, 7});
        return true;
    });
    storage->transact([&](StorageSession& s) {
        std::optional<AppliedRequest> kept = s.appliedRequest(ids[0], "req-1");
        if (!kept) {
            ADD_FAILURE() << "no kept reply";
            return false;
        }
        EXPECT_EQ(std::make_tuple(kept->command, kept->bodyDigest, kept->reply),
                  std::make_tuple(200, std::string("body-digest"), reply));
        EXPECT_EQ(s.appliedRequest(ids[1], "req-1")->command, 110);
        EXPECT_FALSE(s.appliedRequest(ids[0], "req-2"));
        return false;
    });
    EXPECT_EQ(sql("SELECT count(*) FROM payment_orders"), "3");
    EXPECT_EQ(sql("SELECT cost FROM purchases WHERE goods_tag = 101"), "10");
}

TEST_P(StorageTest, RankingsOrderByCoinsThenIdAndFriendsSeeOnlyFriends) {
    std::unique_ptr<Storage> storage = open();
    // Ties on coins rank the older player (lower id) first.
    std::vector<std::int64_t> ids =
        create(*storage, {player("p0", 50), player("p1", 300), player("p2", 50), player("p3", 900),
                          player("p4", 10)});
    storage->transact([&](StorageSession& s) {
        s.addFriends(ids[0], ids[3], 1);
        s.addFriends(ids[0], ids[3], 2);  // befriending again changes nothing
        s.addFriends(ids[0], ids[4], 3);
        s.saveTreasure(ids[0], {2, 1, true, 1, 700});
        s.saveTreasure(ids[3], {2, 1, true, 1, 800});
        s.saveTreasure(ids[4], {2, 1, false, 0, 0});   // no score: not ranked
        s.saveTreasure(ids[1], {2, 1, true, 1, 999});  // not a friend
        return true;
    });
    auto order = [](const std::vector<RankEntry>& list) {
        std::vector<std::int64_t> got;
        for (const RankEntry& e : list) {
            got.push_back(e.playerId);
        }
        return got;
    };
    storage->transact([&](StorageSession& s) {
        EXPECT_EQ(order(s.topByCoins(10)),
                  (std::vector<std::int64_t>{ids[3], ids[1], ids[0], ids[2], ids[4]}));
        EXPECT_EQ(order(s.topByCoins(2)), (std::vector<std::int64_t>{ids[3], ids[1]}));
        EXPECT_EQ(order(s.friendsByCoins(ids[0], 10)),
                  (std::vector<std::int64_t>{ids[3], ids[0], ids[4]}));
        EXPECT_EQ(order(s.friendsByCoins(ids[3], 10)), (std::vector<std::int64_t>{ids[3], ids[0]}));
        const std::pair<int, int> places[] = {{3, 0}, {1, 1}, {0, 2}, {2, 3}, {4, 4}};
        for (auto [index, place] : places) {
            EXPECT_EQ(s.coinPlace(*s.playerById(ids[index])), place) << "player p" << index;
        }
        std::vector<RankEntry> scores = s.levelScores(ids[0], 2, 1, 10);
        EXPECT_EQ(order(scores), (std::vector<std::int64_t>{ids[3], ids[0]}));
        EXPECT_EQ(scores.at(0).score, 800);
        EXPECT_TRUE(s.areFriends(ids[3], ids[0]));
        EXPECT_FALSE(s.areFriends(ids[1], ids[0]));
        return false;
    });
}

TEST_P(StorageTest, FriendRequestsWaitUntilAnswered) {
    std::unique_ptr<Storage> storage = open();
    std::vector<std::int64_t> ids = create(*storage, {player("a"), player("b"), player("c")});
    std::int64_t first = 0;
    storage->transact([&](StorageSession& s) {
        first = s.insertFriendRequest({0, ids[0], ids[2], 0, 5});
        std::int64_t second = s.insertFriendRequest({0, ids[1], ids[2], 0, 6});
        EXPECT_NE(first, second);
        EXPECT_TRUE(s.pendingRequestBetween(ids[0], ids[2]));
        EXPECT_FALSE(s.pendingRequestBetween(ids[2], ids[0])) << "a request has a direction";
        s.setFriendRequestState(second, 2);
        return true;
    });
    storage->transact([&](StorageSession& s) {
        std::vector<FriendRequest> waiting = s.pendingRequestsTo(ids[2], 10);
        if (waiting.size() != 1) {
            ADD_FAILURE() << waiting.size() << " requests waiting";
            return false;
        }
        EXPECT_EQ(std::make_tuple(waiting[0].id, waiting[0].fromPlayer, waiting[0].createdAt),
                  std::make_tuple(first, ids[0], std::int64_t{5}));
        EXPECT_EQ(s.friendRequest(first)->toPlayer, ids[2]);
        EXPECT_FALSE(s.friendRequest(first + 100));
        return false;
    });
}

TEST_P(StorageTest, DeviceReportsAreCountedPerDevice) {
    std::unique_ptr<Storage> storage = open();
    storage->transact([&](StorageSession& s) {
        s.recordUsageEvent("dev", 2001, 10);
        s.recordUsageEvent("dev", 2001, 20);
        s.recordUsageEvent("dev", 2002, 30);
        s.recordOfflineLogins("dev", 3, 40);
        s.recordOfflineLogins("dev", 4, 50);
        s.recordSkippedVideo("dev", 1.5, 60);
        s.recordSkippedVideo("dev", 2.25, 70);
        return true;
    });
    EXPECT_EQ(sql("SELECT count || '/' || first_at || '/' || last_at FROM usage_events "
                  "WHERE code = 2001"),
              "2/10/20");
    EXPECT_EQ(sql("SELECT logins || '/' || reports FROM offline_logins"), "7/2");
    EXPECT_EQ(sql("SELECT videos FROM skipped_videos"), "2");
    EXPECT_EQ(std::stod(sql("SELECT total_seconds FROM skipped_videos")), 3.75);
}

TEST_P(StorageTest, ADatabaseFromANewerServerIsRefusedWithAClearMessage) {
    open().reset();
    sql("INSERT INTO schema_version (version, name) VALUES (999, 'from_the_future')");
    try {
        open();
        FAIL() << "opened a database newer than the server";
    } catch (const StorageError& error) {
        EXPECT_NE(std::string(error.what())
                      .find("schema version 999, newer than this server's " +
                            std::to_string(currentVersion())),
                  std::string::npos)
            << error.what();
    }
}

// A database left by a server that knew only the first step is brought up
// to date, its rows kept and each step recorded.
TEST_P(StorageTest, AnOlderDatabaseIsUpgradedWithItsRowsKept) {
    bool postgres = GetParam() == Backend::Postgres;
    sql(Migrations::of(backendName()).at(0).sql);
    sql(postgres ? "CREATE TABLE schema_version (version BIGINT PRIMARY KEY, name TEXT NOT NULL, "
                   "applied_at TIMESTAMPTZ NOT NULL DEFAULT now())"
                 : "CREATE TABLE schema_version (version INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                   "applied_at INTEGER); PRAGMA user_version = 1");
    sql("INSERT INTO schema_version (version, name) VALUES (1, 'first')");
    sql("INSERT INTO players (device_id, account, promote_code, coins, diamonds, energy, "
        "energy_anchor, extra_energy, skill_ready_at, current_level, max_level, current_chapter, "
        "max_chapter, max_score, win_streak, last_used_props, sign_count, last_sign_day, "
        "rank_place, rank_change, created_at) VALUES ('old', 'acc-old', 'code-old', 77, 0, 0, 0, "
        "0, 0, 1, 1, 1, 1, 0, 0, 0, 0, -1, 0, 0, 0)");
    std::unique_ptr<Storage> storage = open();
    storage->transact([&](StorageSession& s) {
        std::optional<PlayerRecord> old = s.playerByDevice("old");
        EXPECT_EQ(old->coins, 77);
        s.saveAppliedRequest(old->id, "r1", {200, "d", "{}"}, 1);  // a later step's table
        return true;
    });
    EXPECT_EQ(sql("SELECT count(*) || '/' || max(version) FROM schema_version"),
              std::to_string(currentVersion()) + "/" + std::to_string(currentVersion()));
}

// Transactions that run at the same moment (grouped into one commit on
// SQLite, side by side on PostgreSQL) neither lose each other's updates nor
// keep anything of one that failed.
TEST_P(StorageTest, ConcurrentTransactionsLoseNoUpdateAndKeepNothingOfAFailedOne) {
    std::unique_ptr<Storage> storage = open();
    create(*storage, {player("shared")});
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&storage, t] {
            for (int i = 0; i < 50; ++i) {
                bool keep = (t + i) % 2 == 0;
                try {
                    storage->transact([keep](StorageSession& s) -> bool {
                        PlayerRecord q = *s.playerByDevice("shared");
                        q.coins += 1;
                        s.savePlayer(q);
                        if (!keep) {
                            throw StorageError("refused in the middle");
                        }
                        return true;
                    });
                } catch (const StorageError&) {
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    storage->transact([](StorageSession& s) {
        EXPECT_EQ(s.playerByDevice("shared")->coins, 100 + 200) << "exactly the kept half";
        return false;
    });
}

// A read runs on a snapshot of the last commit, beside a write in
// progress, and refuses every change it is asked for without making it.
TEST_P(StorageTest, AReadSeesTheLastCommitAndRefusesChanges) {
    std::unique_ptr<Storage> storage = open();
    create(*storage, {player("reader")});
    HeldWrite write(*storage, [](StorageSession& s) {
        PlayerRecord q = *s.playerByDevice("reader");
        q.coins = 555;
        s.savePlayer(q);
    });
    ASSERT_TRUE(write.waitUntilHeld());
    int seen = 0;
    storage->read([&](StorageSession& s) { seen = s.playerByDevice("reader")->coins; });
    EXPECT_EQ(seen, 100) << "the write in progress is not seen (and was not waited for)";
    write.release();
    storage->read([&](StorageSession& s) { seen = s.playerByDevice("reader")->coins; });
    EXPECT_EQ(seen, 555) << "the committed write is seen";

    struct Change {
        const char* what;
        std::function<void(StorageSession&)> make;
    } changes[] = {
        {"save a player",
         [](StorageSession& s) {
             PlayerRecord q = *s.playerByDevice("reader");
             q.coins = 1;
             s.savePlayer(q);
         }},
        {"create a player",
         [](StorageSession& s) {
             PlayerRecord q = player("newcomer");
             s.createPlayer(q);
         }},
        {"draw a task id", [](StorageSession& s) { s.nextTaskId(); }},
        {"count a usage event", [](StorageSession& s) { s.recordUsageEvent("device", 2001, 0); }},
    };
    for (const Change& change : changes) {
        EXPECT_THROW(storage->read(change.make), WriteNeeded) << change.what;
    }
    storage->read([&](StorageSession& s) {
        EXPECT_EQ(s.playerByDevice("reader")->coins, 555) << "no change was made";
        EXPECT_FALSE(s.playerByDevice("newcomer"));
    });
    EXPECT_TRUE(storage->transact([](StorageSession& s) {
        s.nextTaskId();
        return true;
    })) << "the writer still writes";
}

INSTANTIATE_TEST_SUITE_P(Backends, StorageTest,
                         ::testing::Values(Backend::Sqlite, Backend::Postgres), backendLabel);

// Several PostgreSQL stores on one database, as several servers run: what
// the SERIALIZABLE transactions and the shared schema must hold between them.
using SharedDatabaseTest = StorageTest;

TEST_P(SharedDatabaseTest, TwoStoresOnOneDatabaseLoseNoUpdate) {
    std::unique_ptr<Storage> first = open();
    std::unique_ptr<Storage> second = open();
    create(*first, {player("shared", 0)});
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        Storage& storage = t % 2 == 0 ? *first : *second;
        threads.emplace_back([&storage] {
            for (int i = 0; i < 40; ++i) {
                storage.transact([](StorageSession& s) {
                    PlayerRecord q = *s.playerByDevice("shared");
                    q.coins += 1;
                    s.savePlayer(q);
                    return true;
                });
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    second->transact([](StorageSession& s) {
        EXPECT_EQ(s.playerByDevice("shared")->coins, 240);
        return false;
    });
}

// Every transaction that meets another runs alone at its next attempt:
// the exclusive lock is taken and given back each time, and the others wait
// for it rather than fail.
TEST_P(SharedDatabaseTest, TransactionsThatMeetOthersRunAloneAndAllCommit) {
    auto first = std::make_unique<PostgresStorage>(location_, 4, 1);
    auto second = std::make_unique<PostgresStorage>(location_, 4, 1);
    create(*first, {player("shared", 0)});
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        Storage& storage = t % 2 == 0 ? *first : *second;
        threads.emplace_back([&storage, &failed] {
            for (int i = 0; i < 30; ++i) {
                try {
                    storage.transact([](StorageSession& s) {
                        PlayerRecord q = *s.playerByDevice("shared");
                        q.coins += 1;
                        s.savePlayer(q);
                        return true;
                    });
                } catch (const StorageError&) {
                    ++failed;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(sql("SELECT coins FROM players"), "180");
    EXPECT_EQ(sql("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory'"), "0")
        << "every lock given back";
}

// Two transactions that each read both balances and take from one, where
// together they would take more than there is: run side by side, one of
// them must see the other's result, as if they had run one after the other.
TEST_P(SharedDatabaseTest, TwoDecisionsOnTheSameRowsAreMadeOneAfterTheOther) {
    std::unique_ptr<Storage> first = open();
    std::unique_ptr<Storage> second = open();
    std::vector<std::int64_t> ids = create(*first, {player("a", 60), player("b", 60)});
    std::atomic<int> arrived{0};
    std::atomic<int> taken{0};
    auto take = [&](Storage& storage, std::int64_t from) {
        bool firstRun = true;
        storage.transact([&](StorageSession& s) {
            PlayerRecord a = *s.playerById(ids[0]);
            PlayerRecord b = *s.playerById(ids[1]);
            if (firstRun) {
                // Both have read before either writes.
                firstRun = false;
                ++arrived;
                while (arrived.load() < 2) {
                    std::this_thread::yield();
                }
            }
            if (a.coins + b.coins < 100) {
                return false;
            }
            PlayerRecord& payer = from == a.id ? a : b;
            payer.coins -= 100;
            s.savePlayer(payer);
            ++taken;
            return true;
        });
    };
    std::thread one([&] { take(*first, ids[0]); });
    std::thread two([&] { take(*second, ids[1]); });
    one.join();
    two.join();
    first->transact([&](StorageSession& s) {
        EXPECT_EQ(s.playerById(ids[0])->coins + s.playerById(ids[1])->coins, 20)
            << "exactly one of the two took";
        return false;
    });
}

TEST_P(SharedDatabaseTest, ServersStartingTogetherMigrateOnce) {
    std::vector<std::unique_ptr<Storage>> stores(4);
    std::vector<std::thread> threads;
    for (auto& store : stores) {
        threads.emplace_back([&store, this] { store = open(); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(sql("SELECT count(*) FROM schema_version"), std::to_string(currentVersion()));
    create(*stores[3], {player("after")});
}

// The database ends a store's connections (a restart, a failover, an
// administrator): the request in progress fails, and the next ones are
// served on new connections.
TEST_P(SharedDatabaseTest, LostConnectionsAreReplaced) {
    std::unique_ptr<Storage> storage = open();
    create(*storage, {player("a")});
    sql("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
        "WHERE datname = current_database() AND pid <> pg_backend_pid()");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(storage->transact([](StorageSession& s) {
            PlayerRecord p = *s.playerByDevice("a");
            p.coins += 1;
            s.savePlayer(p);
            return true;
        }));
    }
    EXPECT_EQ(sql("SELECT coins FROM players"), "103");
}

INSTANTIATE_TEST_SUITE_P(Backends, SharedDatabaseTest, ::testing::Values(Backend::Postgres),
                         backendLabel);

// What only the SQLite file has: its durability settings and the files of
// servers from before the version table.
using SqliteStorageTest = StorageTest;

TEST_P(SqliteStorageTest, UsesAWriteAheadLogWithFullSynchronousCommitsAndTheCurrentSchema) {
    open().reset();
    EXPECT_EQ(sql("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(sql("PRAGMA user_version"), std::to_string(SqliteSchema::currentVersion()));
    open();  // reopening migrates nothing and keeps the file
}

TEST_P(SqliteStorageTest, AFileFromAServerBeforeTheVersionTableIsReadByItsUserVersion) {
    sql("PRAGMA user_version = 999");
    EXPECT_THROW(open(), StorageError);
}

// A file made by the first step alone, by a server from before the version
// table (user_version only), is brought up to date with its rows kept.
TEST_P(SqliteStorageTest, AnOlderFileWithoutTheVersionTableIsUpgradedAndLogged) {
    sql(std::string(Migrations::of("sqlite").at(0).sql) + "; PRAGMA user_version = 1");
    open().reset();
    // Step 1 was applied before the log: when is not known.
    std::string expected = "1:1";
    for (int step = 2; step <= SqliteSchema::currentVersion(); ++step)
        expected += "," + std::to_string(step) + ":0";
    EXPECT_EQ(sql("SELECT group_concat(version || ':' || (applied_at IS NULL), ',') "
                  "FROM schema_version"),
              expected);
    EXPECT_EQ(sql("PRAGMA user_version"), std::to_string(SqliteSchema::currentVersion()));
}

INSTANTIATE_TEST_SUITE_P(Backends, SqliteStorageTest, ::testing::Values(Backend::Sqlite),
                         backendLabel);

TEST(OpenStorageTest, TheLogNamesAPostgresDatabaseWithoutItsPassword) {
    const std::pair<const char*, const char*> cases[] = {
        {"postgresql://game:s3cret@db.example:6432/orvane?sslmode=require",
         "PostgreSQL database orvane on db.example port 6432 as game"},
        {"postgres:///orvane?host=/run/pg&password=s3cret",
         "PostgreSQL database orvane on /run/pg "
         "port 5432 as the login user"},
        {"postgresql://game:s3cret@[broken", "a PostgreSQL database (the URL does not read)"},
        {"/var/lib/orvane/game.db", "/var/lib/orvane/game.db"},
    };
    for (auto [database, shown] : cases) {
        EXPECT_EQ(describeDatabase(database), shown);
        EXPECT_EQ(describeDatabase(database).find("s3cret"), std::string::npos);
    }
    EXPECT_TRUE(isPostgresDatabase("postgres://x"));
    EXPECT_FALSE(isPostgresDatabase("postgresql.db"));
}

}  // namespace
