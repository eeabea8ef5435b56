#include "game/Dispatcher.h"

#include <chrono>

#include "game/Energy.h"
#include "game/Refusal.h"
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
    Json::Value reply(Json::objectValue);
    try {
        storage_.transact([&](StorageSession& session) {
            std::int64_t now = clock_();
            reply = Json::Value(Json::objectValue);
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
            handler.handle(context);
            player = context.loggedPlayer;
            return true;
        });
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
    reply["Result"] = true;
    reply["RequestCmd"] = envelope.command;
    outcome = "ok";
    answer.body = JsonText::write(reply);
    return answer;
}

}  // namespace gameserver
