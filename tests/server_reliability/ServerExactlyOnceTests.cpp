// Record changes applied exactly once: lost answers made by a server that
// drops the reply after committing it, and a client that sends the same body
// again, as the game's retry does.

#include <atomic>

#include "server/ServerTestSupport.h"

using orv::Dictionary;

namespace {

// Exercises what a server does when a result, purchase or sign-in arrives more than once, checking
// both the reply text and the stored player. The fixture drops one committed reply and keeps its
// text, and a small HTTP sender repeats the body until an answer arrives, so the two texts can be
// compared. Other repeats go straight to the dispatcher. Coins, diamonds and sign-in counts are
// read from storage before and after, because a reply alone could not show that a repeat changed
// nothing. The drop must be armed before the request that is meant to lose its answer.
const std::string kFirstId = "0123456789abcdef0123456789abcdef";
const std::string kSecondId = "fedcba9876543210fedcba9876543210";

// The inner JSON text with "RequestID" added.
std::string withId(const std::string& content, const std::string& id) {
    // The text is parsed and written out afresh, so the result differs from the input in more than
    // the added field: spacing and key order may change too. A RequestID already present is
    // replaced.
    Json::Value object;
    Json::Reader().parse(content, object);
    object["RequestID"] = id;
    return Json::FastWriter().write(object);
}

// Googletest builds a new fixture object for each test, so every test starts with the drop unspent
// and no lost replies.
class ExactlyOnceTest : public ServerTest {
protected:
    // Every reply whose body holds `marker` is lost once committed.
    void loseAnswersHolding(const std::string& marker) {
        // The marker is captured by value because the callback outlives this call; a reference to
        // the parameter would dangle by the time an answer is produced.
        server.dropAnswers([this, marker](const gameserver::Dispatcher::Answer& answer) {
            if (!losing_ || answer.body.find(marker) == std::string::npos) {
                return false;
            }
            // The reply is saved before it is dropped, as this is the only copy the test can later
            // compare with the repeat's answer. Clearing losing_ then makes the drop happen once,
            // so the next matching reply gets through.
            lost_.push_back(answer.body);
            losing_ = false;
            return true;
        });
    }
    // Sends one body over HTTP until an answer arrives (a lost one is sent
    // again unchanged); the raw reply text.
    std::string send(const std::string& body, int* attempts = nullptr) {
        // Three tries leave room to spare: with one reply dropped, attempt 1 fails and attempt 2
        // is answered. Each try opens a new client, so a connection broken by the drop is not
        // reused.
        for (int attempt = 1; attempt <= 3; ++attempt) {
            httplib::Client http = server.client();
            auto response = http.Post(gameserver::GameServer::kEndpoint, body, "text/plain");
            if (response && response->status == 200) {
                if (attempts) {
                    *attempts = attempt;
                }
                return response->body;
            }
        }
        // This records a failure without ending the test; the caller goes on with an empty reply,
        // and attempts keeps the value it had.
        ADD_FAILURE() << "no answer after three tries";
        return {};
    }
    // Logs in and plays levels -4 and -3 with zero silver, each result built from the card data
    // just fetched for that level. The returned token belongs to a player with those two games
    // already behind them.
    std::string veteran(const std::string& device) {
        std::string token = login(device);
        for (int level : {-4, -3}) {
            Dictionary* card = server.call(100, token, cardRequest(level, level));
            server.call(200, token, resultContent(card, {{"TotalSilver", "0"}}));
        }
        return token;
    }
    gameserver::PlayerRecord record(const std::string& device) {
        // The value is carried out of the callback through this optional. A device with no player
        // gives a default record, so a mistyped name shows up as wrong numbers and not as an
        // error.
        std::optional<gameserver::PlayerRecord> found;
        server.storage().transact([&](gameserver::StorageSession& session) {
            found = session.playerByDevice(device);
            return false;
        });
        return found.value_or(gameserver::PlayerRecord{});
    }
    // The device must have logged in first, since the player found is dereferenced unchecked. The
    // callback returns true after saving, where the read-only ones return false.
    void setDiamonds(const std::string& device, std::int64_t diamonds) {
        server.storage().transact([&](gameserver::StorageSession& session) {
            auto player = session.playerByDevice(device);
            player->diamonds = diamonds;
            session.savePlayer(*player);
            return true;
        });
    }

    bool losing_ = true;
    std::vector<std::string> lost_;
};

TEST_F(ExactlyOnceTest, ALevelResultWhoseAnswerWasLostIsAnsweredAgainAndCountedOnce) {
    // Armed before the opening games, yet lost_[0] must equal the reply to the result sent below,
    // so the single drop has to be still unspent when send is reached.
    loseAnswersHolding("userBaseInfo");
    std::string token = veteran("lost-result");
    Dictionary* card = server.call(100, token, cardRequest(1, 1));
    std::int64_t coinsBefore = record("lost-result").coins;
    std::string content = resultContent(card, {{"TotalSilver", "120"}, {"TotalScore", "4000"}});

    int attempts = 0;
    std::string reply = send(server.body(200, token, content), &attempts);
    EXPECT_EQ(attempts, 2) << "the first answer was lost";
    ASSERT_EQ(lost_.size(), 1u);
    EXPECT_EQ(reply, lost_[0]) << "the repeat is answered with the same reply, byte for byte";
    // The reply's coin total is compared with the stored one: a reply that was right but applied
    // twice would leave the store ahead of it.
    Dictionary* user = userOf(ServerHarness::read(reply));
    EXPECT_EQ(record("lost-result").coins, user->intForKey("UserCoin"));
    EXPECT_GT(record("lost-result").coins, coinsBefore);

    // Once more, straight to the dispatcher: still the same reply, nothing more applied.
    EXPECT_EQ(server.dispatcher().handle(server.body(200, token, content)).body, reply);
    EXPECT_EQ(record("lost-result").coins, user->intForKey("UserCoin"));
    // The next card data follows, as for a player whose answer arrived; the
    // last result is still answered alike. Once the next game's result is
    // in, the old one is refused or, where a store keeps every result's
    // reply, answered with its own; neither applies anything.
    Dictionary* next = server.call(100, token, cardRequest(2, 2));
    EXPECT_TRUE(next->boolForKey("Result"));
    EXPECT_EQ(server.dispatcher().handle(server.body(200, token, content)).body, reply);
    EXPECT_EQ(record("lost-result").coins, user->intForKey("UserCoin"));
    ASSERT_TRUE(
        server.call(200, token, resultContent(next, {{"TotalSilver", "0"}}))->boolForKey("Result"));
    // Read again because the second game's result may itself have paid coins; from here on, only
    // the old result could move the total.
    std::int64_t coins = record("lost-result").coins;
    Dictionary* old = server.call(200, token, content);
    if (old->boolForKey("Result")) {
        EXPECT_EQ(userOf(old)->intForKey("UserCoin"), user->intForKey("UserCoin"));
    }
    EXPECT_EQ(record("lost-result").coins, coins);
}

TEST_F(ExactlyOnceTest, KeptRepliesHoldNoTokenAndRepeatsGetTheirOwnBack) {
    std::string token = veteran("kept-token");
    setDiamonds("kept-token", 1000);
    Dictionary* card = server.call(100, token, cardRequest(1, 1));
    std::string transaction = card->dictionaryForKey("playerTasks")->stringForKey("TransactionID");
    std::string result = server.body(200, token, resultContent(card, {{"TotalSilver", "50"}}));
    std::string purchase = server.body(110, token, purchaseContent({{101, 1}}, "", "1", kFirstId));
    std::string resultReply = server.dispatcher().handle(result).body;
    std::string purchaseReply = server.dispatcher().handle(purchase).body;
    // Guards the checks below: if the live reply held no token, finding none in the kept copy
    // would prove nothing.
    ASSERT_NE(resultReply.find(token), std::string::npos);

    std::int64_t player = record("kept-token").id;
    server.storage().transact([&](gameserver::StorageSession& session) {
        for (const auto& kept :
             {session.resultReply(player, transaction), session.appliedRequest(player, kFirstId)}) {
            // Checked apart from the search, because a missing entry falls back to an empty reply,
            // which would pass the token check.
            EXPECT_TRUE(kept.has_value());
            EXPECT_EQ(kept.value_or(gameserver::AppliedRequest{}).reply.find(token),
                      std::string::npos)
                << "the store keeps the token only as its digest";
        }
        return false;
    });
    // Equality with the first reply, token included, shows that the token is put back into the
    // kept text when it is sent.
    EXPECT_EQ(server.dispatcher().handle(result).body, resultReply);
    EXPECT_EQ(server.dispatcher().handle(purchase).body, purchaseReply);

    // After a new login the old token is dead; the repeat under the new one
    // carries the new one and still applies nothing.
    std::string renewed = login("kept-token");
    std::int64_t diamonds = record("kept-token").diamonds;
    Dictionary* again = ServerHarness::read(
        server.dispatcher()
            .handle(server.body(110, renewed, purchaseContent({{101, 1}}, "", "1", kFirstId)))
            .body);
    EXPECT_EQ(userOf(again)->stringForKey("UserToken"), renewed);
    EXPECT_EQ(record("kept-token").diamonds, diamonds);
}

TEST_F(ExactlyOnceTest, ADifferentResultForAnAcceptedGameIsStillRefused) {
    std::string token = veteran("second-result");
    Dictionary* card = server.call(100, token, cardRequest(1, 1));
    std::string first = resultContent(card, {{"TotalSilver", "100"}});
    ASSERT_TRUE(server.call(200, token, first)->boolForKey("Result"));
    std::int64_t coins = record("second-result").coins;
    // One amount lies above the accepted 100 and one below, the latter with a request id as well,
    // so neither a changed sum nor a fresh id gets a second result in.
    for (const std::string& other :
         {resultContent(card, {{"TotalSilver", "101"}}),
          withId(resultContent(card, {{"TotalSilver", "99"}}), kFirstId)}) {
        Dictionary* reply = server.call(200, token, other);
        EXPECT_FALSE(reply->boolForKey("Result"));
        EXPECT_EQ(reply->stringForKey("Message"),
                  std::string("the result of this game was already accepted"));
    }
    // The same result under an id of its own (sent again after a relaunch)
    // is the same result: the first answer, nothing applied.
    EXPECT_TRUE(server.call(200, token, withId(first, kFirstId))->boolForKey("Result"));
    EXPECT_EQ(record("second-result").coins, coins);
}

TEST_F(ExactlyOnceTest, APurchaseWhoseAnswerWasLostIsChargedOnce) {
    loseAnswersHolding("userBaseInfo");
    std::string token = veteran("lost-purchase");
    setDiamonds("lost-purchase", 1000);
    const gameserver::GoodsDef& pack = *server.content().goodsByTag(101);
    std::string content = purchaseContent({{pack.tag, 1}}, "", "1", kFirstId);
    std::string reply = send(server.body(110, token, content));
    ASSERT_EQ(lost_.size(), 1u);
    EXPECT_EQ(reply, lost_[0]);
    EXPECT_EQ(record("lost-purchase").diamonds, 1000 - pack.needDiamonds) << "charged once";

    // A new purchase (a new id) of the same pack is charged again.
    EXPECT_TRUE(server.call(110, token, purchaseContent({{pack.tag, 1}}, "", "1", kSecondId))
                    ->boolForKey("Result"));
    EXPECT_EQ(record("lost-purchase").diamonds, 1000 - 2 * pack.needDiamonds);
    // An older client's device id is no purchase id: each send is a purchase, as before.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(
            server.call(110, token, purchaseContent({{pack.tag, 1}}))->boolForKey("Result"));
    }
    // Four charges in all: two purchases with different ids and two without any. The lost answer's
    // repeat adds none.
    EXPECT_EQ(record("lost-purchase").diamonds, 1000 - 4 * pack.needDiamonds);
}

TEST_F(ExactlyOnceTest, AnIdReusedForAnotherRequestIsRefused) {
    std::string token = veteran("reused-id");
    setDiamonds("reused-id", 1000);
    // The id has to be used up by a successful purchase first, or the reuse cases below would have
    // nothing to clash with.
    ASSERT_TRUE(server.call(110, token, purchaseContent({{101, 1}}, "", "1", kFirstId))
                    ->boolForKey("Result"));
    std::int64_t diamonds = record("reused-id").diamonds;
    struct Case {
        const char* what;
        int command;
        std::string content;
    };
    // The first case keeps the command and changes the quantity from 1 to 2, the second keeps the
    // id but moves it to command 600, and the third has three capital letters where the ids above
    // have 32 lowercase hex digits.
    const Case cases[] = {
        {"another body", 110, purchaseContent({{101, 2}}, "", "1", kFirstId)},
        {"another command", 600, inner({{"RequestID", kFirstId}})},
        {"an ill-formed id", 600, inner({{"RequestID", "ABC"}})},
    };
    for (const Case& c : cases) {
        Dictionary* reply = server.call(c.command, token, c.content);
        EXPECT_FALSE(reply->boolForKey("Result")) << c.what;
        EXPECT_FALSE(reply->stringForKey("Message").empty()) << c.what;
    }
    EXPECT_EQ(record("reused-id").diamonds, diamonds);
    EXPECT_EQ(record("reused-id").signCount, 0) << "the refused sign-in applied nothing";
}

TEST_F(ExactlyOnceTest, ASignInWithItsIdIsRewardedOnceAndAnsweredAlike) {
    std::string token = login("signer-id");
    std::string content = inner({{"RequestID", kFirstId}});
    gameserver::Dispatcher::Answer first =
        server.dispatcher().handle(server.body(600, token, content));
    std::int64_t coins = record("signer-id").coins;
    // Moves the server's clock on by 172800 seconds, two days, so the repeat falls on a different
    // day from the sign-in it copies.
    server.advance(2 * 24 * 3600);
    gameserver::Dispatcher::Answer again =
        server.dispatcher().handle(server.body(600, token, content));
    EXPECT_EQ(again.body, first.body);
    EXPECT_EQ(record("signer-id").coins, coins) << "the repeat pays nothing, even a day later";
    EXPECT_EQ(record("signer-id").signCount, 1);
}

TEST_F(ExactlyOnceTest, CarrierPaymentsAreCreditedPerPlayerAndOrder) {
    std::string alice = login("carrier-a");
    std::string bob = login("carrier-b");
    const gameserver::GoodsDef& pack = *server.content().goodsByTag(3);
    const std::string receipt = "carrier:1";  // the same text for every order
    // These players only log in, so their balance starts at the configured amount for new players
    // and no diamonds need to be set.
    std::int64_t start = server.content().rules().newDiamonds;
    std::string aliceFirst = purchaseContent({{pack.tag, 1}}, receipt, "3", kFirstId);
    Dictionary* reply = server.call(110, alice, aliceFirst);
    ASSERT_TRUE(reply->boolForKey("Result")) << reply->stringForKey("Message");
    EXPECT_TRUE(server.call(110, alice, aliceFirst)->boolForKey("Result")) << "a repeat";
    EXPECT_TRUE(server.call(110, alice, purchaseContent({{pack.tag, 1}}, receipt, "3", kSecondId))
                    ->boolForKey("Result"))
        << "a second order";
    EXPECT_TRUE(server.call(110, bob, aliceFirst)->boolForKey("Result"))
        << "another player's order with the same id";
    // Alice sends three requests but places two orders, so she gains twice the pack's count. Bob
    // sends her exact content under his own token and gains one count, which shows that neither
    // the receipt nor the id alone identifies an order.
    EXPECT_EQ(record("carrier-a").diamonds, start + 2 * pack.count);
    EXPECT_EQ(record("carrier-b").diamonds, start + pack.count);
}

}  // namespace
