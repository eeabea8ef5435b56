/*
 * Accepts sockets in a loop, gives each its own strand and hands it to an HttpConnection, which
 * reads and answers on the io_context's threads while handlers run on an optional worker pool.
 * bind() must succeed before serve(), which runs the io_context on the calling thread and the
 * extra ones until no work is left. stop() sets the shared stopping flag and posts the closing of
 * the acceptor and of the waiting connections; the connections read the same flag to end after
 * their current request.
 */
#include "http/HttpFront.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <chrono>
#include <thread>
#include <vector>

#include "http/HttpConnection.h"

namespace gameserver {

namespace net = boost::asio;
using net::ip::tcp;

namespace {

// Refused connections still being answered 503; past this many a newcomer
// is closed at once, so that a flood costs no more than its sockets.
constexpr int kMaxRefusing = 1024;
// After a failed accept (out of file descriptors), the wait before the next.
constexpr std::chrono::milliseconds kAcceptRetry(50);

}  // namespace

// io comes first because the acceptor and the timer are built on it and must be destroyed before
// it.
struct HttpFront::Impl {
    net::io_context io;
    tcp::acceptor acceptor{io};
    net::steady_timer retry{io};
    std::unique_ptr<net::thread_pool> workers;
    FrontShared shared;
    int port = 0;

    void accept();
    void onAccept(boost::system::error_code error, tcp::socket socket);
    void closeWaitingConnections();
};

void HttpFront::Impl::accept() {
    // Several threads run io, so the new socket gets a strand that keeps its handlers from running
    // at the same time.
    acceptor.async_accept(net::make_strand(io),
                          [this](boost::system::error_code error, tcp::socket socket) {
                              onAccept(error, std::move(socket));
                          });
}

void HttpFront::Impl::onAccept(boost::system::error_code error, tcp::socket socket) {
    // Returning without another accept() ends the loop, which lets io run out of work.
    if (shared.stopping || error == net::error::operation_aborted) {
        return;
    }
    if (error) {
        retry.expires_after(kAcceptRetry);
        retry.async_wait([this](boost::system::error_code waited) {
            if (!waited && !shared.stopping) {
                accept();
            }
        });
        return;
    }
    // With maxConnections at 4096, the 4096th connection finds 4095 open and is served; the next
    // finds 4096 and is busy.
    bool busy = shared.open.load() >= shared.limits.maxConnections;
    if (busy && shared.refusing.load() >= kMaxRefusing) {
        boost::system::error_code ignored;
        socket.close(ignored);
    } else {
        (busy ? shared.refusing : shared.open)++;
        // The temporary shared_ptr ends with this statement; from then on the operation begun by
        // start() keeps the connection alive.
        std::make_shared<HttpConnection>(std::move(socket), shared, busy)->start();
    }
    accept();
}

void HttpFront::Impl::closeWaitingConnections() {
    // Strong references are gathered under the lock and released after it. Dropping the last one
    // inside would run the connection's destructor, which locks the same mutex, and deadlock.
    std::vector<std::shared_ptr<HttpConnection>> open;
    {
        std::lock_guard<std::mutex> lock(shared.mutex);
        for (auto& entry : shared.connections) {
            if (auto connection = entry.second.lock()) {
                open.push_back(std::move(connection));
            }
        }
    }
    for (auto& connection : open) {
        // The connection's own strand: its steps never run two at a time.
        net::post(connection->executor(), [connection] { connection->closeIfWaiting(); });
    }
}

HttpFront::HttpFront(HttpLimits limits, HttpHandler handler, RefusalWriter refusal)
    : impl_(std::make_unique<Impl>()) {
    impl_->shared.limits = limits;
    impl_->shared.handler = std::move(handler);
    impl_->shared.refusal = std::move(refusal);
    if (limits.workerThreads > 0) {
        impl_->workers =
            std::make_unique<net::thread_pool>(static_cast<std::size_t>(limits.workerThreads));
        impl_->shared.workers = impl_->workers.get();
    }
}

// Waits for the handlers still running, since they use the shared handler and refusal writer.
HttpFront::~HttpFront() {
    stop();
    if (impl_->workers) {
        impl_->workers->join();
    }
}

bool HttpFront::bind(const std::string& address, int port, std::string& error) {
    boost::system::error_code failure;
    tcp::resolver resolver(impl_->io);
    auto found = resolver.resolve(address, std::to_string(port),
                                  tcp::resolver::passive | tcp::resolver::numeric_service, failure);
    if (failure || found.empty()) {
        error = "cannot resolve " + address + (failure ? ": " + failure.message() : "");
        return false;
    }
    // Only the first address found is tried.
    tcp::endpoint endpoint = found.begin()->endpoint();
    tcp::acceptor& acceptor = impl_->acceptor;
    acceptor.open(endpoint.protocol(), failure);
    if (!failure) {
        // Must come before bind(); it lets a restarted server take the port while old connections
        // linger in TIME_WAIT.
        acceptor.set_option(net::socket_base::reuse_address(true), failure);
    }
    if (!failure) {
        acceptor.bind(endpoint, failure);
    }
    if (!failure) {
        acceptor.listen(net::socket_base::max_listen_connections, failure);
    }
    if (failure) {
        error = "cannot bind " + address + ":" + std::to_string(port) + ": " + failure.message();
        boost::system::error_code ignored;
        acceptor.close(ignored);
        return false;
    }
    // Asked of the socket because port 0 leaves the choice to the system.
    impl_->port = acceptor.local_endpoint().port();
    return true;
}

int HttpFront::port() const {
    return impl_->port;
}

int HttpFront::openConnections() const {
    return impl_->shared.open.load();
}

bool HttpFront::serve() {
    if (impl_->shared.stopping) {
        return true;
    }
    if (!impl_->acceptor.is_open()) {
        return false;
    }
    // Queued before any thread calls run(), which would return at once with no work.
    impl_->accept();
    std::vector<std::thread> others;
    std::atomic<bool> failed{false};
    auto run = [this, &failed] {
        try {
            impl_->io.run();
        } catch (const std::exception&) {
            failed = true;
            // Makes the other threads leave run() too, so that the joins below finish.
            impl_->io.stop();
        }
    };
    // Starts at 1 because the calling thread counts: ioThreads of 2 adds one thread.
    for (int i = 1; i < impl_->shared.limits.ioThreads; ++i) {
        others.emplace_back(run);
    }
    run();
    for (std::thread& thread : others) {
        thread.join();
    }
    return !failed;
}

void HttpFront::stop() {
    if (impl_->shared.stopping.exchange(true)) {
        return;
    }
    net::post(impl_->io, [impl = impl_.get()] {
        boost::system::error_code ignored;
        impl->acceptor.close(ignored);
        impl->retry.cancel();
        impl->closeWaitingConnections();
    });
}

}  // namespace gameserver
