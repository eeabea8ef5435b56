// The server killed with SIGKILL at random points under a write load and
// restarted on the same database, again and again: every accepted write
// stays, exactly once; an unanswered one is wholly applied or not at all,
// and sent again after the restart (the same body and request id, as the
// game's retry does) it is applied exactly once.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>

#include "LedgerCheck.h"
#include "ServerProcess.h"
#include "TestFolder.h"
#include "WritePlayer.h"

namespace {

constexpr int kKills = 20;
constexpr int kPlayers = 8;
// A cycle ends at its random answer count or after this, whichever comes
// first, so that a slow disk does not stretch the test.
constexpr std::chrono::seconds kMostPerCycle{2};

// The seed comes from ORV_TEST_SEED when set, so that a failing run can be
// repeated.
std::uint32_t testSeed() {
    if (const char* text = std::getenv("ORV_TEST_SEED")) {
        return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
    }
    return std::random_device{}();
}

}  // namespace

TEST(CrashSafetyTest, AcceptedWritesSurviveKillsExactlyOnceAndNothingIsHalfApplied) {
    std::uint32_t seed = testSeed();
    std::printf("crash safety seed %u (ORV_TEST_SEED=%u repeats it)\n", seed, seed);
    RecordProperty("seed", std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> answersBeforeKill(1, 120);

    TestFolder folder;
    std::string database = folder.file("game.db");
    LedgerPrices prices = cataloguePrices();
    std::vector<std::unique_ptr<WritePlayer>> players;
    for (int i = 0; i < kPlayers; ++i) {
        players.push_back(std::make_unique<WritePlayer>("crash-" + std::to_string(i), prices));
    }

    std::mutex mutex;
    std::condition_variable answeredMore;
    std::atomic<long> answered{0};
    LedgerCheck::Settled unanswered;
    int resent = 0;
    for (int kill = 0; kill < kKills && !HasFailure(); ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1) + ", seed " + std::to_string(seed));
        ServerProcess server;
        ASSERT_TRUE(server.start({database})) << server.output();
        if (kill == 0) {
            for (auto& player : players) {
                std::string error;
                ASSERT_TRUE(player->prepare(server.port(), error)) << error;
            }
        }
        for (auto& player : players) {
            resent += player->resend(server.port(), answered) ? 1 : 0;
        }
        long target = answered + answersBeforeKill(random);
        std::atomic<int> playing{kPlayers};
        auto notify = [&] {
            std::lock_guard<std::mutex> lock(mutex);
            answeredMore.notify_all();
        };
        std::vector<std::thread> threads;
        for (auto& player : players) {
            threads.emplace_back([&, p = player.get()] {
                p->play(server.port(), answered, notify, [] { return true; });
                --playing;
                notify();
            });
        }
        {
            long before = answered;
            std::unique_lock<std::mutex> lock(mutex);
            answeredMore.wait_for(lock, kMostPerCycle,
                                  [&] { return answered >= target || playing == 0; });
            EXPECT_GT(answered, before) << "the server answered nothing:\n" << server.output();
            EXPECT_GT(playing, 0) << "every player stopped before the kill:\n" << server.output();
        }
        server.kill();
        for (std::thread& thread : threads) {
            thread.join();
        }
        EXPECT_TRUE(WIFSIGNALED(server.status()) && WTERMSIG(server.status()) == SIGKILL)
            << "the server was not running at the kill:\n"
            << server.output();
        LedgerCheck::Settled settled = LedgerCheck::settle(database, players);
        unanswered.applied += settled.applied;
        unanswered.dropped += settled.dropped;
    }

    // The database the last kill left is one a server starts on, and the
    // requests in flight at that kill are applied once more at most.
    ServerProcess server;
    ASSERT_TRUE(server.start({database})) << server.output();
    for (auto& player : players) {
        resent += player->resend(server.port(), answered) ? 1 : 0;
        player->disconnect();
    }
    server.stop();
    LedgerCheck::settle(database, players);
    int kept = 0;
    int appliedLate = 0;
    for (auto& player : players) {
        EXPECT_TRUE(player->refusals.empty())
            << player->device() << " was refused: " << player->refusals.front().message;
        EXPECT_TRUE(player->malformed.empty())
            << player->device() << " got a reply that is not JSON: " << player->malformed.front();
        kept += player->repeatsKept;
        appliedLate += player->repeatsApplied;
    }
    EXPECT_GT(resent, 0) << "no request was in flight at any kill";
    std::printf("%ld answered requests; of the unanswered, %d applied wholly and %d not at all\n",
                answered.load(), unanswered.applied, unanswered.dropped);
    std::printf(
        "%d in-flight requests sent again after a restart: %d answered with the kept reply, %d "
        "applied then (the rest card data)\n",
        resent, kept, appliedLate);
}
