#pragma once

// Dispatcher: one request body in, one reply out, the handler run in a transaction.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "config/ServerSettings.h"
#include "content/Content.h"
#include "game/CommandContext.h"
#include "game/RequestLog.h"
#include "storage/Storage.h"
#include "util/Clock.h"

namespace gameserver {

// Turns one request body into one reply: deciphers the envelope, finds the
// command's handler, checks the token, runs the handler in one transaction
// and logs the outcome. Commands that only read run on a read snapshot
// beside the writes, and as a write only when they ask for a change. Safe
// to call from many threads at once.
class Dispatcher {
public:
    struct Answer {
        int status = 200;
        std::string body;
    };

    Dispatcher(Storage& storage, std::shared_ptr<const Content> content, ServerSettings settings,
               Clock clock, RequestLog& log);
    ~Dispatcher();

    Answer handle(const std::string& body);
    const ServerSettings& settings() const { return settings_; }
    // The port really bound (with port 0 the system picks it), for the URLs
    // handed to clients. Called before the server serves.
    void setBoundPort(int port) { settings_.port = port; }

private:
    Answer serve(const Envelope& envelope, std::int64_t& player, std::string& outcome);
    bool readOnSnapshot(const std::function<bool(StorageSession&)>& work);

    Storage& storage_;
    std::shared_ptr<const Content> content_;
    ServerSettings settings_;
    Clock clock_;
    RequestLog& log_;
    std::map<int, std::unique_ptr<CommandHandler>> handlers_;
};

}  // namespace gameserver
