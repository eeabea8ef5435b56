// Whole request bodies to the game server's dispatcher, over a database
// with one player logged in. Making the database and logging in costs more
// than a request, so one is kept for kRunsPerWorld runs and then made anew;
// an input that crashes only after others is still found by the replay,
// which runs the corpus in order on one database.
// Input: one byte of mode, then the body. An even mode enciphers the rest
// with the request key first (so that the fuzzer reaches the envelope and
// the handlers); an odd one hands it over as it came. "@TOKEN@" in the text
// is replaced by the logged-in player's token, so that commands past the
// token check are reached.

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "FuzzSupport.h"
#include "NetworkManager/ZJson.h"
#include "config/ServerSettings.h"
#include "content/Content.h"
#include "game/Dispatcher.h"
#include "game/RequestLog.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Dictionary.h"
#include "protocol/WireCipher.h"
#include "storage/SqliteStorage.h"

namespace {

constexpr std::int64_t kNow = 1800000000;
constexpr int kRunsPerWorld = 200;

gameserver::ServerSettings settings() {
    gameserver::ServerSettings settings;
    settings.contentDir = ORVANE_SERVER_CONTENT_DIR;
    settings.requestKey = gameserver::defaultRequestKey();
    settings.port = 0;
    settings.threads = 1;
    return settings;
}

std::string loginEnvelope() {
    orv::Dictionary* content = orv::Dictionary::create();
    content->setString("1", "ActiveAppID");
    content->setString("zh", "DeviceLanguage");
    content->setString("fuzz-device-0001", "DeviceMacID");
    content->setString("android", "PhoneTypeName");
    content->setString("0", "NSocialPID");
    content->setString("0", "BLogin");
    orv::Dictionary* envelope = orv::Dictionary::create();
    envelope->setString("0", "RequestCmd");
    envelope->setString("", "UserToken");
    envelope->setString(ZJson::dictionaryConvertToJsonStr(content), "RequestJsonString");
    return ZJson::dictionaryConvertToJsonStr(envelope);
}

// The game's content is read only: loaded once for every run.
std::shared_ptr<const gameserver::Content> sharedContent() {
    static const auto content = gameserver::Content::load(ORVANE_SERVER_CONTENT_DIR);
    return content;
}

// One server over its own database file, with the fuzzing player logged in.
class World {
public:
    World()
        : path_(fuzz::scratchFolder() + "game.db"),
          settings_(settings()),
          content_(sharedContent()),
          log_([](const std::string&) {}) {
        settings_.databasePath = path_;
        storage_ = std::make_unique<gameserver::SqliteStorage>(path_);
        dispatcher_ = std::make_unique<gameserver::Dispatcher>(
            *storage_, content_, settings_, [] { return kNow; }, log_);
        JsonObject_Type kind = JsonObject_None;
        auto* reply = dynamic_cast<orv::Dictionary*>(
            ZJson::getObjectFromJsonStr(dispatcher_->handle(body(loginEnvelope())).body, kind));
        orv::Dictionary* user = reply ? reply->dictionaryForKey("userBaseInfo") : nullptr;
        if (!user)
            std::abort();
        token_ = user->stringForKey("UserToken");
        orv::AutoreleasePool::getInstance()->clear();
    }
    ~World() {
        dispatcher_.reset();
        storage_.reset();
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path_ + suffix, ignored);
    }

    std::string body(const std::string& text) const {
        return gameserver::encipherBody(text, settings_.requestKey);
    }
    const std::string& token() const { return token_; }
    gameserver::Dispatcher& dispatcher() { return *dispatcher_; }

private:
    std::string path_;
    gameserver::ServerSettings settings_;
    std::shared_ptr<const gameserver::Content> content_;
    gameserver::RequestLog log_;
    std::unique_ptr<gameserver::SqliteStorage> storage_;
    std::unique_ptr<gameserver::Dispatcher> dispatcher_;
    std::string token_;
};

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::silenceLog();
    if (size == 0)
        return 0;
    static std::unique_ptr<World> current;
    static int runs = 0;
    if (!current || ++runs % kRunsPerWorld == 0) {
        current.reset();
        current = std::make_unique<World>();
    }
    World& world = *current;
    std::string text = fuzz::textOf(data + 1, size - 1);
    replaceAll(text, "@TOKEN@", world.token());
    const bool raw = (data[0] & 1) != 0;
    gameserver::Dispatcher::Answer answer =
        world.dispatcher().handle(raw ? text : world.body(text));
    // Every answer is a JSON object the game can read.
    JsonObject_Type kind = JsonObject_None;
    static_cast<void>(ZJson::getObjectFromJsonStr(answer.body, kind));
    if (kind != JsonObject_Dictionary)
        std::abort();
    orv::AutoreleasePool::getInstance()->clear();
    return 0;
}
