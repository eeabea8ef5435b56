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
            ReplayKey replay;
            std::string digest;
            Json::Value content;
            // Commands with no content (or not an object) carry no id.
            if (record && handler.changesRecord() && JsonText::parse(envelope.content, content) &&
                content.isObject()) {
                replay = handler.replayKey(RequestFields(Json::Value(content)));
            }
            if (!replay.key.empty()) {
                if (replay.ignoredField) {
                    content.removeMember(replay.ignoredField);
                    digest = sha256Hex(JsonText::write(content));
                } else {
                    digest = sha256Hex(envelope.content);
                }
                std::optional<AppliedRequest> kept = session.appliedRequest(record->id, replay.key);
                if (kept) {
                    if (kept->command != envelope.command || kept->bodyDigest != digest) {
                        throw Refusal(replay.mismatch);
                    }
                    // Answered again as the first time; nothing is applied.
                    answer.body = kept->reply;
                    repeat = true;
                    return false;
                }
            }
            handler.handle(context);
            player = context.loggedPlayer;
            reply["Result"] = true;
            reply["RequestCmd"] = envelope.command;
            answer.body = JsonText::write(reply);
            if (!replay.key.empty()) {
                // In the change's own transaction: the change and its kept
                // reply are committed together or not at all.
                session.saveAppliedRequest(record->id, replay.key,
                                           AppliedRequest{envelope.command, digest, answer.body},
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
