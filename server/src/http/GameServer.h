#pragma once

// GameServer: the HTTP endpoints in front of the dispatcher.

#include <functional>
#include <memory>
#include <string>

#include "config/ServerSettings.h"
#include "game/Dispatcher.h"
#include "game/RequestLog.h"

namespace httplib {
class Server;
}

namespace gameserver {

// The HTTP side: POST "/APICenter/CardAPIGeneralHandler.ashx" goes to the
// dispatcher, GET "/health" answers "ok", and "/resources/" serves the
// resource archives when a folder is configured. Bodies above the configured
// size are refused with 413 before they reach the dispatcher.
class GameServer {
public:
    static const char* const kEndpoint;

    // Does not retain the dispatcher or the log; both must outlive the server.
    GameServer(Dispatcher& dispatcher, const ServerSettings& settings, RequestLog& log);
    ~GameServer();

    // Binds the configured address and port (0 picks a free port) and tells
    // the dispatcher the port bound. False, with a reason, when that fails.
    bool bind(std::string& error);
    int port() const { return port_; }
    // Serves until stop(); returns false when the server could not run.
    bool serve();
    // Stops accepting, lets the requests in progress finish; any thread.
    void stop();

    // For tests of lost answers: when the filter returns true for a served
    // request, its reply is dropped after the dispatcher has committed it
    // and the connection is cut, as when the network loses the answer. Set
    // before serve().
    using AnswerFilter = std::function<bool(const Dispatcher::Answer& answer)>;
    void setAnswerDropper(AnswerFilter dropper) { dropper_ = std::move(dropper); }

private:
    void addRoutes(Dispatcher& dispatcher);

    Dispatcher& dispatcher_;
    const ServerSettings& settings_;
    RequestLog& log_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
    AnswerFilter dropper_;
};

}  // namespace gameserver
