// orvane-failover-load: drives several game servers on one shared database
// over loopback HTTP, sends again what a server did not answer, and checks
// at the end that every answered purchase was credited exactly once.
//
//   orvane-failover-load --port 8081[,8082...] [--host 127.0.0.1] [--clients 16]
//                        [--seconds 10] [--purchases on|off] [--request-ids on|off]
//                        [--verify on|off] [--baseline on|off]
//
// Each client is one player on its own kept-alive connection, playing the
// game mix: card data of a level, then its result (a lost game: nothing
// unlocked, no energy spent), a real-money diamond pack (credited in the
// server's test payment mode, each with its own order) and a coin pack paid
// with ten of its diamonds. Every result carries its own "RequestID" and
// every purchase its own "NewTransaction", as the game sends them (off:
// none, and the client's one fixed id, as older clients do). Every body is
// enciphered the way the game does it, with the default request key unless
// ORV_REQUEST_KEY says otherwise. --baseline on adds a phase of the
// server's cheapest request (the new-resources list).
//
// Client i starts on the i-th port. With --verify on (the default; it needs
// request ids and purchases) a request that gets no answer or a server
// error is sent again, body and ids unchanged, to the next server in the
// list, until it is answered (for up to 60 s), as the game retries; at the
// end every client logs in again and its coins and diamonds must be exactly
// what its answered purchases add up to: each credited once, none lost. The
// tool exits non-zero on any difference or failed request.
//
// (orvane-load measures one server's front; this tool judges what several
// servers on one database keep.)

#include <httplib.h>
#include <json/json.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "load/RequestContents.h"
#include "protocol/JsonText.h"
#include "protocol/WireCipher.h"
#include "util/SecureRandom.h"

using namespace gameserver;
using Clock = std::chrono::steady_clock;

namespace {

const char* const kEndpoint = "/APICenter/CardAPIGeneralHandler.ashx";

struct Options {
    std::string host = "127.0.0.1";
    int clients = 16;
    double seconds = 10;
    bool purchases = true;
    bool requestIds = true;
    bool verify = true;
    bool baseline = false;
    std::vector<int> ports;
    std::string key = defaultRequestKey();
};

constexpr double kRetrySeconds = 60;

// One simulated player on its own connection.
class LoadClient {
public:
    LoadClient(const Options& options, int index)
        : options_(options), index_(index), port_(index % options.ports.size()) {
        connect();
    }

    // The reply's "Result"; false also when no server answered. Under
    // --verify a request without an answer goes to the next server.
    bool post(int command, const std::string& content, Json::Value& reply) {
        std::string body = encipherBody(envelope(command, token_, content), options_.key);
        Clock::time_point giveUp = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(kRetrySeconds));
        for (;;) {
            auto response = http_->Post(kEndpoint, body, "text/plain");
            if (response && response->status == 200) {
                return JsonText::parse(response->body, reply) && reply["Result"].asBool();
            }
            if (!options_.verify) {
                return false;
            }
            if (Clock::now() > giveUp) {
                unanswered_ = true;
                return false;
            }
            ++resent_;
            port_ = (port_ + 1) % options_.ports.size();
            connect();
        }
    }

    // Logs in a fresh device and plays it past the two tutorial games; under
    // --verify also buys one pack of each kind to learn what each adds.
    bool prepare() {
        device_ = "load-" + std::to_string(index_) + "-" + SecureRandom::hexToken(6);
        if (!login()) {
            return false;
        }
        for (int level : {-4, -3}) {
            if (!cardData(level) || !result(false)) {
                return false;
            }
        }
        if (options_.verify) {
            Balance start = balance_;
            if (!purchase(true)) {
                return false;
            }
            Balance paid = balance_;
            if (!purchase(false)) {
                return false;
            }
            moneyPack_ = {paid.coins - start.coins, paid.diamonds - start.diamonds};
            coinPack_ = {balance_.coins - paid.coins, balance_.diamonds - paid.diamonds};
            start_ = balance_;
            moneyPacks_ = coinPacks_ = 0;
        }
        return true;
    }

    bool cardData(int level) {
        Json::Value reply;
        std::string number = std::to_string(level);
        if (!post(100,
                  jsonObject({{"UsedProps", "0"},
                              {"mainChapter", "1"},
                              {"subChapter", number},
                              {"BonusTag", level < 1 ? number : "1"}}),
                  reply)) {
            return false;
        }
        task_ = reply["playerTasks"];
        return true;
    }

    // A lost game of the last task: no energy spent, nothing unlocked, so the
    // mix can run for as long as wanted.
    bool result(bool costsEnergy) {
        Json::Value reply;
        return post(200, lostGameResult(task_, costsEnergy, options_.requestIds), reply) &&
               track(reply);
    }

    // One pack of the catalogue; with request ids off, bought under the
    // client's one fixed id, as older clients buy.
    bool purchase(bool money) {
        std::string transaction = options_.requestIds ? requestId() : device_;
        Json::Value reply;
        if (!post(110, packPurchase(money, transaction), reply) || !track(reply)) {
            return false;
        }
        ++(money ? moneyPacks_ : coinPacks_);
        return true;
    }

    bool cheapest() {
        Json::Value reply;
        return post(1004, "0", reply);
    }

    // Logs in again and compares the wallet with what the answered
    // purchases add up to; returns the difference as text, "" when exact.
    std::string verify() {
        if (unanswered_) {
            return "a request was never answered";
        }
        if (!login()) {
            return "the closing login failed";
        }
        std::int64_t coins =
            start_.coins + moneyPacks_ * moneyPack_.coins + coinPacks_ * coinPack_.coins;
        std::int64_t diamonds =
            start_.diamonds + moneyPacks_ * moneyPack_.diamonds + coinPacks_ * coinPack_.diamonds;
        if (balance_.coins == coins && balance_.diamonds == diamonds) {
            return "";
        }
        return "coins " + std::to_string(balance_.coins) + " (expected " + std::to_string(coins) +
               "), diamonds " + std::to_string(balance_.diamonds) + " (expected " +
               std::to_string(diamonds) + ")";
    }

    long resent() const { return resent_; }
    long purchases() const { return moneyPacks_ + coinPacks_; }

private:
    struct Balance {
        std::int64_t coins = 0;
        std::int64_t diamonds = 0;
    };

    void connect() {
        http_ = std::make_unique<httplib::Client>(options_.host, options_.ports[port_]);
        http_->set_keep_alive(true);
        http_->set_tcp_nodelay(true);
        http_->set_connection_timeout(2);
        http_->set_read_timeout(30);
    }

    bool login() {
        Json::Value reply;
        if (!post(0, jsonObject({{"DeviceMacID", device_}}), reply)) {
            return false;
        }
        token_ = reply["userBaseInfo"]["UserToken"].asString();
        return track(reply);
    }

    // The wallet as the last answer gave it.
    bool track(const Json::Value& reply) {
        const Json::Value& info = reply["userBaseInfo"];
        if (info.isObject()) {
            balance_.coins = std::atoll(info["UserCoin"].asString().c_str());
            balance_.diamonds = std::atoll(info["UserDiamond"].asString().c_str());
        }
        return true;
    }

    const Options& options_;
    std::unique_ptr<httplib::Client> http_;
    int index_;
    std::size_t port_;
    std::string device_;
    std::string token_;
    Json::Value task_;
    Balance balance_;
    Balance start_;
    Balance moneyPack_;
    Balance coinPack_;
    long moneyPacks_ = 0;
    long coinPacks_ = 0;
    long resent_ = 0;
    bool unanswered_ = false;
};

struct Figures {
    double rps = 0;
    double p50 = 0;
    double p99 = 0;
    double max = 0;
    long requests = 0;
    long failures = 0;
};

template <typename Step>
Figures run(std::vector<std::unique_ptr<LoadClient>>& clients, double seconds, Step step) {
    std::vector<std::vector<double>> latencies(clients.size());
    std::atomic<long> failures{0};
    Clock::time_point start = Clock::now();
    Clock::time_point end =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        threads.emplace_back([&, i] {
            long n = 0;
            while (Clock::now() < end) {
                Clock::time_point sent = Clock::now();
                if (!step(*clients[i], n++)) {
                    ++failures;
                }
                latencies[i].push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
            }
        });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (const auto& list : latencies) {
        all.insert(all.end(), list.begin(), list.end());
    }
    std::sort(all.begin(), all.end());
    Figures f;
    f.requests = static_cast<long>(all.size());
    f.failures = failures.load();
    if (!all.empty()) {
        f.rps = static_cast<double>(all.size()) / elapsed;
        f.p50 = all[all.size() / 2];
        f.p99 = all[std::min(all.size() - 1, all.size() * 99 / 100)];
        f.max = all.back();
    }
    return f;
}

void print(const char* name, const Figures& f) {
    std::printf(
        "%-26s %9.0f req/s   p50 %6.2f ms   p99 %6.2f ms   max %7.2f ms   (%ld requests, "
        "%ld failed)\n",
        name, f.rps, f.p50, f.p99, f.max, f.requests, f.failures);
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) {
            return false;
        }
        std::string v = argv[++i];
        if (a == "--host") {
            o.host = v;
        } else if (a == "--port") {
            o.ports.clear();
            std::size_t at = 0;
            while (at <= v.size()) {
                std::size_t comma = std::min(v.find(',', at), v.size());
                int port = std::atoi(v.substr(at, comma - at).c_str());
                if (port <= 0 || port > 65535) {
                    return false;
                }
                o.ports.push_back(port);
                at = comma + 1;
            }
        } else if (a == "--clients") {
            o.clients = std::max(1, std::atoi(v.c_str()));
        } else if (a == "--seconds") {
            o.seconds = std::max(0.5, std::atof(v.c_str()));
        } else if (a == "--purchases" && (v == "on" || v == "off")) {
            o.purchases = v == "on";
        } else if (a == "--request-ids" && (v == "on" || v == "off")) {
            o.requestIds = v == "on";
        } else if (a == "--verify" && (v == "on" || v == "off")) {
            o.verify = v == "on";
        } else if (a == "--baseline" && (v == "on" || v == "off")) {
            o.baseline = v == "on";
        } else {
            return false;
        }
    }
    if (const char* key = std::getenv("ORV_REQUEST_KEY")) {
        o.key = key;
    }
    // Verifying needs ids (a resent request must be recognised) and purchases
    // (the wallet they change).
    return !o.ports.empty() && (!o.verify || (o.requestIds && o.purchases));
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: orvane-failover-load --port N[,N...] [--host ADDR] [--clients 16]\n"
                     "                            [--seconds 10] [--purchases on|off]\n"
                     "                            [--request-ids on|off] [--baseline on|off]\n"
                     "                            [--verify on|off (needs ids and purchases)]\n");
        return 2;
    }
    std::vector<std::unique_ptr<LoadClient>> clients;
    for (int i = 0; i < options.clients; ++i) {
        clients.push_back(std::make_unique<LoadClient>(options, i));
        if (!clients.back()->prepare()) {
            std::fprintf(stderr,
                         "orvane-failover-load: client %d could not log in and play the tutorial\n",
                         i);
            return 1;
        }
    }
    std::string ports;
    for (int port : options.ports) {
        ports += (ports.empty() ? "" : ",") + std::to_string(port);
    }
    std::printf("%d clients, %.1f s per phase, %s:%s, purchases %s, request ids %s\n",
                options.clients, options.seconds, options.host.c_str(), ports.c_str(),
                options.purchases ? "on" : "off", options.requestIds ? "on" : "off");
    int cycle = options.purchases ? 4 : 2;
    Figures mix = run(clients, options.seconds, [cycle](LoadClient& c, long n) {
        switch (n % cycle) {
            case 0:
                return c.cardData(1);
            case 1:
                return c.result(false);
            default:
                return c.purchase(n % cycle == 2);
        }
    });
    print(options.purchases ? "card data, result, 2 buys" : "card data + result (mix)", mix);
    long failures = mix.failures;
    if (options.baseline) {
        Figures base =
            run(clients, options.seconds, [](LoadClient& c, long) { return c.cheapest(); });
        print("new resources (baseline)", base);
        if (base.rps > 0 && base.p99 > 0) {
            std::printf("mix / baseline: throughput %.2f, p99 latency %.2f\n", mix.rps / base.rps,
                        mix.p99 / base.p99);
        }
        failures += base.failures;
    }
    if (options.verify) {
        long resent = 0;
        long purchases = 0;
        int wrong = 0;
        for (std::size_t i = 0; i < clients.size(); ++i) {
            std::string difference = clients[i]->verify();
            resent += clients[i]->resent();
            purchases += clients[i]->purchases();
            if (!difference.empty()) {
                ++wrong;
                std::printf("client %zu: %s\n", i, difference.c_str());
            }
        }
        std::printf(
            "verified: %ld answered purchases, %ld requests sent again, %d of %zu "
            "wallets wrong\n",
            purchases, resent, wrong, clients.size());
        failures += wrong;
    }
    return failures == 0 ? 0 : 1;
}
