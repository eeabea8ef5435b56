#include "load/LoadPlayer.h"

#include <cctype>
#include <cstdint>

#include "protocol/JsonText.h"
#include "protocol/WireCipher.h"
#include "util/SecureRandom.h"

namespace gameserver {

namespace {

// A request id as the game makes it: 32 lowercase hexadecimal characters.
std::string requestId() {
    std::string id = SecureRandom::hexToken(16);
    for (char& c : id) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return id;
}

std::string object(std::initializer_list<std::pair<const char*, std::string>> fields) {
    Json::Value root(Json::objectValue);
    for (const auto& [key, value] : fields) {
        root[key] = value;
    }
    return JsonText::write(root);
}

std::string checkText(const std::string& text) {
    std::int64_t check = 0;
    checkValue(text, check);
    return std::to_string(check);
}

}  // namespace

LoadPlayer::LoadPlayer(std::string device, std::string key, bool requestIds)
    : device_(std::move(device)), key_(std::move(key)), requestIds_(requestIds) {}

std::string LoadPlayer::post(int command, const std::string& content) const {
    Json::Value root(Json::objectValue);
    root["RequestCmd"] = std::to_string(command);
    root["UserToken"] = token_;
    root["RequestJsonString"] = content;
    return encipherBody(JsonText::write(root), key_);
}

std::string LoadPlayer::body(Step step) {
    switch (step) {
        case Step::Login:
            return post(0, object({{"DeviceMacID", device_}}));
        case Step::TutorialCard:
        case Step::Card: {
            std::string level = std::to_string(step == Step::Card ? 1 : tutorial_);
            return post(100, object({{"UsedProps", "0"},
                                     {"mainChapter", "1"},
                                     {"subChapter", level},
                                     {"BonusTag", step == Step::Card ? "1" : level}}));
        }
        case Step::Result:
            return post(200, resultContent());
        case Step::Ranking:
            return post(410, object({{"TopAllUserCount", "20"}, {"TopFriendCount", "20"}}));
        case Step::MoneyPack:
            return post(110, purchaseContent(true));
        case Step::CoinPack:
            return post(110, purchaseContent(false));
        case Step::Resources:
            return post(1004, "0");
    }
    return std::string();
}

std::string LoadPlayer::resultContent() const {
    std::string transaction = task_["TransactionID"].asString();
    Json::Value fields(Json::objectValue);
    fields["TransactionID"] = transaction;
    fields["TransactionID1"] = checkText(transaction);
    fields["TaskID"] = task_["TaskID"].asString();
    fields["TaskCardsID"] = task_["TaskCardsID"].asString();
    for (const char* key :
         {"TotalSilver", "LongestRun", "MaxMultiplier", "BWin", "UsedProps", "Star0", "Star1",
          "Star2", "IsCostHP", "StartTimeTicks", "EndTimeTicks", "UseTimeSeconds"}) {
        fields[key] = "0";
    }
    fields["TotalScore"] = "4200";
    fields["FailureReason"] = "1";
    fields["UseExtraProps"] = "-1";
    fields["StarID"] = "1";
    for (int i = 1; i <= 7; ++i) {
        fields["C" + std::to_string(i) + "BTag"] = "-1";
    }
    if (requestIds_) {
        fields["RequestID"] = requestId();
    }
    return JsonText::write(fields);
}

// With request ids off, every purchase carries the one fixed id older
// clients send (the device id); on, a fresh one as the game sends.
std::string LoadPlayer::purchaseContent(bool money) const {
    Json::Value item(Json::objectValue);
    item["GoodsTag"] = money ? "1" : "101";
    item["FeeType"] = money ? "3" : "2";
    item["BuyCount"] = "1";
    item["RequestVerifyJsonString"] =
        money ? "{\"order\":\"" + SecureRandom::hexToken(16) + "\"}" : std::string();
    item["IAPType"] = money ? "3" : "1";
    Json::Value fields(Json::objectValue);
    fields["BuyGoodsItems"].append(item);
    std::string transaction = requestIds_ ? requestId() : device_;
    fields["NewTransaction"] = transaction;
    fields["NewTransaction1"] = checkText(transaction);
    return JsonText::write(fields);
}

bool LoadPlayer::accept(Step step, int status, const std::string& text) {
    Json::Value reply;
    if (status != 200 || !JsonText::parse(text, reply) || !reply.isObject() ||
        !reply["Result"].asBool()) {
        return false;
    }
    if (step == Step::Login) {
        token_ = reply["userBaseInfo"]["UserToken"].asString();
    } else if (step == Step::TutorialCard || step == Step::Card) {
        task_ = reply["playerTasks"];
    }
    if (step == Step::Result && tutorial_ < 1) {
        // The tutorial games go -4, -3, then the map.
        tutorial_ = tutorial_ == -4 ? -3 : 1;
    }
    return true;
}

}  // namespace gameserver
