#pragma once

// LoadPlayer: one simulated player of the load tool, its requests and what it keeps of the replies.

#include <json/json.h>

#include <string>

namespace gameserver {

// The requests a player sends, as the game builds and enciphers them. The
// player keeps its token and its open task from the replies, so that any
// sequence of steps (after Login) is valid for the server.
class LoadPlayer {
public:
    enum class Step {
        Login,
        TutorialCard,  // card data of the next tutorial game
        Card,          // card data of level 1
        Result,        // a lost game of the open task: nothing unlocked, no energy spent
        Ranking,       // the coin rankings (20 of all players, 20 friends)
        MoneyPack,     // the real-money diamond pack, a fresh order each time
        CoinPack,      // the coin pack paid with ten diamonds
        Resources,     // the new-resources list: no token, nothing written
    };

    LoadPlayer(std::string device, std::string key, bool requestIds);

    // The enciphered body of `step`.
    std::string body(Step step);
    // Reads the reply to `step`; false when the server refused or failed it.
    bool accept(Step step, int status, const std::string& reply);

private:
    std::string post(int command, const std::string& content) const;
    std::string purchaseTransaction() const;

    std::string device_;
    std::string key_;
    bool requestIds_;
    std::string token_;
    Json::Value task_;
    int tutorial_ = -4;
};

}  // namespace gameserver
