#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace gameserver {
class Content;
class Dispatcher;
class GameServer;
class RequestLog;
class SqliteStorage;
}  // namespace gameserver

// The real game server, run inside this process on a loopback port, for the
// headless session, the window and the tests. It keeps its players in
// "orvane.db" under a data folder and plays by the server's content files;
// it enciphers with the game's own request key, so the two always agree.
// It serves the resource archives (the installed ones, else the build's
// placeholders) under /resources/ on its own port.
// Invariants: between start() and stop() the server answers on port();
// stop() closes the database, and a later start() opens it again on the same
// port, so a client sees a server that went away and came back.
class EmbeddedGameServer {
public:
    struct Options {
        // Where the database lives; made when missing.
        std::string dataDirectory;
        // 0: any free port (kept for restarts).
        int port = 0;
        // One line per request on standard error.
        bool logRequests = false;
    };

    explicit EmbeddedGameServer(Options options);
    ~EmbeddedGameServer();
    EmbeddedGameServer(const EmbeddedGameServer&) = delete;
    EmbeddedGameServer& operator=(const EmbeddedGameServer&) = delete;

    // False, with the reason in `error`, when the server cannot run.
    bool start(std::string& error);
    // For tests of lost answers, set before start(): asked on the server's
    // thread for every request served; true drops that answer after it was
    // applied.
    void setAnswerDropper(std::function<bool()> drop) { dropAnswer_ = std::move(drop); }
    void stop();
    bool isRunning() const { return server_ != nullptr; }

    int port() const { return port_; }
    // The game's endpoint on this server.
    std::string endpointUrl() const;
    // Where the resource archives are fetched from ("FilePath" URLs begin so).
    std::string resourceUrlBase() const;
    std::string databasePath() const;

private:
    bool waitUntilServing() const;

    Options options_;
    int port_ = 0;
    std::shared_ptr<const gameserver::Content> content_;
    std::unique_ptr<gameserver::SqliteStorage> storage_;
    std::unique_ptr<gameserver::RequestLog> log_;
    std::unique_ptr<gameserver::Dispatcher> dispatcher_;
    std::unique_ptr<gameserver::GameServer> server_;
    std::thread serving_;
    std::function<bool()> dropAnswer_;
};
