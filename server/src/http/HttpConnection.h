#pragma once

// HttpConnection: one client's socket, read and answered one request at a time.

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "http/HttpFront.h"

namespace gameserver {

class HttpConnection;

// What every connection of one front shares: the limits, the handler, the
// workers and the register of open connections (for stopping).
struct FrontShared {
    HttpLimits limits;
    HttpHandler handler;
    HttpFront::RefusalWriter refusal;
    // Null when the handler runs on the socket threads.
    boost::asio::thread_pool* workers = nullptr;
    std::atomic<bool> stopping{false};
    // Connections served; refused ones (503) are counted apart.
    std::atomic<int> open{0};
    std::atomic<int> refusing{0};
    std::mutex mutex;
    std::unordered_map<HttpConnection*, std::weak_ptr<HttpConnection>> connections;
};

// One accepted socket. Reads a request's first bytes within the idle
// timeout, then the rest of it (headers and body) within the request
// deadline, hands it to the handler and writes the reply within the
// deadline again; then waits for the next request when the client keeps the
// connection alive. Every step runs on the connection's strand. Kept alive
// by the operation in progress: when none is left the connection is gone.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    // `busy`: the front is full; the connection is answered 503 and closed.
    HttpConnection(boost::asio::ip::tcp::socket socket, FrontShared& shared, bool busy);
    ~HttpConnection();

    void start();
    boost::beast::tcp_stream::executor_type executor() { return stream_.get_executor(); }
    // On stop: closes the connection unless a request is being handled or
    // answered (that one finishes, then the connection closes).
    void closeIfWaiting();

private:
    enum class State { Waiting, Reading, Handling, Writing, Closing };

    void awaitRequest();
    void onFirstBytes(boost::beast::error_code error, std::size_t bytes);
    void onHeader(boost::beast::error_code error);
    void readBody();
    void onBody(boost::beast::error_code error);
    void handle();
    void answer(HttpReply reply);
    void write(HttpReply reply, bool keepAlive);
    void onWritten(boost::beast::error_code error);
    // The front's own refusal; the connection closes after it.
    void refuse(int status, const char* reason);
    void refuseReadError(boost::beast::error_code error);
    // Reads and drops what the client still sends for a short while, so
    // that closing does not reset the connection before the refusal is read.
    void drainThenClose();
    void close();

    boost::beast::tcp_stream stream_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    std::shared_ptr<boost::beast::http::response<boost::beast::http::string_body>> response_;
    FrontShared& shared_;
    bool busy_;
    bool keepAlive_ = false;
    unsigned version_ = 11;
    std::size_t drained_ = 0;
    bool draining_ = false;
    State state_ = State::Waiting;
};

}  // namespace gameserver
