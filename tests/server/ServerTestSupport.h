#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "NetworkManager/ZJson.h"
#include "PostgresCluster.h"
#include "config/ServerSettings.h"
#include "content/Content.h"
#include "game/Dispatcher.h"
#include "game/RequestLog.h"
#include "http/GameServer.h"
#include "orv/base/Array.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Dictionary.h"
#include "orv/base/String.h"
#include "protocol/WireCipher.h"
#include "storage/OpenStorage.h"
#include "storage/SqliteStorage.h"

// A real server on a temporary database, with a clock the test steps. Every
// request is written the way the game writes it (ZJson's styled text, the
// game's cipher) and every reply is read the way the game reads it (ZJson:
// every scalar a string object). The HTTP side is started on request, on
// 127.0.0.1 and a free port. The store is an SQLite file, or with
// ORVANE_TEST_STORE=postgres a new database on the program's PostgreSQL
// cluster (the suites' runs labelled postgres).
class ServerHarness {
public:
    static constexpr std::int64_t kStart = 1800000000;  // a Friday, 08:00 UTC

    explicit ServerHarness(gameserver::ServerSettings settings = defaultSettings())
        : directory_(makeDirectory()), settings_(std::move(settings)) {
        content_ = gameserver::Content::load(settings_.contentDir);
        const char* store = std::getenv("ORVANE_TEST_STORE");
        if (store && std::string(store) == "postgres") {
            settings_.databasePath = PostgresCluster::shared().createDatabase();
            storage_ = gameserver::openStorage(settings_);
        } else {
            settings_.databasePath = (directory_ / "game.db").string();
            storage_ = std::make_unique<gameserver::SqliteStorage>(settings_.databasePath);
        }
        log_ = std::make_unique<gameserver::RequestLog>([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(logMutex_);
            logLines_.push_back(line);
        });
        dispatcher_ = std::make_unique<gameserver::Dispatcher>(
            *storage_, content_, settings_, [this] { return now_.load(); }, *log_);
    }

    ~ServerHarness() {
        if (server_) {
            server_->stop();
            serving_.join();
        }
        dispatcher_.reset();
        storage_.reset();
        if (gameserver::isPostgresDatabase(settings_.databasePath)) {
            PostgresCluster::shared().dropDatabase(settings_.databasePath);
        }
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

    static gameserver::ServerSettings defaultSettings() {
        gameserver::ServerSettings settings;
        settings.contentDir = ORVANE_SERVER_CONTENT_DIR;
        settings.requestKey = gameserver::defaultRequestKey();
        settings.port = 0;
        settings.threads = 8;
        return settings;
    }

    void advance(std::int64_t seconds) { now_ += seconds; }
    std::int64_t now() const { return now_.load(); }
    const gameserver::Content& content() const { return *content_; }
    gameserver::Storage& storage() { return *storage_; }
    gameserver::Dispatcher& dispatcher() { return *dispatcher_; }
    const gameserver::ServerSettings& settings() const { return settings_; }
    std::vector<std::string> logLines() {
        std::lock_guard<std::mutex> lock(logMutex_);
        return logLines_;
    }

    // The enciphered body the game sends for one request.
    std::string body(int command, const std::string& token, const std::string& content) const {
        return gameserver::encipherBody(envelope(command, token, content), settings_.requestKey);
    }
    static std::string envelope(int command, const std::string& token, const std::string& content) {
        orv::Dictionary* dict = orv::Dictionary::create();
        dict->setString(std::to_string(command), "RequestCmd");
        dict->setString(token, "UserToken");
        dict->setString(content, "RequestJsonString");
        return ZJson::dictionaryConvertToJsonStr(dict);
    }

    // One request straight to the dispatcher; the reply as the game reads it.
    orv::Dictionary* call(int command, const std::string& token, const std::string& content) {
        gameserver::Dispatcher::Answer answer = dispatcher_->handle(body(command, token, content));
        lastStatus_ = answer.status;
        return read(answer.body);
    }
    int lastStatus() const { return lastStatus_; }

    static orv::Dictionary* read(const std::string& text) {
        JsonObject_Type kind = JsonObject_None;
        orv::Ref* object = ZJson::getObjectFromJsonStr(text, kind);
        EXPECT_EQ(kind, JsonObject_Dictionary) << text;
        return kind == JsonObject_Dictionary ? static_cast<orv::Dictionary*>(object)
                                             : orv::Dictionary::create();
    }

    // Lost answers: before the HTTP side starts, a filter that picks the
    // replies to drop after they are committed.
    void dropAnswers(gameserver::GameServer::AnswerFilter filter) { dropper_ = std::move(filter); }

    // The HTTP side, started once.
    int startHttp() {
        if (!server_) {
            server_ = std::make_unique<gameserver::GameServer>(*dispatcher_, settings_, *log_);
            server_->setAnswerDropper(dropper_);
            std::string error;
            EXPECT_TRUE(server_->bind(error)) << error;
            serving_ = std::thread([this] { server_->serve(); });
        }
        return server_->port();
    }
    httplib::Client client() {
        httplib::Client http("127.0.0.1", startHttp());
        http.set_connection_timeout(5);
        http.set_read_timeout(10);
        return http;
    }

private:
    static std::filesystem::path makeDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvane-server-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        const char* made = mkdtemp(buffer.data());
        if (!made) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        return made;
    }

    std::filesystem::path directory_;
    gameserver::ServerSettings settings_;
    std::atomic<std::int64_t> now_{kStart};
    std::shared_ptr<const gameserver::Content> content_;
    std::unique_ptr<gameserver::Storage> storage_;
    std::unique_ptr<gameserver::RequestLog> log_;
    std::unique_ptr<gameserver::Dispatcher> dispatcher_;
    std::unique_ptr<gameserver::GameServer> server_;
    std::thread serving_;
    gameserver::GameServer::AnswerFilter dropper_;
    std::mutex logMutex_;
    std::vector<std::string> logLines_;
    int lastStatus_ = 0;
};

// The inner JSON text of a request, written by the game's converter.
inline std::string inner(const std::map<std::string, std::string>& fields) {
    orv::Dictionary* dict = orv::Dictionary::create();
    for (const auto& [key, value] : fields) {
        dict->setString(value, key);
    }
    return ZJson::dictionaryConvertToJsonStr(dict);
}

// The game's login content for one device.
inline std::string loginContent(const std::string& device, const std::string& name = "") {
    return inner({{"ActiveAppID", "1"},
                  {"DeviceLanguage", "zh"},
                  {"DeviceMacID", device},
                  {"DeviceProcessID", "p1"},
                  {"DeviceModel", "Phone"},
                  {"DeviceSystem", "4.2"},
                  {"PhoneTypeName", "android"},
                  {"NSocialPID", "0"},
                  {"SocialCity", ""},
                  {"SocialDescription", ""},
                  {"SocialLocation", ""},
                  {"SocialProvince", ""},
                  {"UserToken", "social-access-token-secret"},
                  {"BLogin", "0"},
                  {"SocialName", name},
                  {"UserID", ""}});
}

inline std::string checkText(const std::string& text) {
    std::int64_t value = 0;
    EXPECT_TRUE(gameserver::checkValue(text, value));
    return std::to_string(value);
}

// A purchase report as the store sends it: one item per (goods tag, count).
inline std::string purchaseContent(const std::vector<std::pair<int, int>>& items,
                                   const std::string& receipt = "", const char* iapType = "1",
                                   const std::string& transaction = "device-uuid-0123456789") {
    orv::Dictionary* dict = orv::Dictionary::create();
    orv::Array* list = orv::Array::create();
    for (const auto& [tag, count] : items) {
        orv::Dictionary* item = orv::Dictionary::create();
        item->setString(std::to_string(tag), "GoodsTag");
        item->setString("2", "FeeType");
        item->setString(std::to_string(count), "BuyCount");
        item->setString(receipt, "RequestVerifyJsonString");
        item->setString(iapType, "IAPType");
        list->addObject(item);
    }
    dict->setObject(list, "BuyGoodsItems");
    dict->setString(transaction, "NewTransaction");
    dict->setString(checkText(transaction), "NewTransaction1");
    return ZJson::dictionaryConvertToJsonStr(dict);
}

// What a test reads most: the user record of a reply.
inline orv::Dictionary* userOf(orv::Dictionary* reply) {
    orv::Dictionary* user = reply->dictionaryForKey("userBaseInfo");
    EXPECT_NE(user, nullptr) << "the reply has no userBaseInfo";
    return user ? user : orv::Dictionary::create();
}

// Drains the autorelease pool around each test; owns one harness.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override { orv::AutoreleasePool::getInstance()->clear(); }
    void TearDown() override { orv::AutoreleasePool::getInstance()->clear(); }

    // Logs a device in; returns its token.
    std::string login(const std::string& device, orv::Dictionary** reply = nullptr) {
        orv::Dictionary* answer = server.call(0, "", loginContent(device));
        if (reply) {
            *reply = answer;
        }
        return userOf(answer)->stringForKey("UserToken");
    }

    ServerHarness server;
};

// The card-data request of a level and treasure.
inline std::string cardRequest(int level, int treasure) {
    return inner({{"UsedProps", "0"},
                  {"mainChapter", "1"},
                  {"subChapter", std::to_string(level)},
                  {"BonusTag", std::to_string(treasure)}});
}

// The result record of a game given by a card-data reply, as the game
// builds it; `changes` overrides entries.
inline std::string resultContent(orv::Dictionary* cardReply,
                                 const std::map<std::string, std::string>& changes = {}) {
    orv::Dictionary* tasks = cardReply->dictionaryForKey("playerTasks");
    std::string transaction = tasks ? tasks->stringForKey("TransactionID") : "";
    std::map<std::string, std::string> fields = {
        {"TransactionID", transaction},
        {"TransactionID1", transaction.size() > 15 ? checkText(transaction) : "0"},
        {"TaskID", tasks ? tasks->stringForKey("TaskID") : "0"},
        {"TaskCardsID", tasks ? tasks->stringForKey("TaskCardsID") : "0"},
        {"TotalScore", "5000"},
        {"TotalSilver", "300"},
        {"LongestRun", "12"},
        {"MaxMultiplier", "3"},
        {"BWin", "0"},
        {"StartTimeTicks", "1800000000"},
        {"EndTimeTicks", "1800000100"},
        {"UseTimeSeconds", "100"},
        {"FailureReason", "3"},
        {"UsedProps", "0"},
        {"UseExtraProps", "-1"},
        {"IsCostHP", "0"},
        {"StarID", "1"},
        {"Star0", "1"},
        {"Star1", "0"},
        {"Star2", "0"}};
    for (int i = 1; i <= 7; ++i) {
        fields["C" + std::to_string(i) + "BTag"] = "-1";
    }
    for (const auto& [key, value] : changes) {
        fields[key] = value;
    }
    return inner(fields);
}
