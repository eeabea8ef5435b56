#pragma once

// HttpFront: the event-driven HTTP/1.1 server in front of the game's routes.

#include <memory>
#include <string>

#include "http/HttpExchange.h"
#include "http/HttpLimits.h"

namespace gameserver {

// Serves HTTP/1.1 on one address with a few socket threads: a connection
// costs no thread while it is read, kept alive or written, only its socket
// and its buffers (a fixed few kilobytes and at most the body limit). Each
// connection has one request at a time, and the handler runs on a pool of
// workers in the order the requests were complete, so a kept-alive client
// never holds a worker between its requests and none can starve another.
// Invariants: every request is read whole within the request deadline or
// the connection is closed; a body never grows past the body limit; at most
// `maxConnections` connections are served, the next ones get 503.
class HttpFront {
public:
    // Produces the body of the front's own refusals (400, 413, 415, 431,
    // 503) from the status and a short reason.
    using RefusalWriter = std::function<HttpReply(int status, const char* reason)>;

    // Keeps copies of the handler and the refusal writer.
    HttpFront(HttpLimits limits, HttpHandler handler, RefusalWriter refusal);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Binds and listens (port 0 picks a free port); false, with a reason,
    // when that fails.
    bool bind(const std::string& address, int port, std::string& error);
    int port() const;
    // Serves until stop(), on the calling thread and the other socket
    // threads; returns false when serving failed.
    bool serve();
    // Stops accepting, closes the connections waiting for a request and
    // lets the requests in progress finish; serve() then returns. Any
    // thread, any number of times; before serve() it makes serve() return
    // at once.
    void stop();
    // Connections open now (for tests and the benchmark).
    int openConnections() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace gameserver
