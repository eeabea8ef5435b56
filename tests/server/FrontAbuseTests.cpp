// The HTTP front against clients that stall, trickle, flood or hold on:
// real sockets on loopback, every wait bounded.

#include <chrono>

#include "HeldWrite.h"
#include "LoopbackSocket.h"
#include "ServerTestSupport.h"

using orv::Dictionary;
using Clock = std::chrono::steady_clock;

namespace {

const std::string kPostHead = std::string("POST ") + gameserver::GameServer::kEndpoint +
                              " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/plain\r\n";

long millisecondsSince(Clock::time_point start) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

class FrontAbuseTest : public ServerTest {
protected:
    // One new connection, one request; the status and how long it took.
    struct Timed {
        int status = 0;
        long ms = 0;
        std::string body;
    };
    Timed timedPost(const std::string& body, int timeoutSeconds = 3) {
        httplib::Client http("127.0.0.1", server.startHttp());
        http.set_connection_timeout(timeoutSeconds);
        http.set_read_timeout(timeoutSeconds);
        Clock::time_point start = Clock::now();
        auto response = http.Post(gameserver::GameServer::kEndpoint, body, "text/plain");
        Timed timed;
        timed.ms = millisecondsSince(start);
        if (response) {
            timed.status = response->status;
            timed.body = response->body;
        }
        return timed;
    }
    std::string resourcesBody() const { return server.body(1004, "", "0"); }
    std::string rankingBody(const std::string& token) const {
        return server.body(410, token,
                           inner({{"TopAllUserCount", "10"}, {"TopFriendCount", "10"}}));
    }
};

// More stalled clients than the server has workers: each sent the start of
// its headers and nothing more. A normal client is still answered at once.
TEST_F(FrontAbuseTest, StalledClientsDoNotLockOthersOut) {
    int port = server.startHttp();
    std::vector<std::unique_ptr<LoopbackSocket>> stalled;
    for (int i = 0; i < 4 * server.settings().threads + 8; ++i) {
        stalled.push_back(std::make_unique<LoopbackSocket>(port));
        ASSERT_TRUE(stalled.back()->send(kPostHead)) << i;
    }
    Timed answer = timedPost(resourcesBody());
    EXPECT_EQ(answer.status, 200);
    EXPECT_LT(answer.ms, 1000) << "a normal client waited behind the stalled ones";
}

// The body limit holds for every way of sending a body, and it holds while
// reading: the server refuses as soon as the limit is passed, without waiting
// for the rest. Compressed bodies are refused whatever their size.
TEST_F(FrontAbuseTest, BodyLimitsHoldForEveryCodingWhileReading) {
    int port = server.startHttp();
    const std::size_t limit = server.settings().maxBodyBytes;
    std::string chunk(16 * 1024, 'A');
    auto chunked = [&](std::size_t total) {
        std::string framed;
        char size[16];
        std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
        for (std::size_t sent = 0; sent < total; sent += chunk.size()) {
            framed += size + chunk + "\r\n";
        }
        return framed;
    };
    struct Case {
        const char* what;
        std::string headers;
        std::string body;
        int status;
    } cases[] = {
        {"declared length over the limit", "Content-Length: 2000000\r\n", chunk, 413},
        {"chunked, over the limit and still coming", "Transfer-Encoding: chunked\r\n",
         chunked(limit + 4 * chunk.size()), 413},
        {"gzip body", "Content-Encoding: gzip\r\nContent-Length: 20\r\n",
         std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10) + std::string(10, '\0'), 415},
        {"deflate body, chunked", "Content-Encoding: deflate\r\nTransfer-Encoding: chunked\r\n",
         "5\r\nxxxxx\r\n", 415},
        {"compressed transfer coding", "Transfer-Encoding: gzip, chunked\r\n", "5\r\nxxxxx\r\n",
         415},
    };
    for (const Case& c : cases) {
        LoopbackSocket socket(port);
        ASSERT_TRUE(socket.send(kPostHead + c.headers + "\r\n")) << c.what;
        // The server may refuse and close before the body is all sent.
        socket.send(c.body);
        EXPECT_EQ(socket.status(2000), c.status) << c.what << ": " << socket.received();
        EXPECT_TRUE(socket.closesWithin(2000)) << c.what << ": the rest of that body is unread";
    }
    Timed after = timedPost(resourcesBody());
    EXPECT_EQ(after.status, 200) << "still serving";
}

// More kept-alive clients than workers, each sending requests back to back:
// a new client is answered at once and every client keeps being served.
TEST_F(FrontAbuseTest, KeptAliveClientsDoNotStarveOthers) {
    int port = server.startHttp();
    std::string body = resourcesBody();
    const int busy = server.settings().threads + 4;
    std::atomic<bool> stop{false};
    std::vector<std::atomic<int>> answered(static_cast<std::size_t>(busy));
    std::vector<std::thread> clients;
    for (int i = 0; i < busy; ++i) {
        clients.emplace_back([&, i] {
            httplib::Client http("127.0.0.1", port);
            http.set_keep_alive(true);
            http.set_read_timeout(5);
            while (!stop) {
                auto response = http.Post(gameserver::GameServer::kEndpoint, body, "text/plain");
                if (response && response->status == 200) {
                    ++answered[static_cast<std::size_t>(i)];
                }
            }
        });
    }
    // Every busy client is served before the newcomer asks: the server is full.
    Clock::time_point start = Clock::now();
    auto allServed = [&] {
        for (auto& count : answered) {
            if (count.load() == 0) {
                return false;
            }
        }
        return true;
    };
    while (!allServed() && millisecondsSince(start) < 3000) {
        std::this_thread::yield();
    }
    Timed newcomer = timedPost(body);
    std::vector<int> before;
    for (auto& count : answered) {
        before.push_back(count.load());
    }
    // The busy ones go on being served beside the newcomer.
    start = Clock::now();
    auto allMoved = [&] {
        for (std::size_t i = 0; i < answered.size(); ++i) {
            if (answered[i].load() <= before[i]) {
                return false;
            }
        }
        return true;
    };
    while (!allMoved() && millisecondsSince(start) < 3000) {
        std::this_thread::yield();
    }
    bool moved = allMoved();
    stop = true;
    for (std::thread& t : clients) {
        t.join();
    }
    EXPECT_TRUE(allServed()) << "a kept-alive client was never answered";
    EXPECT_EQ(newcomer.status, 200);
    EXPECT_LT(newcomer.ms, 1000) << "a new client waited for kept-alive ones";
    EXPECT_TRUE(moved) << "a kept-alive client stopped being served";
}

// A client that trickles its request, a byte at a time, faster than any
// read would time out, is still cut at the request's deadline: headers and
// body count together.
TEST_F(FrontAbuseTest, ARequestMustArriveWholeWithinItsDeadline) {
    gameserver::ServerSettings settings = ServerHarness::defaultSettings();
    settings.requestTimeoutMs = 300;
    ServerHarness strict(settings);
    int port = strict.startHttp();
    struct Case {
        const char* what;
        std::string sentAtOnce;
        std::string trickled;
    } cases[] = {
        {"headers", "P", kPostHead.substr(1) + "Content-Length: 4\r\n\r\nABCD"},
        {"body", kPostHead + "Content-Length: 400\r\n\r\n", std::string(400, 'A')},
    };
    for (const Case& c : cases) {
        LoopbackSocket socket(port);
        ASSERT_TRUE(socket.send(c.sentAtOnce)) << c.what;
        Clock::time_point start = Clock::now();
        std::size_t sent = 0;
        while (sent < c.trickled.size() && socket.send(c.trickled.substr(sent, 1)) &&
               !socket.closesWithin(40)) {
            ++sent;
        }
        long cutAfter = millisecondsSince(start);
        EXPECT_TRUE(socket.closed()) << c.what << ": the whole trickle was taken";
        EXPECT_GE(cutAfter, 250) << c.what << ": cut before its deadline";
        EXPECT_LT(cutAfter, 1500) << c.what << ": cut long after its deadline";
    }
}

// Past the connection cap a newcomer is told at once that the server is
// full, and is served again once a place is free.
TEST_F(FrontAbuseTest, ConnectionsPastTheCapAreAnswered503) {
    gameserver::ServerSettings settings = ServerHarness::defaultSettings();
    settings.maxConnections = 6;
    ServerHarness capped(settings);
    int port = capped.startHttp();
    std::vector<std::unique_ptr<LoopbackSocket>> holders;
    for (int i = 0; i < settings.maxConnections; ++i) {
        holders.push_back(std::make_unique<LoopbackSocket>(port));
    }
    std::string request = kPostHead + "Content-Length: 0\r\n\r\n";
    LoopbackSocket refused(port);
    refused.send(request);
    EXPECT_EQ(refused.status(2000), 503) << refused.received();
    EXPECT_NE(refused.received().find("Retry-After"), std::string::npos);
    EXPECT_TRUE(refused.closesWithin(2000));

    holders.pop_back();
    int status = 0;
    Clock::time_point start = Clock::now();
    // The server sees the freed place as soon as it reads the close.
    while (status != 400 && millisecondsSince(start) < 2000) {
        LoopbackSocket again(port);
        again.send(request);
        status = again.status(2000);
    }
    EXPECT_EQ(status, 400) << "an empty body reaches the game again once a place is free";
}

// A write that holds the writer (as a slow commit does) keeps no reader
// waiting: rankings and level scores are answered from the last committed
// state, without the change in progress, while the write goes on.
TEST_F(FrontAbuseTest, ReadsAreAnsweredWhileAWriteIsInProgress) {
    std::string token = login("reader");
    login("rival");
    HeldWrite write(server.storage(), [](gameserver::StorageSession& session) {
        auto rival = session.playerByDevice("rival");
        rival->coins = 999999;
        session.savePlayer(*rival);
    });
    ASSERT_TRUE(write.waitUntilHeld());
    Timed ranking = timedPost(rankingBody(token));
    Timed scores =
        timedPost(server.body(400, token, inner({{"subChapter", "1"}, {"BonusTag", "1"}})));
    write.release();

    EXPECT_EQ(ranking.status, 200);
    EXPECT_LT(ranking.ms, 1000) << "the ranking waited for the write";
    EXPECT_EQ(scores.status, 200);
    EXPECT_LT(scores.ms, 1000) << "the level scores waited for the write";
    EXPECT_EQ(ranking.body.find("999999"), std::string::npos)
        << "a read saw a change not yet committed";
    Timed after = timedPost(rankingBody(token));
    EXPECT_NE(after.body.find("999999"), std::string::npos) << "the committed change is read";
}

// A ranking whose place moved is written after all: the read asks for the
// change, and the command runs again as a write.
TEST_F(FrontAbuseTest, ARankingWhosePlaceMovedIsSaved) {
    std::string token = login("climber");
    login("leader");
    server.storage().transact([](gameserver::StorageSession& session) {
        auto leader = session.playerByDevice("leader");
        leader->coins = 999999;
        session.savePlayer(*leader);
        return true;
    });
    int before = 0;
    server.storage().read([&](gameserver::StorageSession& session) {
        before = session.playerByDevice("climber")->rankPlace;
    });
    Timed ranking = timedPost(rankingBody(token));
    EXPECT_EQ(ranking.status, 200);
    int after = 0;
    server.storage().read([&](gameserver::StorageSession& session) {
        after = session.playerByDevice("climber")->rankPlace;
    });
    EXPECT_EQ(after, before + 1) << "the new place was stored";
}

}  // namespace
