// orvane-server: the game server. See docs/server.md.

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "config/SettingsLoader.h"
#include "content/Content.h"
#include "game/Dispatcher.h"
#include "game/RequestLog.h"
#include "http/GameServer.h"
#include "storage/OpenStorage.h"
#include "util/Clock.h"

using namespace gameserver;

namespace {

// Waits for SIGINT or SIGTERM on its own thread (the signals are blocked in
// every other thread) and stops the server, which then finishes the
// requests in progress.
void watchSignals(GameServer& server, RequestLog& log) {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    std::thread([&server, &log, signals] {
        int received = 0;
        sigwait(&signals, &received);
        log.note(received == SIGINT ? "SIGINT: stopping" : "SIGTERM: stopping");
        server.stop();
    }).detach();
}

void blockStopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

// Each connection is a file descriptor: the soft limit (often 1024) would
// refuse connections long before the configured cap, so it is raised to
// the hard one.
void raiseDescriptorLimit(RequestLog& log, int maxConnections) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return;
    }
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    if (limit.rlim_cur != RLIM_INFINITY &&
        limit.rlim_cur < static_cast<rlim_t>(maxConnections) + 64) {
        log.note("at most " + std::to_string(limit.rlim_cur) +
                 " open files: fewer connections than max_connections can be served");
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    SettingsLoader::Outcome outcome =
        SettingsLoader::load(arguments, [](const char* name) { return std::getenv(name); });
    if (outcome.showHelp) {
        std::fputs(SettingsLoader::helpText().c_str(), stdout);
        return 0;
    }
    if (!outcome.error.empty()) {
        std::fprintf(stderr, "orvane-server: %s\n", outcome.error.c_str());
        return 2;
    }
    ServerSettings& settings = outcome.settings;
    RequestLog log;
    log.setEnabled(settings.logRequests);

    blockStopSignals();
    raiseDescriptorLimit(log, settings.maxConnections);
    try {
        std::shared_ptr<const Content> content = Content::load(settings.contentDir);
        std::unique_ptr<Storage> storage = openStorage(settings);
        Dispatcher dispatcher(*storage, content, settings, systemClock(), log);
        GameServer server(dispatcher, settings, log);
        std::string error;
        if (!server.bind(error)) {
            std::fprintf(stderr, "orvane-server: %s\n", error.c_str());
            return 1;
        }
        // With port 0 the system chose the port: the URLs handed to clients
        // ("ServerUrl", resource archives) must name the one really bound.
        settings.port = server.port();
        watchSignals(server, log);
        log.note("listening on " + settings.address + ":" + std::to_string(server.port()) +
                 ", database " + describeDatabase(settings.databasePath) + ", content " +
                 settings.contentDir + ", payment mode " + paymentModeName(settings.paymentMode));
        if (!server.serve()) {
            std::fprintf(stderr, "orvane-server: the server stopped with an error\n");
            return 1;
        }
        log.note("stopped");
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "orvane-server: %s\n", failure.what());
        return 1;
    }
    return 0;
}
