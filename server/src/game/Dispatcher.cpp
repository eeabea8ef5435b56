#include "game/Dispatcher.h"

#include <chrono>

#include "game/Energy.h"
#include "game/Refusal.h"
#include "game/RequestFields.h"
#include "handlers/HandlerRegistry.h"
#include "protocol/JsonText.h"
#include "util/Sha256.h"

namespace gameserver {

namespace {

constexpr std::size_t kMaxTokenLength = 128;

// The key and body digest a record-changing request is kept under, worked
// out on the connection's own thread before the transaction: the one writer
// thread runs every transaction in turn and should only look the key up.
struct Replay {
    ReplayKey key;
    std::string digest;
    // An ill-formed id, refused once the token has been checked (a bad token
    // is refused first, as for every command).
    std::string refusal;
    // The content, parsed here once for the handler too (a level result's
    // without its "RequestID", which the handler does not read).
    Json::Value content;
};

Replay replayOf(const CommandHandler& handler, const Envelope& envelope) {
    Replay replay;
    Json::Value& content = replay.content;
    // Commands with no content (or not an object) carry no id.
    if (!handler.changesRecord() || !JsonText::parse(envelope.content, content) ||
        !content.isObject()) {
        content = Json::Value();
        return replay;
    }
    try {
        replay.key = handler.replayKey(RequestFields(content));
    } catch (const Refusal& refusal) {
        replay.refusal = refusal.what();
        return replay;
    }
    if (replay.key.key.empty()) {
        return replay;
    }
    if (replay.key.ignoredField) {
        content.removeMember(replay.key.ignoredField);
        replay.digest = sha256Hex(JsonText::write(content));
    } else {
        replay.digest = sha256Hex(envelope.content);
    }
    return replay;
}

std::string refusalBody(int command, const std::string& message) {
    Json::Value reply(Json::objectValue);
    reply["Result"] = false;
    reply["RequestCmd"] = command;
    reply["Message"] = message;
    return JsonText::write(reply);
}

}  // namespace

Dispatcher::Dispatcher(Storage& storage, std::shared_ptr<const Content> content,
                       ServerSettings settings, Clock clock, RequestLog& log)
    : storage_(storage),
      content_(std::move(content)),
      settings_(std::move(settings)),
      clock_(std::move(clock)),
      log_(log) {
    HandlerRegistry::registerAll(handlers_);
}

Dispatcher::~Dispatcher() = default;

Dispatcher::Answer Dispatcher::handle(const std::string& body) {
    auto started = std::chrono::steady_clock::now();
    Envelope envelope;
    Envelope::Error error = Envelope::parse(body, settings_.requestKey, envelope);
    Answer answer;
    std::int64_t player = 0;
    std::string outcome;
    if (error != Envelope::Error::None) {
        answer.status = 400;
        answer.body = refusalBody(-1, Envelope::describe(error));
        outcome = std::string("unreadable(") + Envelope::describe(error) + ")";
    } else {
        answer = serve(envelope, player, outcome);
    }
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    log_.request(error == Envelope::Error::None ? envelope.command : -1, player, outcome, ms);
    return answer;
}

// A command that reads runs beside the writes, on a snapshot; false when it
// asked for a change, which nothing made.
bool Dispatcher::readOnSnapshot(const std::function<bool(StorageSession&)>& work) {
    try {
        storage_.read([&work](StorageSession& session) { work(session); });
        return true;
    } catch (const WriteNeeded&) {
        return false;
    }
}

Dispatcher::Answer Dispatcher::serve(const Envelope& envelope, std::int64_t& player,
                                     std::string& outcome) {
    Answer answer;
    auto found = handlers_.find(envelope.command);
    if (found == handlers_.end()) {
        outcome = "refused(unknown command)";
        answer.body = refusalBody(envelope.command, "unknown command");
        return answer;
    }
    CommandHandler& handler = *found->second;
    bool repeat = false;
    Replay replay = replayOf(handler, envelope);
    try {
        // Run again from the start when a command that reads asks for a change.
        auto work = [&](StorageSession& session) {
            // The work may run twice (a read that asks for a change runs
            // again as a write; a store may retry after a conflict): each
            // run starts from nothing.
            repeat = false;
            std::int64_t now = clock_();
            Json::Value reply(Json::objectValue);
            CommandContext context{session, *content_, settings_, envelope, now, nullptr, reply, 0};
            // Handed over to the first run; a second one parses the text again.
            context.parsedContent = std::move(replay.content);
            std::optional<PlayerRecord> record;
            if (handler.needsPlayer()) {
                if (envelope.token.empty() || envelope.token.size() > kMaxTokenLength) {
                    throw Refusal("the request needs the token of a logged-in player");
                }
                record = session.playerByTokenDigest(sha256Hex(envelope.token));
                if (!record) {
                    throw Refusal("the token belongs to no player");
                }
                Energy::refill(*record, content_->rules(), now);
                context.player = &*record;
                context.loggedPlayer = record->id;
                player = record->id;
            }
            if (record && !replay.refusal.empty()) {
                throw Refusal(replay.refusal);
            }
            bool kept = record && !replay.key.key.empty();
            if (kept) {
                std::optional<AppliedRequest> applied =
                    handler.keptReply(session, record->id, replay.key);
                if (applied) {
                    if (applied->command != envelope.command ||
                        applied->bodyDigest != replay.digest) {
                        throw Refusal(replay.key.mismatch);
                    }
                    // Answered again as the first time; nothing is applied.
                    answer.body = RequestId::repeatedReply(applied->reply, envelope.token);
                    repeat = true;
                    return false;
                }
            }
            handler.handle(context);
            player = context.loggedPlayer;
            reply["Result"] = true;
            reply["RequestCmd"] = envelope.command;
            answer.body = JsonText::write(reply);
            if (kept) {
                // In the change's own transaction: the change and its kept
                // reply are committed together or not at all.
                handler.keepReply(session, record->id, replay.key,
                                  AppliedRequest{envelope.command, replay.digest,
                                                 RequestId::keptReply(answer.body, envelope.token)},
                                  now);
            }
            return true;
        };
        if (!handler.readsOnly() || !readOnSnapshot(work)) {
            storage_.transact(work);
        }
    } catch (const Refusal& refusal) {
        outcome = std::string("refused(") + refusal.what() + ")";
        answer.body = refusalBody(envelope.command, refusal.what());
        return answer;
    } catch (const StorageError& failure) {
        log_.note(std::string("storage failure: ") + failure.what());
        outcome = "failed(storage)";
        answer.status = 500;
        answer.body = refusalBody(envelope.command, "the server could not store the request");
        return answer;
    }
    outcome = repeat ? "ok(repeat)" : "ok";
    return answer;
}

}  // namespace gameserver
