// orvane-load: loads a running orvane-server over loopback HTTP and reports
// requests per second and latency percentiles.
//
//   orvane-load --port 8080 [--host 127.0.0.1] [--clients 16] [--seconds 10]
//               [--purchases on|off] [--request-ids on|off] [--baseline on|off]
//
// Two phases, each with the given number of concurrent clients on kept-alive
// connections: the game mix (card data of a level, then its result, in turn;
// with --purchases on also a real-money diamond pack and a coin pack paid
// with diamonds) and, as the baseline, the server's cheapest request (the
// new-resources list: no token, nothing written; --baseline off leaves it
// out, so that what the server spent can be read per mix request). With
// --request-ids on every result carries its own "RequestID" and every
// purchase its own "NewTransaction", as the game sends them; off, results
// carry none and purchases the client's one fixed id, as older clients do.
// Every body is enciphered the way the game does it, with the default
// request key unless ORV_REQUEST_KEY says otherwise.

#include <httplib.h>
#include <json/json.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "protocol/JsonText.h"
#include "protocol/WireCipher.h"
#include "util/SecureRandom.h"

using namespace gameserver;
using Clock = std::chrono::steady_clock;

namespace {

// A request id as the game makes it: 32 lowercase hexadecimal characters.
std::string requestId() {
    std::string id = SecureRandom::hexToken(16);
    for (char& c : id)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return id;
}

const char* const kEndpoint = "/APICenter/CardAPIGeneralHandler.ashx";

struct Options {
    std::string host = "127.0.0.1";
    int port = 8080;
    int clients = 16;
    double seconds = 10;
    bool purchases = false;
    bool requestIds = false;
    bool baseline = true;
    std::string key = defaultRequestKey();
};

std::string envelope(int command, const std::string& token, const std::string& content) {
    Json::Value root(Json::objectValue);
    root["RequestCmd"] = std::to_string(command);
    root["UserToken"] = token;
    root["RequestJsonString"] = content;
    return JsonText::write(root);
}

std::string object(std::initializer_list<std::pair<const char*, std::string>> fields) {
    Json::Value root(Json::objectValue);
    for (const auto& [key, value] : fields) {
        root[key] = value;
    }
    return JsonText::write(root);
}

// One simulated player on its own connection.
class LoadClient {
public:
    LoadClient(const Options& options, int index)
        : options_(options), http_(options.host, options.port), index_(index) {
        http_.set_keep_alive(true);
        http_.set_tcp_nodelay(true);
        http_.set_read_timeout(30);
    }

    bool post(int command, const std::string& content, Json::Value& reply) {
        std::string body = encipherBody(envelope(command, token_, content), options_.key);
        auto response = http_.Post(kEndpoint, body, "text/plain");
        if (!response || response->status != 200) {
            return false;
        }
        return JsonText::parse(response->body, reply) && reply["Result"].asBool();
    }

    // Logs in a fresh device and plays it past the two tutorial games.
    bool prepare() {
        device_ = "load-" + std::to_string(index_) + "-" + SecureRandom::hexToken(6);
        Json::Value reply;
        if (!post(0, object({{"DeviceMacID", device_}}), reply)) {
            return false;
        }
        token_ = reply["userBaseInfo"]["UserToken"].asString();
        for (int level : {-4, -3}) {
            if (!cardData(level) || !result(false)) {
                return false;
            }
        }
        return true;
    }

    bool cardData(int level) {
        Json::Value reply;
        std::string number = std::to_string(level);
        if (!post(100,
                  object({{"UsedProps", "0"},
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
        std::string transaction = task_["TransactionID"].asString();
        std::int64_t check = 0;
        checkValue(transaction, check);
        Json::Value fields(Json::objectValue);
        fields["TransactionID"] = transaction;
        fields["TransactionID1"] = std::to_string(check);
        fields["TaskID"] = task_["TaskID"].asString();
        fields["TaskCardsID"] = task_["TaskCardsID"].asString();
        const char* zeros[] = {"TotalSilver", "LongestRun", "MaxMultiplier", "BWin",
                               "UsedProps",   "Star0",      "Star1",         "Star2"};
        for (const char* key : zeros) {
            fields[key] = "0";
        }
        fields["TotalScore"] = "4200";
        fields["FailureReason"] = "1";
        fields["UseExtraProps"] = "-1";
        fields["IsCostHP"] = costsEnergy ? "1" : "0";
        fields["StartTimeTicks"] = "0";
        fields["EndTimeTicks"] = "0";
        fields["UseTimeSeconds"] = "0";
        fields["StarID"] = "1";
        for (int i = 1; i <= 7; ++i) {
            fields["C" + std::to_string(i) + "BTag"] = "-1";
        }
        if (options_.requestIds) {
            fields["RequestID"] = requestId();
        }
        Json::Value reply;
        return post(200, JsonText::write(fields), reply);
    }

    // One item of the catalogue: the real-money diamond pack (goods 1,
    // credited in the server's test payment mode, each with its own
    // receipt) or the coin pack paid with ten of those diamonds (goods 101).
    bool purchase(bool money) {
        Json::Value item(Json::objectValue);
        item["GoodsTag"] = money ? "1" : "101";
        item["FeeType"] = money ? "3" : "2";
        item["BuyCount"] = "1";
        item["RequestVerifyJsonString"] =
            money ? "{\"order\":\"" + SecureRandom::hexToken(16) + "\"}" : std::string();
        item["IAPType"] = money ? "3" : "1";
        Json::Value fields(Json::objectValue);
        fields["BuyGoodsItems"].append(item);
        std::string transaction = options_.requestIds ? requestId() : device_;
        std::int64_t check = 0;
        checkValue(transaction, check);
        fields["NewTransaction"] = transaction;
        fields["NewTransaction1"] = std::to_string(check);
        Json::Value reply;
        return post(110, JsonText::write(fields), reply);
    }

    bool cheapest() {
        Json::Value reply;
        return post(1004, "0", reply);
    }

private:
    const Options& options_;
    httplib::Client http_;
    int index_;
    std::string device_;
    std::string token_;
    Json::Value task_;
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
            o.port = std::atoi(v.c_str());
        } else if (a == "--clients") {
            o.clients = std::max(1, std::atoi(v.c_str()));
        } else if (a == "--seconds") {
            o.seconds = std::max(0.5, std::atof(v.c_str()));
        } else if (a == "--purchases" && (v == "on" || v == "off")) {
            o.purchases = v == "on";
        } else if (a == "--request-ids" && (v == "on" || v == "off")) {
            o.requestIds = v == "on";
        } else if (a == "--baseline" && (v == "on" || v == "off")) {
            o.baseline = v == "on";
        } else {
            return false;
        }
    }
    if (const char* key = std::getenv("ORV_REQUEST_KEY")) {
        o.key = key;
    }
    return o.port > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: orvane-load --port N [--host ADDR] [--clients 16] [--seconds 10]\n"
                     "                   [--purchases on|off] [--request-ids on|off] "
                     "[--baseline on|off]\n");
        return 2;
    }
    std::vector<std::unique_ptr<LoadClient>> clients;
    for (int i = 0; i < options.clients; ++i) {
        clients.push_back(std::make_unique<LoadClient>(options, i));
        if (!clients.back()->prepare()) {
            std::fprintf(stderr, "orvane-load: client %d could not log in and play the tutorial\n",
                         i);
            return 1;
        }
    }
    std::printf("%d clients, %.1f s per phase, %s:%d, purchases %s, request ids %s\n",
                options.clients, options.seconds, options.host.c_str(), options.port,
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
    if (!options.baseline) {
        return mix.failures == 0 ? 0 : 1;
    }
    Figures base = run(clients, options.seconds, [](LoadClient& c, long) { return c.cheapest(); });
    print("new resources (baseline)", base);
    if (base.rps > 0 && base.p99 > 0) {
        std::printf("mix / baseline: throughput %.2f, p99 latency %.2f\n", mix.rps / base.rps,
                    mix.p99 / base.p99);
    }
    return mix.failures + base.failures == 0 ? 0 : 1;
}
