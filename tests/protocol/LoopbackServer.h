#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

// A stand-in for the game server on a random loopback port: it records every
// exchange on the game's endpoint and answers with what the test sets, by
// default {"Result":true,"RequestCmd":<the command of the message>} read with
// the test's own decipher.
class LoopbackServer {
public:
    struct Exchange {
        std::string method;
        std::string path;
        std::string contentType;
        std::string body;
        // The body deciphered with the default request key.
        std::string text;
    };
    struct Answer {
        int status = 200;
        std::string body;
    };
    // Answers a message given its deciphered text.
    using Responder = std::function<Answer(const std::string& text)>;

    static const char* const kEndpoint;
    static const char* const kRequestKey;

    // Listens on `port` (0: any free port).
    explicit LoopbackServer(int port = 0);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool isListening() const { return port_ > 0; }
    int port() const { return port_; }
    std::string url() const;

    void setResponder(Responder responder);
    // Every later message gets this answer.
    void answerWith(int status, const std::string& body);

    std::size_t exchangeCount() const;
    std::vector<Exchange> exchanges() const;
    Exchange lastExchange() const;

    // The "RequestCmd" member of a message text, or "" when it has none.
    static std::string commandOf(const std::string& text);

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> listenEnded_{false};
    int port_ = 0;
    mutable std::mutex mutex_;
    Responder responder_;
    std::vector<Exchange> exchanges_;
};
