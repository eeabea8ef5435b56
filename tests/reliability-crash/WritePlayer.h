#pragma once

// WritePlayer: one player writing to the server over HTTP as the game does
// (results and purchases, each with its own request id), and the ledger of
// what the server answered. Invariant: every request sent is either counted
// as answered (accepted or refused) or is the one `pending` request, whose
// fate only the database can tell; once the database has told it, it is the
// `retry` the player sends again, byte for byte, when the server is back.

#include <json/json.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The catalogue figures the ledger is kept in.
struct LedgerPrices {
    int moneyPackTag = 0;
    std::int64_t moneyPackDiamonds = 0;
    int coinPackTag = 0;
    std::int64_t coinPackCoins = 0;
    std::int64_t coinPackPrice = 0;
    // The coins every level result reports.
    std::int64_t resultCoins = 3;
};

// The figures of the diamond pack and the coin pack in the server's catalogue.
LedgerPrices cataloguePrices();

class WritePlayer {
public:
    enum class Kind { CardData, Result, MoneyPack, CoinPack };
    struct Pending {
        Kind kind = Kind::CardData;
        std::string transaction;  // a result's game
        std::string receipt;      // a money pack's receipt
        int command = 0;
        std::string content;  // as sent, request id included
    };
    // The request in flight when the server was killed, and what the
    // database held of it then: applied or not, and the balances after it.
    struct Retry {
        Pending sent;
        bool applied = false;
        std::int64_t coins = 0;
        std::int64_t diamonds = 0;
    };

    WritePlayer(std::string device, const LedgerPrices& prices);

    // Logs in and plays the two tutorial games; the balances after them are
    // the ledger's start. False with `error` set when any step fails.
    bool prepare(int port, std::string& error);
    // Plays card data, result, a real-money diamond pack and a coin pack in
    // turn until a request goes unanswered (the server died) or `more`
    // turns false (asked before each request); `answered` counts every answer.
    void play(int port, std::atomic<long>& answered, const std::function<void()>& onAnswer,
              const std::function<bool()>& more);

    // Sends the `retry` again as the game's retry does (the same body, the
    // same request id) and settles it: it must be accepted, answered with
    // the balances the database held if it had been applied, and counted in
    // the ledger now if it had not. False when there was nothing to send.
    bool resend(int port, std::atomic<long>& answered);

    // Closes the kept-alive connection, so that a server stopping need not
    // wait for it to fall idle.
    void disconnect();

    const std::string& device() const { return device_; }
    const LedgerPrices& prices() const { return prices_; }

    // The ledger, read and settled by LedgerCheck.
    std::int64_t baseCoins = 0;
    std::int64_t baseDiamonds = 0;
    std::int64_t knownDiamonds = 0;
    long appliedResults = 0;
    long appliedCoinPacks = 0;
    std::set<std::string> acceptedReceipts;
    std::set<std::string> refusedReceipts;
    std::set<std::string> sentReceipts;
    std::optional<Pending> pending;
    std::optional<Retry> retry;
    // Requests sent again after a restart: had been applied before the kill
    // (answered with the kept reply), or applied by the repeat.
    int repeatsKept = 0;
    int repeatsApplied = 0;
    // The refusals, in order; a refused request applied nothing.
    struct Refusal {
        int command = 0;
        int status = 0;
        std::string message;
    };
    std::vector<Refusal> refusals;
    // Replies that were not the server's JSON at all.
    std::vector<std::string> malformed;

private:
    enum class Outcome { Accepted, Refused, Unanswered };
    Outcome post(int port, int command, const std::string& content, Json::Value& reply);
    std::string cardDataContent(int level) const;
    std::string resultContent(const Json::Value& task) const;
    std::string purchaseContent(int tag, const std::string& receipt) const;

    std::string device_;
    LedgerPrices prices_;
    std::string token_;
    struct Connection;
    std::shared_ptr<Connection> connection_;
};
