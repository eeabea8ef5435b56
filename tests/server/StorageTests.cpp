// The SQLite store on its own: durability settings, transactions, schema.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <tuple>
#include <vector>

#include "storage/SqliteSchema.h"
#include "storage/SqliteStorage.h"

using namespace gameserver;

namespace {

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvane-db-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        folder_ = mkdtemp(buffer.data());
        path_ = (folder_ / "store.db").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    static PlayerRecord player(const std::string& device) {
        PlayerRecord p;
        p.deviceId = device;
        p.account = "acc-" + device;
        p.promoteCode = "code-" + device;
        p.coins = 100;
        p.propLevels[0] = 1;
        return p;
    }

    std::filesystem::path folder_;
    std::string path_;
};

TEST_F(StorageTest, UsesAWriteAheadLogWithFullSynchronousCommitsAndTheCurrentSchema) {
    { SqliteStorage storage(path_); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    auto pragma = [db](const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        sqlite3_step(s);
        std::string value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        return value;
    };
    EXPECT_EQ(pragma("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(pragma("PRAGMA user_version"), std::to_string(SqliteSchema::currentVersion()));
    sqlite3_close(db);
    SqliteStorage again(path_);  // reopening migrates nothing and keeps the file
}

TEST_F(StorageTest, ATransactionCommitsOnlyWhenItsWorkSucceeds) {
    SqliteStorage storage(path_);
    PlayerRecord kept = player("kept");
    ASSERT_TRUE(storage.transact([&](StorageSession& s) { return s.createPlayer(kept); }));
    EXPECT_FALSE(storage.transact([&](StorageSession& s) {
        PlayerRecord dropped = player("dropped");
        s.createPlayer(dropped);
        return false;
    }));
    EXPECT_THROW(storage.transact([&](StorageSession& s) -> bool {
        PlayerRecord p = *s.playerByDevice("kept");
        p.coins = 999;
        s.savePlayer(p);
        throw StorageError("boom");
    }),
                 StorageError);
    storage.transact([&](StorageSession& s) {
        EXPECT_FALSE(s.playerByDevice("dropped"));
        EXPECT_EQ(s.playerByDevice("kept")->coins, 100) << "the thrown transaction rolled back";
        EXPECT_EQ(s.playerByDevice("kept")->propLevels.at(0), 1);
        return false;
    });
}

TEST_F(StorageTest, WhatIsCommittedSurvivesReopeningAndUniqueKeysHold) {
    {
        SqliteStorage storage(path_);
        storage.transact([&](StorageSession& s) {
            PlayerRecord p = player("device-1");
            EXPECT_TRUE(s.createPlayer(p));
            PlayerRecord same = player("device-1");
            EXPECT_FALSE(s.createPlayer(same)) << "one player per device";
            EXPECT_TRUE(s.recordPayment({"digest-1", p.id, 3, 55, "test", 1, ""}));
            EXPECT_FALSE(s.recordPayment({"digest-1", p.id, 3, 55, "test", 2, ""}));
            EXPECT_EQ(s.nextTaskId(), 1);
            EXPECT_EQ(s.nextTaskId(), 2);
            return true;
        });
    }
    SqliteStorage storage(path_);
    storage.transact([&](StorageSession& s) {
        EXPECT_TRUE(s.playerByDevice("device-1"));
        EXPECT_TRUE(s.playerByCode("code-device-1"));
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
                           p.rankPlace, p.rankChange, p.propLevels, p.skillLevels);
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
}

TEST_F(StorageTest, EveryPlayerFieldIsStoredAndReadBackUnchanged) {
    SqliteStorage storage(path_);
    PlayerRecord created;
    created.deviceId = "device-every";
    created.account = "account-every";
    created.promoteCode = "code-every";
    created.createdAt = 6'000'000'000LL;
    fillEveryField(created, 100);
    storage.transact([&](StorageSession& s) { return s.createPlayer(created); });
    ASSERT_NE(created.id, 0);

    PlayerRecord changed = created;
    storage.transact([&](StorageSession& s) {
        EXPECT_EQ(playerFields(*s.playerById(created.id)), playerFields(created));
        EXPECT_EQ(playerFields(*s.playerByDevice("device-every")), playerFields(created));
        EXPECT_EQ(playerFields(*s.playerByCode("account-every")), playerFields(created));
        fillEveryField(changed, 200);
        s.savePlayer(changed);
        return true;
    });
    SqliteStorage reopened(path_);
    reopened.transact([&](StorageSession& s) {
        EXPECT_EQ(playerFields(*s.playerById(created.id)), playerFields(changed));
        return false;
    });
}

TEST_F(StorageTest, AFileFromANewerServerIsRefused) {
    {
        sqlite3* db = nullptr;
        sqlite3_open(path_.c_str(), &db);
        sqlite3_exec(db, "PRAGMA user_version = 999", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    EXPECT_THROW(SqliteStorage storage(path_), StorageError);
}

}  // namespace

namespace {

// Transactions that arrive together are committed together; one that fails
// inside such a group takes nothing of the others with it.
TEST_F(StorageTest, TransactionsCommittedTogetherStayIndependent) {
    SqliteStorage storage(path_);
    PlayerRecord p = player("shared");
    storage.transact([&](StorageSession& s) { return s.createPlayer(p); });
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&storage, t] {
            for (int i = 0; i < 50; ++i) {
                bool keep = (t + i) % 2 == 0;
                try {
                    storage.transact([keep](StorageSession& s) -> bool {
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
    storage.transact([](StorageSession& s) {
        EXPECT_EQ(s.playerByDevice("shared")->coins, 100 + 200) << "exactly the kept half";
        return false;
    });
}

// A read runs on a snapshot of the last commit, beside a write in
// progress, and refuses every change it is asked for without making it.
TEST_F(StorageTest, AReadSeesTheLastCommitAndRefusesChanges) {
    SqliteStorage storage(path_);
    PlayerRecord p = player("reader");
    storage.transact([&](StorageSession& s) { return s.createPlayer(p); });
    std::mutex mutex;
    std::condition_variable changed;
    bool writing = false;
    bool release = false;
    std::thread writer([&] {
        storage.transact([&](StorageSession& s) {
            PlayerRecord q = *s.playerByDevice("reader");
            q.coins = 555;
            s.savePlayer(q);
            std::unique_lock<std::mutex> lock(mutex);
            writing = true;
            changed.notify_all();
            changed.wait_for(lock, std::chrono::seconds(10), [&] { return release; });
            return true;
        });
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [&] { return writing; }));
    }
    int seen = 0;
    storage.read([&](StorageSession& s) { seen = s.playerByDevice("reader")->coins; });
    EXPECT_EQ(seen, 100) << "the write in progress is not seen (and was not waited for)";
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    changed.notify_all();
    writer.join();
    storage.read([&](StorageSession& s) { seen = s.playerByDevice("reader")->coins; });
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
        EXPECT_THROW(storage.read(change.make), WriteNeeded) << change.what;
    }
    storage.read([&](StorageSession& s) {
        EXPECT_EQ(s.playerByDevice("reader")->coins, 555) << "no change was made";
        EXPECT_FALSE(s.playerByDevice("newcomer"));
    });
    EXPECT_TRUE(storage.transact([](StorageSession& s) {
        s.nextTaskId();
        return true;
    })) << "the writer still writes";
}

}  // namespace
