/*
 * Runs closed-loop HTTP connections and slow byte-at-a-time clients on one io_context for a fixed
 * time, then reduces their measurements to figures. LoadDriver::run creates the shared Phase,
 * starts the clients and lends its own thread and its helpers to the io_context. Each client lives
 * through the shared pointer held by its pending handler, and ends when it starts no further
 * operation. A Connection collects results privately and adds them to the Phase in its destructor.
 * The io_context runs out of work once every client has ended, and only then are the totals read.
 */
#include "load/LoadDriver.h"

#include <algorithm>
#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace gameserver {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
using beast::error_code;

namespace {

const char* const kEndpoint = "/APICenter/CardAPIGeneralHandler.ashx";
// How long requests in flight at the end of a phase may still take.
constexpr std::chrono::seconds kGrace(2);
constexpr std::chrono::milliseconds kReconnectPause(5);

// What every connection of one phase shares.
struct Phase {
    Phase(net::io_context& context, tcp::endpoint to, std::string name, Clock::time_point until)
        : io(context), endpoint(to), host(std::move(name)), end(until) {}
    net::io_context& io;
    tcp::endpoint endpoint;
    std::string host;
    Clock::time_point end;
    // Guards the vector and the three plain counters below, which connections on different threads
    // add to; slowCuts is atomic because slow clients raise it without the lock.
    std::mutex mutex;
    std::vector<double> latencies;
    long requests = 0;
    long failures = 0;
    int unanswered = 0;
    std::atomic<long> slowCuts{0};
};

// One closed-loop connection running one script.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    // The stream and the pause timer share one strand, so handlers of one connection never overlap
    // and its members need no lock. The script is held by reference and must outlive the run.
    Connection(Phase& phase, LoadScript& script)
        : phase_(phase),
          script_(script),
          stream_(net::make_strand(phase.io)),
          pause_(stream_.get_executor()) {}

    // Runs when the last handler lets go of the connection, so the lock is taken once per
    // connection and not once per reply. Requests count answered ones, refusals included; a
    // connection that broke before a reply adds to failures alone.
    ~Connection() {
        std::lock_guard<std::mutex> lock(phase_.mutex);
        phase_.latencies.insert(phase_.latencies.end(), latencies_.begin(), latencies_.end());
        phase_.requests += static_cast<long>(latencies_.size());
        phase_.failures += failures_;
        if (latencies_.empty()) {
            ++phase_.unanswered;
        }
    }

    void start() { connect(); }

private:
    // Asked before each connect and send but not during a request, so one already under way may
    // still finish within the grace.
    bool over() const { return Clock::now() >= phase_.end || script_.finished(); }

    void connect() {
        if (over()) {
            return;
        }
        stream_.expires_at(phase_.end + kGrace);
        stream_.async_connect(phase_.endpoint, [self = shared_from_this()](error_code error) {
            if (error) {
                self->failed();
            } else {
                beast::error_code ignored;
                self->stream_.socket().set_option(tcp::no_delay(true), ignored);
                self->send();
            }
        });
    }

    // Counts a failure within the phase and connects again after a pause.
    void failed() {
        // Errors after the end, such as the timeout at the end of the grace, are not the phase's
        // failures.
        if (Clock::now() < phase_.end) {
            ++failures_;
        }
        beast::error_code ignored;
        stream_.socket().close(ignored);
        // Bytes left from a broken reply would otherwise be read as the start of the next one.
        buffer_.consume(buffer_.size());
        pause_.expires_after(kReconnectPause);
        pause_.async_wait([self = shared_from_this()](error_code) { self->connect(); });
    }

    void send() {
        if (over()) {
            return;
        }
        request_ = {http::verb::post, kEndpoint, 11};
        request_.set(http::field::host, phase_.host);
        request_.set(http::field::content_type, "text/plain");
        // A request that failed is not sent again by this class: after reconnecting, the script is
        // asked for its next body.
        request_.body() = script_.next();
        request_.prepare_payload();
        // The clock starts after the script has built the body, so that work stays out of the
        // latency.
        sent_ = Clock::now();
        stream_.expires_at(phase_.end + kGrace);
        http::async_write(stream_, request_,
                          [self = shared_from_this()](error_code error, std::size_t) {
                              if (error) {
                                  self->failed();
                              } else {
                                  self->receive();
                              }
                          });
    }

    void receive() {
        // A parser handles a single message, so each reply gets a new one; the body limit is
        // raised because Beast fails a read that passes its smaller default.
        parser_.emplace();
        parser_->body_limit(64 * 1024 * 1024);
        http::async_read(
            stream_, buffer_, *parser_,
            [self = shared_from_this()](error_code error, std::size_t) { self->onReply(error); });
    }

    void onReply(error_code error) {
        if (error) {
            failed();
            return;
        }
        // Taken before the script examines the reply, so the checking time is not measured.
        Clock::time_point done = Clock::now();
        auto& response = parser_->get();
        bool good = script_.reply(static_cast<int>(response.result_int()), response.body());
        // With a phase ending at 10 s, a reply at 10.3 s still reaches the script but adds neither
        // a latency nor a failure.
        if (done <= phase_.end) {
            latencies_.push_back(std::chrono::duration<double, std::milli>(done - sent_).count());
            if (!good) {
                ++failures_;
            }
        }
        // A server that ends keep-alive has still answered, so the connection reopens without a
        // pause and without counting a failure.
        if (!response.keep_alive()) {
            beast::error_code ignored;
            stream_.socket().close(ignored);
            connect();
            return;
        }
        send();
    }

    Phase& phase_;
    LoadScript& script_;
    beast::tcp_stream stream_;
    net::steady_timer pause_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
    std::optional<http::response_parser<http::string_body>> parser_;
    Clock::time_point sent_;
    std::vector<double> latencies_;
    long failures_ = 0;
};

// A client that sends its request a byte at a time; when the server cuts
// it, it connects and starts again, for the whole phase.
class SlowClient : public std::enable_shared_from_this<SlowClient> {
public:
    SlowClient(Phase& phase, double interval)
        : phase_(phase),
          interval_(
              std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval))),
          socket_(net::make_strand(phase.io)),
          timer_(socket_.get_executor()) {
        // The header promises 60000 bytes of body, so at one byte per interval the server is kept
        // waiting for the rest.
        text_ = std::string("POST ") + kEndpoint + " HTTP/1.1\r\nHost: " + phase.host +
                "\r\nContent-Type: text/plain\r\nContent-Length: 60000\r\n\r\n" +
                std::string(60000, 'A');
    }

    void start() { connect(); }

private:
    void connect() {
        if (Clock::now() >= phase_.end) {
            return;
        }
        socket_.async_connect(phase_.endpoint, [self = shared_from_this()](error_code error) {
            self->at_ = 0;
            if (error) {
                self->wait();
            } else {
                self->sendByte();
            }
        });
    }

    void sendByte() {
        // The position wraps round to the request's start if the whole text has been sent. The
        // buffer points into text_, which self keeps alive until the write ends.
        net::async_write(socket_, net::buffer(&text_[at_ % text_.size()], 1),
                         [self = shared_from_this()](error_code error, std::size_t) {
                             if (error) {
                                 // This client never reads, so it learns of a cut from a write
                                 // that fails, which can be later than the cut itself.
                                 ++self->phase_.slowCuts;
                                 beast::error_code ignored;
                                 self->socket_.close(ignored);
                                 self->connect();
                                 return;
                             }
                             ++self->at_;
                             self->wait();
                         });
    }

    void wait() {
        if (Clock::now() >= phase_.end) {
            beast::error_code ignored;
            socket_.close(ignored);
            return;
        }
        // The last wait is shortened to the phase's end: with a 2 s interval and 0.5 s left it
        // lasts 0.5 s, so a long interval cannot hold up the run.
        timer_.expires_after(std::min<Clock::duration>(interval_, phase_.end - Clock::now()));
        timer_.async_wait([self = shared_from_this()](error_code) {
            if (!self->socket_.is_open()) {
                self->connect();
            } else {
                self->sendByte();
            }
        });
    }

    Phase& phase_;
    Clock::duration interval_;
    tcp::socket socket_;
    net::steady_timer timer_;
    std::string text_;
    std::size_t at_ = 0;
};

}  // namespace

LoadDriver::LoadDriver(std::string host, int port, int threads)
    : host_(std::move(host)), port_(port), threads_(std::max(1, threads)) {}

LoadFigures LoadDriver::run(const std::vector<LoadScript*>& scripts, double seconds,
                            int slowClients, double slowInterval) const {
    net::io_context io;
    // make_address takes a numeric address and throws on a host name.
    tcp::endpoint endpoint(net::ip::make_address(host_), static_cast<unsigned short>(port_));
    Clock::time_point start = Clock::now();
    Phase phase(io, endpoint, host_,
                start + std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double>(seconds)));
    // The clients start before any thread calls io.run, which would return at once if it found no
    // work.
    for (int i = 0; i < slowClients; ++i) {
        std::make_shared<SlowClient>(phase, slowInterval)->start();
    }
    for (LoadScript* script : scripts) {
        std::make_shared<Connection>(phase, *script)->start();
    }
    std::vector<std::thread> threads;
    // Counting from 1 leaves a place for the calling thread: 4 threads mean three helpers and this
    // one.
    for (int i = 1; i < threads_; ++i) {
        threads.emplace_back([&io] { io.run(); });
    }
    io.run();
    for (std::thread& thread : threads) {
        thread.join();
    }
    // With the threads joined, the connections have merged their results, so the phase is read
    // without its lock.
    LoadFigures figures;
    // The grace is left out: a 10 s phase that drains until 11.2 s counts as 10, while scripts
    // that all finish at 4 s give about 4 when no slow clients run.
    figures.seconds =
        std::min(seconds, std::chrono::duration<double>(Clock::now() - start).count());
    figures.connections = static_cast<int>(scripts.size());
    figures.requests = phase.requests;
    figures.failures = phase.failures;
    figures.unanswered = phase.unanswered;
    figures.slowCuts = phase.slowCuts.load();
    std::vector<double>& all = phase.latencies;
    std::sort(all.begin(), all.end());
    // With 200 sorted latencies, p50 is entry 100 and p99 entry 198, counting from 0. With none,
    // the rate and percentiles stay 0.
    if (!all.empty()) {
        figures.rps = static_cast<double>(all.size()) / figures.seconds;
        figures.p50 = all[all.size() / 2];
        figures.p99 = all[std::min(all.size() - 1, all.size() * 99 / 100)];
        figures.max = all.back();
    }
    return figures;
}

}  // namespace gameserver
