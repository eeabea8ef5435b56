// orvane-load: loads the game server over loopback HTTP and reports
// requests per second and latency percentiles.
//
//   orvane-load --suite SERVER [--short] [--server-cores 0,1] [--client-cores 2-7]
//               [--seconds 10] [--threads 4]
//   orvane-load --port 8080 [--host 127.0.0.1] [--clients 16] [--seconds 10]
//               [--purchases on|off] [--request-ids on|off] [--baseline on|off]
//   orvane-load --serve-hello PORT [--io-threads 2]
//
// --suite starts the server program SERVER on a fresh database and, as the
// anchor, this tool's hello server on the same HTTP front (both pinned to
// the server cores), and measures both in one run: oversized and
// compressed bodies against the server's memory, the game mix and the
// anchor at 16 connections, rankings alone, the mix and the anchor at 1,000
// connections, and 200 slow clients beside normal ones. It prints each
// phase, then each target with its verdict. The exit status is 1 when a
// target that does not depend on the machine's speed is missed (every
// connection answered, no failures, slow clients harmless, memory
// bounded); the throughput and latency targets are judged in the output,
// on a machine quiet enough to judge them. --short runs every phase for a
// second or two, with 200 connections where the full form has 1,000.
//
// --port drives a server already running: the game mix (card data of a
// level, then its result; with --purchases on also a real-money diamond
// pack and a coin pack paid with diamonds) and, as the baseline, the
// server's cheapest request (the new-resources list; --baseline off leaves it
// out, so that what the server spent can be read per mix request).
//
// The game mix of --suite is, per round: the card data of level 1, its
// result, the coin rankings, the real-money diamond pack; and a login
// every fifth round. Every body is enciphered the way the game does it,
// with the default request key unless ORV_REQUEST_KEY says otherwise.

#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "http/HttpFront.h"
#include "load/BodyProbe.h"
#include "load/ChildProcess.h"
#include "load/LoadDriver.h"
#include "load/LoadPlayer.h"
#include "load/LoadScripts.h"
#include "protocol/WireCipher.h"
#include "util/SecureRandom.h"

using namespace gameserver;
using Step = LoadPlayer::Step;

namespace {

// The server before its event-driven front, measured with this mix on
// loopback: the figures the targets are set against.
constexpr double kBaselineMix16 = 3664;
constexpr double kBaselineAnchor16 = 55131;
constexpr double kBaselineReads16 = 30800;
constexpr double kBaselineReadsAnchor = 311600;
// The server's body limit (its default) and what a request may cost on top.
constexpr long kBodyLimitKiB = 64;
constexpr long kOverheadPerRequestKiB = 64;
constexpr long kFixedOverheadKiB = 16 * 1024;

struct Options {
    std::string host = "127.0.0.1";
    int port = 0;
    int clients = 16;
    double seconds = 10;
    bool purchases = false;
    bool requestIds = false;
    bool baseline = true;
    std::string key = defaultRequestKey();
    std::string suiteServer;
    bool shortForm = false;
    std::string serverCores;
    std::string clientCores;
    int threads = 4;
    int serveHello = 0;
    int ioThreads = 2;
};

bool parse(int argc, char** argv, Options& o) {
    bool secondsGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--short") {
            o.shortForm = true;
            continue;
        }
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
            secondsGiven = true;
        } else if (a == "--purchases" && (v == "on" || v == "off")) {
            o.purchases = v == "on";
        } else if (a == "--request-ids" && (v == "on" || v == "off")) {
            o.requestIds = v == "on";
        } else if (a == "--baseline" && (v == "on" || v == "off")) {
            o.baseline = v == "on";
        } else if (a == "--suite") {
            o.suiteServer = v;
        } else if (a == "--server-cores") {
            o.serverCores = v;
        } else if (a == "--client-cores") {
            o.clientCores = v;
        } else if (a == "--threads") {
            o.threads = std::max(1, std::atoi(v.c_str()));
        } else if (a == "--serve-hello") {
            o.serveHello = std::atoi(v.c_str());
        } else if (a == "--io-threads") {
            o.ioThreads = std::max(1, std::atoi(v.c_str()));
        } else {
            return false;
        }
    }
    if (o.shortForm && !secondsGiven) {
        o.seconds = 1.5;
    }
    if (const char* key = std::getenv("ORV_REQUEST_KEY")) {
        o.key = key;
    }
    return o.port > 0 || !o.suiteServer.empty() || o.serveHello > 0;
}

// `cpuUs`: the server's processor time per request, when known.
void print(const char* name, const LoadFigures& f, double cpuUs = 0) {
    std::printf("%-34s %5d %9.0f %8.2f %8.2f %9.2f %7ld %6d", name, f.connections, f.rps, f.p50,
                f.p99, f.max, f.failures, f.unanswered);
    if (cpuUs > 0) {
        std::printf(" %8.0f", cpuUs);
    }
    std::printf("\n");
}

void printHeading() {
    std::printf("%-34s %5s %9s %8s %8s %9s %7s %6s %8s\n", "phase", "conns", "req/s", "p50 ms",
                "p99 ms", "max ms", "failed", "unansw", "cpu us");
}

// Runs one phase and prints it with the processor time `process` spent
// on each request.
template <typename Phase>
LoadFigures measured(const char* name, const ChildProcess& process, Phase phase) {
    double before = process.cpuSeconds();
    LoadFigures figures = phase();
    double used = process.cpuSeconds() - before;
    print(name, figures,
          figures.requests > 0 ? used * 1e6 / static_cast<double>(figures.requests) : 0);
    return figures;
}

std::vector<std::unique_ptr<LoadPlayer>> makePlayers(int count, const Options& options) {
    std::vector<std::unique_ptr<LoadPlayer>> players;
    std::string run = SecureRandom::hexToken(6);
    for (int i = 0; i < count; ++i) {
        players.push_back(std::make_unique<LoadPlayer>("load-" + std::to_string(i) + "-" + run,
                                                       options.key, options.requestIds));
    }
    return players;
}

// Logs every player in and past the tutorial, a few connections at a time.
bool prepare(const LoadDriver& driver, std::vector<std::unique_ptr<LoadPlayer>>& players) {
    const std::size_t lanes = std::min<std::size_t>(16, players.size());
    std::vector<std::vector<LoadPlayer*>> split(lanes);
    for (std::size_t i = 0; i < players.size(); ++i) {
        split[i % lanes].push_back(players[i].get());
    }
    std::vector<std::unique_ptr<PreparationScript>> scripts;
    std::vector<LoadScript*> run;
    for (auto& part : split) {
        scripts.push_back(std::make_unique<PreparationScript>(part));
        run.push_back(scripts.back().get());
    }
    driver.run(run, 600);
    for (auto& script : scripts) {
        if (script->failed() || !script->finished()) {
            return false;
        }
    }
    return true;
}

LoadFigures cycle(const LoadDriver& driver, std::vector<std::unique_ptr<LoadPlayer>>& players,
                  std::size_t count, const std::vector<Step>& steps, int loginEvery, double seconds,
                  int slowClients = 0) {
    std::vector<std::unique_ptr<CycleScript>> scripts;
    std::vector<LoadScript*> run;
    for (std::size_t i = 0; i < count && i < players.size(); ++i) {
        scripts.push_back(std::make_unique<CycleScript>(*players[i], steps, loginEvery));
        run.push_back(scripts.back().get());
    }
    return driver.run(run, seconds, slowClients);
}

LoadFigures hello(const LoadDriver& driver, std::size_t count, double seconds) {
    std::vector<HelloScript> scripts(count);
    std::vector<LoadScript*> run;
    for (HelloScript& script : scripts) {
        run.push_back(&script);
    }
    return driver.run(run, seconds);
}

// --port: the mix and the cheapest request against a running server.
int runAgainstServer(const Options& options) {
    LoadDriver driver(options.host, options.port, options.threads);
    auto players = makePlayers(options.clients, options);
    if (!prepare(driver, players)) {
        std::fprintf(stderr, "orvane-load: the players could not log in and play the tutorial\n");
        return 1;
    }
    std::printf("%d clients, %.1f s per phase, %s:%d, purchases %s, request ids %s\n",
                options.clients, options.seconds, options.host.c_str(), options.port,
                options.purchases ? "on" : "off", options.requestIds ? "on" : "off");
    std::vector<Step> mixSteps = {Step::Card, Step::Result};
    if (options.purchases) {
        mixSteps.push_back(Step::MoneyPack);
        mixSteps.push_back(Step::CoinPack);
    }
    std::size_t all = players.size();
    LoadFigures mix = cycle(driver, players, all, mixSteps, 0, options.seconds);
    printHeading();
    print(options.purchases ? "card data, result, 2 buys" : "card data + result (mix)", mix);
    if (!options.baseline) {
        return mix.failures == 0 ? 0 : 1;
    }
    LoadFigures base = cycle(driver, players, all, {Step::Resources}, 0, options.seconds);
    print("new resources (baseline)", base);
    if (base.rps > 0 && base.p99 > 0) {
        std::printf("mix / baseline: throughput %.2f, p99 latency %.2f\n", mix.rps / base.rps,
                    mix.p99 / base.p99);
    }
    return mix.failures + base.failures == 0 ? 0 : 1;
}

// --serve-hello: the anchor, the server's own front with a handler that
// only answers "hello", until SIGTERM or SIGINT.
int serveHello(const Options& options) {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    HttpLimits limits;
    limits.ioThreads = options.ioThreads;
    limits.workerThreads = 0;
    HttpFront front(
        limits,
        [](const HttpRequest&) {
            HttpReply reply;
            reply.body = "hello";
            return reply;
        },
        [](int status, const char* reason) {
            HttpReply reply;
            reply.status = status;
            reply.body = reason;
            return reply;
        });
    std::string error;
    if (!front.bind("127.0.0.1", options.serveHello, error)) {
        std::fprintf(stderr, "orvane-load: %s\n", error.c_str());
        return 1;
    }
    std::thread([&front, signals] {
        int received = 0;
        sigwait(&signals, &received);
        front.stop();
    }).detach();
    return front.serve() ? 0 : 1;
}

struct Verdicts {
    bool correctnessMet = true;
    void check(bool met, bool machineBound, const std::string& text) {
        std::printf("  %-7s %s\n", met ? "met" : "MISSED", text.c_str());
        if (!machineBound) {
            correctnessMet = correctnessMet && met;
        }
    }
};

std::string selfPath() {
    char path[PATH_MAX] = {};
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string("orvane-load");
}

int runSuite(const Options& options) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "orvane-load-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        std::fprintf(stderr, "orvane-load: cannot make a temporary folder\n");
        return 1;
    }
    fs::path folder = buffer.data();
    int serverPort = freeLoopbackPort();
    int anchorPort = freeLoopbackPort();
    ChildProcess server;
    ChildProcess anchor;
    std::string error;
    bool started = server.start({options.suiteServer, "--port", std::to_string(serverPort),
                                 "--database", (folder / "bench.db").string()},
                                options.serverCores, (folder / "server.log").string(), error) &&
                   anchor.start({selfPath(), "--serve-hello", std::to_string(anchorPort),
                                 "--io-threads", std::to_string(options.ioThreads)},
                                options.serverCores, (folder / "anchor.log").string(), error);
    if (!started || !server.waitUntilHealthy(serverPort, 20) ||
        !anchor.waitUntilHealthy(anchorPort, 20)) {
        std::fprintf(stderr, "orvane-load: the server or the anchor did not start %s(logs in %s)\n",
                     error.c_str(), folder.c_str());
        return 1;
    }
    if (!options.clientCores.empty() && !ChildProcess::pin(options.clientCores)) {
        std::fprintf(stderr, "orvane-load: cannot pin to the cores %s\n",
                     options.clientCores.c_str());
        return 1;
    }
    const bool quick = options.shortForm;
    const double seconds = options.seconds;
    const std::size_t many = quick ? 200 : 1000;
    const int slowClients = 200;
    const int bodies = quick ? 8 : 32;

    BodyProbeFigures probe = probeBodies(serverPort, bodies, server);

    LoadDriver game(options.host, serverPort, options.threads);
    LoadDriver helloDriver(options.host, anchorPort, options.threads);
    Options idsOn = options;
    idsOn.requestIds = true;
    auto players = makePlayers(static_cast<int>(many), idsOn);
    if (!prepare(game, players)) {
        std::fprintf(stderr, "orvane-load: the players could not log in and play the tutorial\n");
        return 1;
    }
    const std::vector<Step> mixSteps = {Step::Card, Step::Result, Step::Ranking, Step::MoneyPack};
    std::printf("%s form, %.1f s per phase, server %s, server cores %s, client cores %s\n",
                quick ? "short" : "full", seconds, options.suiteServer.c_str(),
                options.serverCores.empty() ? "any" : options.serverCores.c_str(),
                options.clientCores.empty() ? "any" : options.clientCores.c_str());
    printHeading();
    LoadFigures mix16 = measured("game mix", server,
                                 [&] { return cycle(game, players, 16, mixSteps, 5, seconds); });
    LoadFigures anchor16 =
        measured("hello anchor", anchor, [&] { return hello(helloDriver, 16, seconds); });
    LoadFigures reads16 = measured("rankings alone", server, [&] {
        return cycle(game, players, 16, {Step::Ranking}, 0, seconds);
    });
    LoadFigures mixMany = measured(
        "game mix", server, [&] { return cycle(game, players, many, mixSteps, 5, seconds); });
    LoadFigures anchorMany =
        measured("hello anchor", anchor, [&] { return hello(helloDriver, many, seconds); });
    LoadFigures beside = measured("game mix beside 200 slow clients", server, [&] {
        return cycle(game, players, 8, mixSteps, 5, std::max(seconds, 3.0), slowClients);
    });
    std::printf("slow clients cut by the server's deadline: %ld\n", beside.slowCuts);
    std::printf(
        "bodies: %d sent (half 2 MB chunked, half 48 MB of gzip), %d got 413, %d got 415, "
        "%d otherwise; server peak memory +%ld KiB\n",
        probe.sent, probe.refusedTooLarge, probe.refusedCompressed, probe.otherwise,
        probe.peakGrowthKiB);

    char line[256];
    Verdicts verdicts;
    std::printf("targets:\n");
    std::snprintf(line, sizeof line,
                  "mix at 16 connections: %.0f req/s, %.2fx the baseline's %.0f (target 2x); "
                  "%.3f of the anchor (baseline %.3f)",
                  mix16.rps, mix16.rps / kBaselineMix16, kBaselineMix16,
                  anchor16.rps > 0 ? mix16.rps / anchor16.rps : 0.0,
                  kBaselineMix16 / kBaselineAnchor16);
    verdicts.check(mix16.rps >= 2 * kBaselineMix16 && mix16.failures == 0, true, line);
    std::snprintf(line, sizeof line,
                  "mix at %zu connections: %.0f req/s (%.3f of the anchor), %d of %d never "
                  "answered, %ld failed (target none)",
                  many, mixMany.rps, anchorMany.rps > 0 ? mixMany.rps / anchorMany.rps : 0.0,
                  mixMany.unanswered, mixMany.connections, mixMany.failures);
    verdicts.check(mixMany.unanswered == 0 && mixMany.failures == 0, false, line);
    std::snprintf(line, sizeof line, "mix at %zu connections: p99 %.2f ms (target under 50 ms)",
                  many, mixMany.p99);
    verdicts.check(mixMany.p99 < 50, true, line);
    std::snprintf(line, sizeof line,
                  "rankings alone: %.0f req/s, %.3f of the anchor (target 0.3; baseline %.3f)",
                  reads16.rps, anchor16.rps > 0 ? reads16.rps / anchor16.rps : 0.0,
                  kBaselineReads16 / kBaselineReadsAnchor);
    verdicts.check(anchor16.rps > 0 && reads16.rps >= 0.3 * anchor16.rps && reads16.failures == 0,
                   true, line);
    std::snprintf(line, sizeof line,
                  "beside %d slow clients: slowest normal answer %.2f ms, %ld failed (target "
                  "under 1000 ms, none)",
                  slowClients, beside.max, beside.failures);
    verdicts.check(beside.requests > 0 && beside.max < 1000 && beside.failures == 0, false, line);
    long bound = 2 * bodies * (kBodyLimitKiB + kOverheadPerRequestKiB) + kFixedOverheadKiB;
    std::snprintf(line, sizeof line,
                  "bodies: all refused (413, 415), peak memory +%ld KiB (target at most %ld KiB: "
                  "%d x (limit %ld + %ld) + %ld)",
                  probe.peakGrowthKiB, bound, 2 * bodies, kBodyLimitKiB, kOverheadPerRequestKiB,
                  kFixedOverheadKiB);
    verdicts.check(probe.otherwise == 0 && probe.peakGrowthKiB >= 0 && probe.peakGrowthKiB <= bound,
                   false, line);
    server.stop();
    anchor.stop();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return verdicts.correctnessMet ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: orvane-load --suite SERVER [--short] [--server-cores 0,1] "
                     "[--client-cores 2-7]\n"
                     "                   [--seconds 10] [--threads 4]\n"
                     "       orvane-load --port N [--host ADDR] [--clients 16] [--seconds 10]\n"
                     "                   [--purchases on|off] [--request-ids on|off] "
                     "[--baseline on|off]\n"
                     "       orvane-load --serve-hello PORT [--io-threads 2]\n");
        return 2;
    }
    if (options.serveHello > 0) {
        return serveHello(options);
    }
    if (!options.suiteServer.empty()) {
        return runSuite(options);
    }
    return runAgainstServer(options);
}
