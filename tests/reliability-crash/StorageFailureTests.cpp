// A database the server cannot write to, read-only or on a full disk: the
// player is told the request failed and nothing is applied; no answer says
// a write succeeded that the database does not hold.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "LedgerCheck.h"
#include "ServerProcess.h"
#include "TestFolder.h"
#include "WritePlayer.h"

namespace {

class StorageFailureTest : public ::testing::Test {
protected:
    // Players logged in and past the tutorial on a working database.
    void prepare(int count) {
        ServerProcess server;
        ASSERT_TRUE(server.start({database})) << server.output();
        for (int i = 0; i < count; ++i) {
            players.push_back(std::make_unique<WritePlayer>("disk-" + std::to_string(i), prices));
            std::string error;
            ASSERT_TRUE(players.back()->prepare(server.port(), error)) << error;
        }
        stop(server);
    }

    void stop(ServerProcess& server) {
        for (auto& player : players) {
            player->disconnect();
        }
        server.stop();
    }

    // Every player plays until it has `answers` more answers.
    void play(const ServerProcess& server, long answers) {
        std::vector<std::thread> threads;
        for (auto& player : players) {
            threads.emplace_back([&server, answers, p = player.get()] {
                std::atomic<long> answered{0};
                p->play(
                    server.port(), answered, [] {}, [&] { return answered < answers; });
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
    }

    // Each refusal is the server's plain failure answer, never a reply that
    // reads as success or is no JSON; returns how many there were.
    std::size_t expectClearRefusals() {
        std::size_t total = 0;
        for (auto& player : players) {
            EXPECT_TRUE(player->malformed.empty()) << player->malformed.front();
            EXPECT_FALSE(player->pending) << "a request went unanswered";
            for (const WritePlayer::Refusal& refusal : player->refusals) {
                EXPECT_GE(refusal.status, 500) << "command " << refusal.command;
                EXPECT_FALSE(refusal.message.empty()) << "command " << refusal.command;
            }
            total += player->refusals.size();
        }
        return total;
    }

    TestFolder folder;
    std::string database = folder.file("game.db");
    LedgerPrices prices = cataloguePrices();
    std::vector<std::unique_ptr<WritePlayer>> players;
};

TEST_F(StorageFailureTest, AReadOnlyDatabaseRefusesEveryWriteOrTheServerDoesNotStart) {
    prepare(2);
    ServerProcess server;
    if (!server.start({"file:" + database + "?mode=ro"})) {
        // The sound behaviour: it says so at start instead of serving.
        EXPECT_TRUE(WIFEXITED(server.status()) && WEXITSTATUS(server.status()) != 0)
            << server.output();
        EXPECT_NE(server.output().find("orvane-server: "), std::string::npos) << server.output();
        return;
    }
    // Started after all: each write must still be refused, and starting is
    // itself the fault (the server checks at start that it can write).
    play(server, 8);
    stop(server);
    EXPECT_EQ(expectClearRefusals(), players.size() * 8) << "a write was accepted";
    LedgerCheck::settle(database, players);
    ADD_FAILURE() << "the server started on a read-only database instead of saying so";
}

TEST_F(StorageFailureTest, AFullDiskRefusesWritesClearlyAndKeepsEveryAcceptedOne) {
    prepare(4);
    ServerProcess server;
    // Room for the shared-memory index (32 KiB) and a few write-ahead log
    // frames, then no more.
    ASSERT_TRUE(server.start({database, 64 * 1024})) << server.output();
    play(server, 40);
    stop(server);
    std::size_t refused = expectClearRefusals();
    EXPECT_GT(refused, 0u) << "the disk never filled";
    EXPECT_LT(refused, players.size() * 40) << "nothing fitted before the disk filled";
    LedgerCheck::settle(database, players);

    // With room again the same players write on.
    for (auto& player : players) {
        player->refusals.clear();
    }
    ASSERT_TRUE(server.start({database})) << server.output();
    play(server, 8);
    stop(server);
    EXPECT_EQ(expectClearRefusals(), 0u);
    LedgerCheck::settle(database, players);
}

}  // namespace
