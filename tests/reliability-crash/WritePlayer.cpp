/*
 * Plays one game client over HTTP and keeps a ledger of what the server answered. prepare() must
 * come first: it logs in, stores the token that post() puts in each later request and takes the
 * base balances. play() then cycles through four kinds of request until told to stop or until one
 * goes unanswered, which it leaves in `pending`. LedgerCheck turns that into `retry`, and resend()
 * sends it once more and corrects the ledger by the answer. The ledger has no lock, so one thread
 * at a time may drive a player.
 */
#include "WritePlayer.h"

#include <algorithm>
#include <cctype>

#include <gtest/gtest.h>
#include <httplib.h>

#include <stdexcept>

#include "content/Content.h"
#include "protocol/JsonText.h"
#include "protocol/WireCipher.h"
#include "util/SecureRandom.h"

using gameserver::JsonText;

namespace {

const char* const kEndpoint = "/APICenter/CardAPIGeneralHandler.ashx";
constexpr int kLogin = 0;
constexpr int kCardData = 100;
constexpr int kPurchase = 110;
constexpr int kResult = 200;

// A request id as the game makes one per user action: 128 random bits.
// 32 lowercase hexadecimal characters, the form the server takes.
std::string requestId() {
    std::string id = gameserver::SecureRandom::hexToken(16);
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return id;
}

std::string checkText(const std::string& text) {
    std::int64_t value = 0;
    gameserver::checkValue(text, value);
    return std::to_string(value);
}

// A missing figure reads as 0: the lookup gives a null value, whose text is empty.
std::int64_t figure(const Json::Value& reply, const char* key) {
    return std::atoll(reply["userBaseInfo"][key].asString().c_str());
}

}  // namespace

LedgerPrices cataloguePrices() {
    std::shared_ptr<const gameserver::Content> content =
        gameserver::Content::load(ORVANE_SERVER_CONTENT_DIR);
    LedgerPrices prices;
    const gameserver::GoodsDef* money = content->goodsByTag(1);
    const gameserver::GoodsDef* coins = content->goodsByTag(101);
    // Stops here rather than reading prices through a null pointer.
    if (!money || !coins) {
        throw std::runtime_error("the catalogue lacks the diamond or coin pack");
    }
    prices.moneyPackTag = money->tag;
    prices.moneyPackDiamonds = money->count;
    prices.coinPackTag = coins->tag;
    prices.coinPackCoins = coins->count;
    prices.coinPackPrice = coins->needDiamonds;
    return prices;
}

// Keeps the client with the port it was made for, so that post() can tell when the server has come
// back on another one.
struct WritePlayer::Connection {
    int port = 0;
    std::unique_ptr<httplib::Client> http;
};

WritePlayer::WritePlayer(std::string device, const LedgerPrices& prices)
    : device_(std::move(device)), prices_(prices), connection_(std::make_shared<Connection>()) {}

// The next post() finds no client and connects afresh.
void WritePlayer::disconnect() {
    connection_->http.reset();
}

// Sends one enciphered request and sorts the answer. A reply that is no JSON object goes into
// `malformed` and any other refusal into `refusals`, so a caller that gets Refused has nothing
// left to record. `reply` is of use after an answer that parsed.
WritePlayer::Outcome WritePlayer::post(int port, int command, const std::string& content,
                                       Json::Value& reply) {
    if (!connection_->http || connection_->port != port) {
        connection_->http = std::make_unique<httplib::Client>("127.0.0.1", port);
        connection_->http->set_keep_alive(true);
        connection_->http->set_connection_timeout(5);
        connection_->http->set_read_timeout(20);
        connection_->port = port;
    }
    Json::Value envelope(Json::objectValue);
    envelope["RequestCmd"] = std::to_string(command);
    envelope["UserToken"] = token_;
    envelope["RequestJsonString"] = content;
    std::string body =
        gameserver::encipherBody(JsonText::write(envelope), gameserver::defaultRequestKey());
    auto response = connection_->http->Post(kEndpoint, body, "text/plain");
    if (!response) {
        // The state of this connection is unknown, so the next request gets a new one.
        connection_->http.reset();
        return Outcome::Unanswered;
    }
    if (!JsonText::parse(response->body, reply) || !reply.isObject()) {
        malformed.push_back(std::to_string(response->status) + " " + response->body);
        return Outcome::Refused;
    }
    // Both signs are needed: status 200 with a false "Result" still counts as a refusal.
    if (response->status == 200 && reply["Result"].asBool()) {
        return Outcome::Accepted;
    }
    refusals.push_back({command, response->status, reply["Message"].asString()});
    return Outcome::Refused;
}

std::string WritePlayer::cardDataContent(int level) const {
    Json::Value fields(Json::objectValue);
    std::string number = std::to_string(level);
    fields["UsedProps"] = "0";
    fields["mainChapter"] = "1";
    fields["subChapter"] = number;
    // Level -4 gives subChapter "-4" and BonusTag "-4"; level 1 gives "1" and "1", and a level 2
    // would give "2" and "1".
    fields["BonusTag"] = level < 1 ? number : "1";
    return JsonText::write(fields);
}

// A lost game: no energy spent and nothing unlocked, so that the loop can
// run for as long as wanted; only the reported coins change the record.
std::string WritePlayer::resultContent(const Json::Value& task) const {
    std::string transaction = task["TransactionID"].asString();
    Json::Value fields(Json::objectValue);
    fields["TransactionID"] = transaction;
    fields["TransactionID1"] = checkText(transaction);
    fields["TaskID"] = task["TaskID"].asString();
    fields["TaskCardsID"] = task["TaskCardsID"].asString();
    for (const char* key :
         {"LongestRun", "MaxMultiplier", "BWin", "UsedProps", "Star0", "Star1", "Star2", "IsCostHP",
          "StartTimeTicks", "EndTimeTicks", "UseTimeSeconds"}) {
        fields[key] = "0";
    }
    // The check in LedgerCheck multiplies the number of results by this same amount, so the two
    // must stay equal.
    fields["TotalSilver"] = std::to_string(prices_.resultCoins);
    fields["TotalScore"] = "4200";
    fields["FailureReason"] = "1";
    fields["UseExtraProps"] = "-1";
    fields["StarID"] = "1";
    for (int i = 1; i <= 7; ++i) {
        fields["C" + std::to_string(i) + "BTag"] = "-1";
    }
    // Made anew on every call, so a repeat has to send the stored content instead of building it
    // again.
    fields["RequestID"] = requestId();
    return JsonText::write(fields);
}

// One item; the purchase's "NewTransaction" is its own request id.
std::string WritePlayer::purchaseContent(int tag, const std::string& receipt) const {
    // The tag alone decides the kind: the money pack goes with a receipt, and play() passes an
    // empty one for the coin pack.
    bool money = tag == prices_.moneyPackTag;
    Json::Value item(Json::objectValue);
    item["GoodsTag"] = std::to_string(tag);
    item["FeeType"] = money ? "3" : "2";
    item["BuyCount"] = "1";
    item["RequestVerifyJsonString"] = receipt;
    item["IAPType"] = money ? "3" : "1";
    Json::Value fields(Json::objectValue);
    fields["BuyGoodsItems"].append(item);
    std::string transaction = requestId();
    fields["NewTransaction"] = transaction;
    fields["NewTransaction1"] = checkText(transaction);
    return JsonText::write(fields);
}

bool WritePlayer::prepare(int port, std::string& error) {
    Json::Value reply;
    Json::Value login(Json::objectValue);
    login["DeviceMacID"] = device_;
    if (post(port, kLogin, JsonText::write(login), reply) != Outcome::Accepted) {
        error = device_ + ": login failed";
        return false;
    }
    token_ = reply["userBaseInfo"]["UserToken"].asString();
    // Each tutorial game is two requests, and the result is built from the task in the reply just
    // before it; || keeps that order and stops at the first failure.
    for (int level : {-4, -3}) {
        if (post(port, kCardData, cardDataContent(level), reply) != Outcome::Accepted ||
            post(port, kResult, resultContent(reply["playerTasks"]), reply) != Outcome::Accepted) {
            error = device_ + ": tutorial game " + std::to_string(level) + " failed";
            return false;
        }
    }
    // Read from the last result's reply, so the tutorial's coins are part of the base and
    // `appliedResults` does not count them.
    baseCoins = figure(reply, "UserCoin");
    baseDiamonds = figure(reply, "UserDiamond");
    knownDiamonds = baseDiamonds;
    return true;
}

// Returns false just when there was nothing to send; true also covers a repeat that was refused or
// went unanswered, so the caller has to look at the recorded failures.
bool WritePlayer::resend(int port, std::atomic<long>& answered) {
    if (!retry) {
        return false;
    }
    Retry again = *retry;
    // Cleared before sending, so one settled request is repeated at most once.
    retry.reset();
    Json::Value reply;
    // The stored content goes out unchanged, with the request id of the first attempt.
    Outcome outcome = post(port, again.sent.command, again.sent.content, reply);
    if (outcome == Outcome::Unanswered) {
        ADD_FAILURE() << device_ << ": the request sent again after the restart went unanswered";
        return true;
    }
    ++answered;
    if (outcome != Outcome::Accepted) {
        // Recorded in `refusals`, which the test holds empty.
        return true;
    }
    Kind kind = again.sent.kind;
    // The counters stay as they are, because settlePlayer() has already counted this request. It
    // was the player's last one, so the balances found then are those its reply must carry.
    if (kind != Kind::CardData && again.applied) {
        // Applied before the kill: the kept reply, made then, and nothing more.
        ++repeatsKept;
        EXPECT_EQ(figure(reply, "UserCoin"), again.coins)
            << device_ << ": the repeat was not answered with the reply kept at the change";
        EXPECT_EQ(figure(reply, "UserDiamond"), again.diamonds)
            << device_ << ": the repeat was not answered with the reply kept at the change";
    } else if (kind != Kind::CardData) {
        ++repeatsApplied;
        if (kind == Kind::Result) {
            ++appliedResults;
        } else if (kind == Kind::MoneyPack) {
            // settlePlayer() filed the dropped receipt as refused; left there, the next check
            // would report this purchase as wrongly credited.
            refusedReceipts.erase(again.sent.receipt);
            acceptedReceipts.insert(again.sent.receipt);
        } else {
            ++appliedCoinPacks;
        }
    }
    // A card data request changes no diamonds here, so the earlier figure stands.
    knownDiamonds = kind == Kind::CardData ? knownDiamonds : figure(reply, "UserDiamond");
    return true;
}

// Calls `onAnswer` after each answer, accepted or refused, once the ledger is up to date. Skipped
// steps send nothing and do not count in `answered`. With every request accepted and enough
// diamonds, 8 answers are two rounds of card data, result, money pack and coin pack.
void WritePlayer::play(int port, std::atomic<long>& answered, const std::function<void()>& onAnswer,
                       const std::function<bool()>& more) {
    Json::Value task;
    for (int step = 0; more(); step = (step + 1) % 4) {
        Pending sent;
        std::string content;
        int command = kPurchase;
        if (step == 0) {
            sent.kind = Kind::CardData;
            command = kCardData;
            content = cardDataContent(1);
        } else if (step == 1) {
            // No game is open when the card data request was refused; `continue` still moves on to
            // the next step.
            if (task.isNull()) {
                continue;
            }
            sent.kind = Kind::Result;
            sent.transaction = task["TransactionID"].asString();
            command = kResult;
            content = resultContent(task);
        } else if (step == 2) {
            sent.kind = Kind::MoneyPack;
            sent.receipt = "{\"order\":\"" + requestId() + "\"}";
            // Noted before sending: if no answer comes, LedgerCheck can still match a payment row
            // to this receipt.
            sentReceipts.insert(sent.receipt);
            content = purchaseContent(prices_.moneyPackTag, sent.receipt);
        } else {
            // Buying without enough diamonds would earn a refusal that says nothing about storage.
            if (knownDiamonds < prices_.coinPackPrice) {
                continue;
            }
            sent.kind = Kind::CoinPack;
            content = purchaseContent(prices_.coinPackTag, "");
        }
        sent.command = command;
        sent.content = content;
        Json::Value reply;
        Outcome outcome = post(port, command, content, reply);
        if (outcome == Outcome::Unanswered) {
            // Stopping here leaves at most one request in doubt, so a single extra row or mark in
            // the database can be put down to it.
            pending = sent;
            return;
        }
        bool accepted = outcome == Outcome::Accepted;
        if (sent.kind == Kind::CardData) {
            task = accepted ? reply["playerTasks"] : Json::Value();
        } else if (sent.kind == Kind::Result) {
            appliedResults += accepted ? 1 : 0;
            // Dropped even after a refusal, so each game is reported once by this loop.
            task = Json::Value();
        } else if (sent.kind == Kind::MoneyPack) {
            (accepted ? acceptedReceipts : refusedReceipts).insert(sent.receipt);
        } else {
            appliedCoinPacks += accepted ? 1 : 0;
        }
        // A refusal leaves the last known figure in place, as its reply need not carry one.
        if (accepted) {
            knownDiamonds = figure(reply, "UserDiamond");
        }
        ++answered;
        onAnswer();
    }
}
