#pragma once

// GameServer: the game's HTTP routes in front of the dispatcher.

#include <functional>
#include <memory>
#include <string>

#include "config/ServerSettings.h"
#include "game/Dispatcher.h"
#include "game/RequestLog.h"
#include "http/HttpExchange.h"
#include "http/HttpLimits.h"

namespace gameserver {

class HttpFront;

// The HTTP side: POST "/APICenter/CardAPIGeneralHandler.ashx" goes to the
// dispatcher, GET "/health" answers "ok", and "/resources/" serves the
// resource archives when a folder is configured. The front (HttpFront)
// enforces the settings' limits before a request reaches these routes.
class GameServer {
public:
    static const char* const kEndpoint;

    // Does not retain the dispatcher or the log; both must outlive the
    // server. Keeps a copy of the settings.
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

    // The front's limits as the settings give them.
    static HttpLimits limitsOf(const ServerSettings& settings);
    // The game's refusal body, {"Result":false,"RequestCmd":-1,"Message":...}.
    static HttpReply refusal(int status, const char* message);

private:
    HttpReply route(const HttpRequest& request);
    HttpReply resource(const std::string& name) const;

    Dispatcher& dispatcher_;
    const ServerSettings settings_;
    RequestLog& log_;
    std::unique_ptr<HttpFront> front_;
    int port_ = 0;
    AnswerFilter dropper_;
};

}  // namespace gameserver
