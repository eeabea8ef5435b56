/*
 * Drives one socket through a chain of asynchronous steps: wait for the first bytes, read the
 * headers, read the body, run the handler, write the reply, then either wait again or drain and
 * close. Each step's completion handler holds a shared_ptr to the connection, so the object lives
 * while a step is pending and takes itself off the shared register when the last one is gone.
 * state_ records the phase, and closeIfWaiting() goes by it when the front stops. Read errors meet
 * in refuseReadError(), which either answers or closes.
 */
#include "http/HttpConnection.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core/string.hpp>
#include <chrono>

namespace gameserver {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using boost::beast::error_code;

namespace {

// Unparsed bytes a connection may hold besides its body: the headers, a
// chunk's framing, the start of a pipelined request.
constexpr std::size_t kBufferBytes = 16 * 1024;
// How long and how much a refused client's leftover bytes are read and
// dropped before the connection closes.
constexpr int kDrainMs = 1000;
constexpr std::size_t kDrainBytes = 1024 * 1024;

const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";

std::chrono::milliseconds ms(int value) {
    return std::chrono::milliseconds(value);
}

// The body's codings: "identity" or none is the only content coding taken,
// and "chunked" the only transfer coding. A compressed body would have to
// be inflated, and its inflated size has no bound the front can check.
bool codingsAccepted(const http::request_parser<http::string_body>::value_type& header) {
    auto encoding = header.find(http::field::content_encoding);
    // The whole value is compared, so a list such as "identity, gzip" is refused as well.
    if (encoding != header.end() && !beast::iequals(encoding->value(), "identity")) {
        return false;
    }
    auto transfer = header.find(http::field::transfer_encoding);
    if (transfer != header.end()) {
        // Every coding in the list must pass: "gzip, chunked" fails on its first token.
        for (auto coding : http::token_list(transfer->value())) {
            if (!beast::iequals(coding, "chunked")) {
                return false;
            }
        }
    }
    return true;
}

// Turns any exception into a 500 reply. One that escaped on a socket thread would reach io.run()
// and end serving for all connections.
HttpReply runHandler(const HttpHandler& handler, const HttpFront::RefusalWriter& refusal,
                     const HttpRequest& request) {
    try {
        return handler(request);
    } catch (...) {
        return refusal(500, "the server failed on this request");
    }
}

}  // namespace

HttpConnection::HttpConnection(net::ip::tcp::socket socket, FrontShared& shared, bool busy)
    : stream_(std::move(socket)), buffer_(kBufferBytes), shared_(shared), busy_(busy) {}

// Undoes the increment made in onAccept(). busy_ does not change after construction, so the same
// counter goes down that went up.
HttpConnection::~HttpConnection() {
    std::lock_guard<std::mutex> lock(shared_.mutex);
    shared_.connections.erase(this);
    (busy_ ? shared_.refusing : shared_.open)--;
}

// Separate from the constructor because weak_from_this() and shared_from_this() work only once a
// shared_ptr owns the object.
void HttpConnection::start() {
    {
        std::lock_guard<std::mutex> lock(shared_.mutex);
        shared_.connections.emplace(this, weak_from_this());
    }
    error_code ignored;
    stream_.socket().set_option(net::ip::tcp::no_delay(true), ignored);
    // The 503 goes out without reading the request; what the client sent is dropped later by
    // drainThenClose().
    if (busy_) {
        refuse(503, "the server is full; try again shortly");
        return;
    }
    awaitRequest();
}

// Handling and Writing are left alone because they end by themselves: answer() drops keep-alive
// once stopping is set, and a kept-alive reply already on its way leads to awaitRequest(), which
// closes.
void HttpConnection::closeIfWaiting() {
    if (state_ == State::Waiting || state_ == State::Reading) {
        close();
    }
}

void HttpConnection::awaitRequest() {
    if (shared_.stopping) {
        close();
        return;
    }
    state_ = State::Waiting;
    // A parser serves a single message, so each request gets a new one and the limits have to be
    // set again.
    parser_.emplace();
    parser_->body_limit(shared_.limits.maxBodyBytes);
    parser_->header_limit(static_cast<std::uint32_t>(shared_.limits.maxHeaderBytes));
    if (buffer_.size() > 0) {
        // The next request came in with the last one.
        onFirstBytes({}, 0);
        return;
    }
    stream_.expires_after(ms(shared_.limits.idleTimeoutMs));
    // A plain read rather than a header read, so that the idle timeout ends with the first byte
    // and the request deadline can take over.
    stream_.async_read_some(buffer_.prepare(kBufferBytes - buffer_.size()),
                            [self = shared_from_this()](error_code error, std::size_t bytes) {
                                self->onFirstBytes(error, bytes);
                            });
}

// The request's deadline runs from its first byte: headers and body must
// all be in by then, however slowly they come.
void HttpConnection::onFirstBytes(error_code error, std::size_t bytes) {
    if (error) {
        close();
        return;
    }
    buffer_.commit(bytes);
    state_ = State::Reading;
    // Set once and not renewed by the later reads. With 10000 ms, headers that take 4 seconds
    // leave 6 for the body.
    stream_.expires_after(ms(shared_.limits.requestTimeoutMs));
    http::async_read_header(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](error_code error, std::size_t) { self->onHeader(error); });
}

// Refuses what the client sent wrongly; closes for what the network did.
void HttpConnection::refuseReadError(error_code error) {
    // Three outcomes: a crossed limit gets its own status, other errors of Beast's HTTP category
    // mean malformed input and get 400, and the rest, such as a timeout or a client that hung up
    // midway, just close.
    if (error == http::error::body_limit) {
        refuse(413, "the request body is too large");
    } else if (error == http::error::header_limit || error == http::error::buffer_overflow) {
        refuse(431, "the request headers are too large");
    } else if (error.category() == error_code(http::error::body_limit).category() &&
               error != http::error::end_of_stream && error != http::error::partial_message) {
        refuse(400, "the request is not well-formed HTTP");
    } else {
        close();
    }
}

void HttpConnection::onHeader(error_code error) {
    if (error) {
        refuseReadError(error);
        return;
    }
    // Checked before the Expect header, so that a client is not told to send a body that would be
    // refused.
    if (!codingsAccepted(parser_->get())) {
        refuse(415, "compressed request bodies are not accepted");
        return;
    }
    auto expect = parser_->get().find(http::field::expect);
    if (expect != parser_->get().end() && beast::iequals(expect->value(), "100-continue")) {
        // The client holds its body back until this interim reply arrives, so reading starts only
        // after the write. The size less one leaves out the string's terminating zero.
        net::async_write(stream_, net::buffer(kContinue, sizeof kContinue - 1),
                         [self = shared_from_this()](error_code error, std::size_t) {
                             if (error) {
                                 self->close();
                             } else {
                                 self->readBody();
                             }
                         });
        return;
    }
    readBody();
}

void HttpConnection::readBody() {
    // A request without a body, such as a plain GET, is complete with its headers.
    if (parser_->is_done()) {
        handle();
        return;
    }
    http::async_read(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](error_code error, std::size_t) { self->onBody(error); });
}

void HttpConnection::onBody(error_code error) {
    if (error) {
        refuseReadError(error);
        return;
    }
    handle();
}

void HttpConnection::handle() {
    state_ = State::Handling;
    // The handler's time is not the client's: no deadline while it runs.
    stream_.expires_never();
    auto& message = parser_->get();
    // Saved now because the reply needs both after the parser is gone.
    keepAlive_ = message.keep_alive();
    version_ = message.version();
    auto request = std::make_shared<HttpRequest>();
    request->method.assign(message.method_string().data(), message.method_string().size());
    request->target.assign(message.target().data(), message.target().size());
    request->body = std::move(message.body());
    // `message` refers into the parser and must not be used past this point.
    parser_.reset();
    if (!shared_.workers) {
        answer(runHandler(shared_.handler, shared_.refusal, *request));
        return;
    }
    // The guard keeps the socket threads serving until the answer is back.
    net::post(*shared_.workers, [self = shared_from_this(), request,
                                 work = net::make_work_guard(stream_.get_executor())] {
        // Runs on a worker, so it leaves the connection's changing fields alone and posts the
        // reply back to the strand, where answer() may touch them.
        auto reply = std::make_shared<HttpReply>(
            runHandler(self->shared_.handler, self->shared_.refusal, *request));
        net::post(self->stream_.get_executor(), [self, reply] { self->answer(std::move(*reply)); });
    });
}

void HttpConnection::answer(HttpReply reply) {
    if (reply.cut) {
        close();
        return;
    }
    // stopping is read after the handler has run, so a stop in the meantime makes this reply the
    // last.
    write(std::move(reply), keepAlive_ && !shared_.stopping);
}

void HttpConnection::write(HttpReply reply, bool keepAlive) {
    state_ = keepAlive ? State::Writing : State::Closing;
    // Held in a member because the asynchronous write refers to it until onWritten() releases it.
    response_ = std::make_shared<http::response<http::string_body>>(
        static_cast<http::status>(reply.status), version_);
    response_->set(http::field::content_type, reply.contentType);
    for (const auto& [name, value] : reply.headers) {
        // set() replaces a field of the same name, so a Content-Type among the reply's headers
        // wins over contentType.
        response_->set(name, value);
    }
    response_->body() = std::move(reply.body);
    response_->keep_alive(keepAlive);
    // Derives Content-Length from the body, so the body must be in place first.
    response_->prepare_payload();
    stream_.expires_after(ms(shared_.limits.requestTimeoutMs));
    http::async_write(
        stream_, *response_,
        [self = shared_from_this()](error_code error, std::size_t) { self->onWritten(error); });
}

void HttpConnection::onWritten(error_code error) {
    response_.reset();
    if (error) {
        close();
    } else if (state_ == State::Closing) {
        drainThenClose();
    } else {
        awaitRequest();
    }
}

// Never keeps the connection alive: part of the refused request may still be unread and would be
// taken for the next one.
void HttpConnection::refuse(int status, const char* reason) {
    keepAlive_ = false;
    write(shared_.refusal(status, reason), false);
}

void HttpConnection::drainThenClose() {
    state_ = State::Closing;
    error_code ignored;
    stream_.socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
    // The deadline is set on the first pass only; renewing it at each read would let a steady
    // sender hold the connection longer.
    if (!draining_) {
        draining_ = true;
        stream_.expires_after(ms(std::min(kDrainMs, shared_.limits.requestTimeoutMs)));
    }
    // Empties the buffer so that a full-size prepare() stays within its limit. Bytes read here are
    // never committed, so each pass overwrites the last.
    buffer_.consume(buffer_.size());
    stream_.async_read_some(buffer_.prepare(kBufferBytes),
                            [self = shared_from_this()](error_code error, std::size_t bytes) {
                                self->drained_ += bytes;
                                // With full reads of 16384 bytes, the 64th reaches exactly 1048576
                                // and goes on; the 65th closes.
                                if (error || self->drained_ > kDrainBytes) {
                                    self->close();
                                } else {
                                    self->drainThenClose();
                                }
                            });
}

// Closing makes a pending operation complete with an error, whose handler may call this again; the
// ignored errors make that harmless.
void HttpConnection::close() {
    state_ = State::Closing;
    error_code ignored;
    stream_.socket().shutdown(net::ip::tcp::socket::shutdown_both, ignored);
    stream_.socket().close(ignored);
}

}  // namespace gameserver
