#pragma once

// HttpRequest, HttpReply and HttpHandler: what the front hands to the server's routes and back.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace gameserver {

// One request as the front read it: the whole body is in, within the limit.
struct HttpRequest {
    std::string method;
    // The path and query as sent ("/health", "/resources/a.zip").
    std::string target;
    std::string body;
};

// The answer to one request. With `cut` set the front sends nothing and
// closes the connection, as when the network loses the answer.
struct HttpReply {
    int status = 200;
    std::string contentType = "text/plain";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    bool cut = false;
};

// The routes behind the front. Called on a worker thread (or on the front's
// own thread when the front is told the handler never blocks); may be
// called from several threads at once. An exception becomes a 500.
using HttpHandler = std::function<HttpReply(const HttpRequest&)>;

}  // namespace gameserver
