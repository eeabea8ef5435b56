#pragma once

// CommandContext and CommandHandler: what a command's handler works with and answers.

#include <json/json.h>

#include <cstdint>
#include <optional>
#include <string>

#include "config/ServerSettings.h"
#include "content/Content.h"
#include "game/RequestFields.h"
#include "game/RequestId.h"
#include "protocol/Envelope.h"
#include "storage/Storage.h"

namespace gameserver {

// What a handler works with while it serves one request, inside the
// request's transaction.
struct CommandContext {
    StorageSession& store;
    const Content& content;
    const ServerSettings& settings;
    const Envelope& request;
    std::int64_t now;
    // The player the token names, energy already refilled; null for the
    // commands that carry no token.
    PlayerRecord* player = nullptr;
    // The reply; "Result" and "RequestCmd" are set by the dispatcher.
    Json::Value& reply;
    // The player served, for the log (0 when none).
    std::int64_t loggedPlayer = 0;
    // The content of a record-changing request, parsed before the
    // transaction (null when it was not an object); see fields().
    Json::Value parsedContent = Json::Value();

    // The request's fields: the content parsed before the transaction, taken
    // once, or else parsed now. Throws Refusal when it is not a JSON object.
    RequestFields fields() {
        if (parsedContent.isObject()) {
            return RequestFields(std::move(parsedContent));
        }
        return RequestFields::parse(request.content);
    }
};

// One command of the protocol.
class CommandHandler {
public:
    virtual ~CommandHandler() = default;
    // Whether the envelope's "UserToken" must belong to a player.
    virtual bool needsPlayer() const { return true; }
    // Whether the command only reads as a rule: it then runs on a read
    // snapshot beside the writes, and runs again as a write only when it
    // asks for a change (a ranking place that moved).
    virtual bool readsOnly() const { return false; }
    // Whether the command changes the player's record: its reply is then
    // kept under the request's key and a repeat is answered with it.
    virtual bool changesRecord() const { return false; }
    // The key of a record-changing request; by default its "RequestID".
    // Throws Refusal when the id is ill-formed.
    virtual ReplayKey replayKey(const RequestFields& fields) const {
        return ReplayKey{RequestId::field(fields)};
    }
    // Where the reply is kept under its key: by default with the replies of
    // every other applied request.
    virtual std::optional<AppliedRequest> keptReply(StorageSession& store, std::int64_t player,
                                                    const ReplayKey& key) const {
        return store.appliedRequest(player, key.key);
    }
    virtual void keepReply(StorageSession& store, std::int64_t player, const ReplayKey& key,
                           const AppliedRequest& applied, std::int64_t now) const {
        store.saveAppliedRequest(player, key.key, applied, now);
    }
    // Serves the request or throws Refusal; changes made before a Refusal
    // are rolled back with the transaction.
    virtual void handle(CommandContext& context) = 0;
};

}  // namespace gameserver
