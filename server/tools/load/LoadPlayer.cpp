/*
 * Builds one simulated player's enciphered requests and keeps what the replies teach it. body
 * turns a step into a command with its content, and accept checks the reply and stores the state
 * that later bodies need. The token from Login goes into each later envelope, and the task from a
 * card step goes into the next Result, so Login comes first and a card step before its Result.
 */
#include "load/LoadPlayer.h"

#include "load/RequestContents.h"
#include "protocol/JsonText.h"
#include "protocol/WireCipher.h"

namespace gameserver {

LoadPlayer::LoadPlayer(std::string device, std::string key, bool requestIds)
    : device_(std::move(device)), key_(std::move(key)), requestIds_(requestIds) {}

std::string LoadPlayer::post(int command, const std::string& content) const {
    return encipherBody(envelope(command, token_, content), key_);
}

std::string LoadPlayer::body(Step step) {
    switch (step) {
        case Step::Login:
            return post(0, jsonObject({{"DeviceMacID", device_}}));
        case Step::TutorialCard:
        case Step::Card: {
            // Level and bonus tag carry the same number: 1 for Card, or tutorial_ for
            // TutorialCard, such as -3 in the second tutorial game.
            std::string level = std::to_string(step == Step::Card ? 1 : tutorial_);
            return post(100, jsonObject({{"UsedProps", "0"},
                                         {"mainChapter", "1"},
                                         {"subChapter", level},
                                         {"BonusTag", step == Step::Card ? "1" : level}}));
        }
        case Step::Result:
            return post(200, lostGameResult(task_, false, requestIds_));
        case Step::Ranking:
            return post(410, jsonObject({{"TopAllUserCount", "20"}, {"TopFriendCount", "20"}}));
        case Step::MoneyPack:
        case Step::CoinPack:
            return post(110, packPurchase(step == Step::MoneyPack, purchaseTransaction()));
        case Step::Resources:
            return post(1004, "0");
    }
    return std::string();
}

// With request ids off, every purchase carries the one fixed id older
// clients send (the device id); on, a fresh one as the game sends.
std::string LoadPlayer::purchaseTransaction() const {
    return requestIds_ ? requestId() : device_;
}

bool LoadPlayer::accept(Step step, int status, const std::string& text) {
    Json::Value reply;
    // The object test comes before the member lookup, which JsonCpp does not allow on an array or
    // a plain value. A refused reply leaves token_, task_ and tutorial_ unchanged.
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
