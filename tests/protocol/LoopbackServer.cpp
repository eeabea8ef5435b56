/*
 * Plays the game server for the tests over HTTP on 127.0.0.1. Each POST to the endpoint is
 * deciphered, recorded and answered with whatever the current responder makes of its plain text.
 * Requests are handled on the server's threads while the test reads and changes things on its own,
 * so one mutex guards the record and the responder, and readers get copies.
 */
#include "protocol/LoopbackServer.h"

#include <httplib.h>
#include <json/json.h>

#include <sstream>

#include "protocol/WireEncoding.h"

const char* const LoopbackServer::kEndpoint = "/APICenter/CardAPIGeneralHandler.ashx";
const char* const LoopbackServer::kRequestKey = "Orv@ne7";

LoopbackServer::LoopbackServer(int port) : server_(std::make_unique<httplib::Server>()) {
    responder_ = [](const std::string& text) {
        std::string command = commandOf(text);
        // A text without a readable command is answered with -1, which keeps the reply valid JSON.
        return Answer{
            200, "{\"Result\":true,\"RequestCmd\":" + (command.empty() ? "-1" : command) + "}"};
    };
    server_->Post(kEndpoint, [this](const httplib::Request& request, httplib::Response& response) {
        Exchange exchange{request.method, request.path, request.get_header_value("Content-Type"),
                          request.body, wire::decipher(request.body, kRequestKey)};
        Responder responder;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Recorded before the answer is made, so a client that has its reply can count on
            // finding the exchange here.
            exchanges_.push_back(exchange);
            responder = responder_;
        }
        // Called on a copy and outside the lock, so a responder may itself call exchanges() or
        // setResponder() without a deadlock.
        Answer answer = responder(exchange.text);
        response.status = answer.status;
        response.set_content(answer.body, "application/json");
    });
    if (port == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
    } else if (server_->bind_to_port("127.0.0.1", port)) {
        port_ = port;
    }
    if (port_ > 0) {
        thread_ = std::thread([this] {
            server_->listen_after_bind();
            // Also set when listening fails at once; otherwise the wait below would never end.
            listenEnded_ = true;
        });
        // A stop before the listening loop has begun would be missed and
        // the destructor would wait for the thread for ever.
        while (!server_->is_running() && !listenEnded_)
            std::this_thread::yield();
    }
}

LoopbackServer::~LoopbackServer() {
    server_->stop();
    // No thread was started if the port could not be bound.
    if (thread_.joinable())
        thread_.join();
}

std::string LoopbackServer::url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + kEndpoint;
}

void LoopbackServer::setResponder(Responder responder) {
    std::lock_guard<std::mutex> lock(mutex_);
    responder_ = std::move(responder);
}

void LoopbackServer::answerWith(int status, const std::string& body) {
    setResponder([status, body](const std::string&) { return Answer{status, body}; });
}

std::size_t LoopbackServer::exchangeCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return exchanges_.size();
}

std::vector<LoopbackServer::Exchange> LoopbackServer::exchanges() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return exchanges_;
}

LoopbackServer::Exchange LoopbackServer::lastExchange() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Before the first request this is an exchange with empty fields, not an error.
    return exchanges_.empty() ? Exchange{} : exchanges_.back();
}

std::string LoopbackServer::commandOf(const std::string& text) {
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(text);
    // The command counts only as a JSON string: "100" is found, a bare 100 gives an empty result.
    // The object check comes first because looking up a key in an array or a number would throw.
    if (!Json::parseFromStream(builder, in, &value, &errors) || !value.isObject() ||
        !value["RequestCmd"].isString())
        return "";
    return value["RequestCmd"].asString();
}
