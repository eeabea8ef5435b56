/*
 * Builds a whole game server on a temporary database, fills it with players and times one
 * enciphered ranking request against its dispatcher. The fixture's constructor does all the
 * preparation: a login through the dispatcher yields the token, the other players are written
 * straight to storage, and the request is enciphered with that token. The timed loop then sends
 * the same bytes again and again. The order is fixed, because the friendships need the asking
 * player's id and the request needs the token.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "NetworkManager/ZJson.h"
#include "config/ServerSettings.h"
#include "content/Content.h"
#include "game/Dispatcher.h"
#include "game/PlayerFactory.h"
#include "game/RequestLog.h"
#include "orv/base/Dictionary.h"
#include "protocol/WireCipher.h"
#include "storage/SqliteStorage.h"

// The ranking page the panel asks for (all players and friends, 200 each)
// on a server with 10,000 players, the asking player holding 100 friends:
// the dispatcher's time from the enciphered body to the reply text, on a
// file database as the server keeps it. The target is under 20 ms.
namespace {

// Keep this a multiple of 1000: players are made in whole batches, and the division would drop a
// remainder.
constexpr int kPlayers = 10000;
constexpr int kFriends = 100;
// The dispatcher's clock and the players' creation time both use this value, so a run does not
// depend on the day it is made.
constexpr std::int64_t kNow = 1800000000;

// The content is itself JSON text, carried as a string inside the outer object. Note that
// setString takes the value first and the key second.
std::string envelope(int command, const std::string& token, const std::string& content) {
    orv::Dictionary* dict = orv::Dictionary::create();
    dict->setString(std::to_string(command), "RequestCmd");
    dict->setString(token, "UserToken");
    dict->setString(content, "RequestJsonString");
    return ZJson::dictionaryConvertToJsonStr(dict);
}

struct RankingServer {
    RankingServer() {
        directory = std::filesystem::temp_directory_path() / "orvane-ranking-bench";
        // A database left by an interrupted run would already hold these device names, so the
        // directory is emptied before storage opens its file.
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        settings.contentDir = ORVANE_SERVER_CONTENT_DIR;
        settings.requestKey = gameserver::defaultRequestKey();
        settings.databasePath = (directory / "game.db").string();
        content = gameserver::Content::load(settings.contentDir);
        storage = std::make_unique<gameserver::SqliteStorage>(settings.databasePath);
        // The sink drops each line, which keeps output out of the measured time.
        log = std::make_unique<gameserver::RequestLog>([](const std::string&) {});
        dispatcher = std::make_unique<gameserver::Dispatcher>(
            *storage, content, settings, [] { return kNow; }, *log);
        // The asking player logs in as the game does; the others are made
        // in batches with coins spread so that every place differs.
        Json::Value login(Json::objectValue);
        login["DeviceMacID"] = "bench-asker";
        login["PhoneTypeName"] = "android";
        // call() needs the dispatcher and the request key, so the login can only come after both
        // are set. No token exists yet, hence the empty one.
        token = userToken(call(0, "", Json::FastWriter().write(login)));
        std::int64_t askerId = 0;
        storage->transact([&](gameserver::StorageSession& session) {
            askerId = session.playerByDevice("bench-asker")->id;
            return false;
        });
        // Each batch shares one transact call, so 10,000 players take ten calls instead of one
        // each.
        for (int batch = 0; batch < kPlayers / 1000; ++batch) {
            storage->transact([&](gameserver::StorageSession& session) {
                for (int i = 0; i < 1000; ++i) {
                    const int n = batch * 1000 + i;
                    gameserver::PlayerRecord player = gameserver::PlayerFactory::create(
                        session, *content, "bench-" + std::to_string(n), "玩家" + std::to_string(n),
                        kNow);
                    // 7919 and 100000 share no factor, so different n below 100000 give different
                    // coins: n = 13 gives 102947 % 100000 = 2947. The largest product, about 79
                    // million, fits an int.
                    player.coins = (n * 7919) % 100000;
                    session.savePlayer(player);
                    if (n < kFriends)
                        session.addFriends(askerId, player.id, kNow);
                }
                return true;
            });
        }
        body = gameserver::encipherBody(
            envelope(410, token, "{\"TopAllUserCount\":\"200\",\"TopFriendCount\":\"200\"}"),
            settings.requestKey);
    }
    // The dispatcher was built on a reference to the storage, so it goes first; the storage goes
    // before its directory is deleted. The error code overload reports a failed delete without
    // throwing from the destructor.
    ~RankingServer() {
        dispatcher.reset();
        storage.reset();
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
    std::string call(int command, const std::string& token, const std::string& content) {
        return dispatcher
            ->handle(
                gameserver::encipherBody(envelope(command, token, content), settings.requestKey))
            .body;
    }
    // A reply object without these members yields an empty string.
    static std::string userToken(const std::string& reply) {
        Json::Value value;
        Json::Reader().parse(reply, value);
        return value["userBaseInfo"]["UserToken"].asString();
    }

    std::filesystem::path directory;
    gameserver::ServerSettings settings;
    std::shared_ptr<const gameserver::Content> content;
    std::unique_ptr<gameserver::SqliteStorage> storage;
    std::unique_ptr<gameserver::RequestLog> log;
    std::unique_ptr<gameserver::Dispatcher> dispatcher;
    std::string token;
    std::string body;
};

void BM_RankingPageOf10000Players(benchmark::State& state) {
    // Built before the loop and so not timed, but built again each time the library calls this
    // function to settle the iteration count.
    RankingServer server;
    std::size_t entries = 0;
    for (auto _ : state) {
        gameserver::Dispatcher::Answer answer = server.dispatcher->handle(server.body);
        // The reply's size is reported beside the time, so a change in what is sent back can be
        // told from a change in speed.
        entries = answer.body.size();
        benchmark::DoNotOptimize(answer);
    }
    state.counters["reply_bytes"] = static_cast<double>(entries);
}
BENCHMARK(BM_RankingPageOf10000Players)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
