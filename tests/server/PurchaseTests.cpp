// Purchases and the genie's energy skill: prices from the catalogue, balances
// checked on the server, real-money receipts credited once.

#include "ServerTestSupport.h"

using orv::Dictionary;

namespace {

class PurchaseTest : public ServerTest {
protected:
    // Sets the balances directly in storage, so a test starts from known amounts. The device must
    // have logged in before, because its player record is used without a check.
    void setWallet(const std::string& device, std::int64_t coins, std::int64_t diamonds) {
        server.storage().transact([&](gameserver::StorageSession& session) {
            auto player = session.playerByDevice(device);
            player->coins = coins;
            player->diamonds = diamonds;
            session.savePlayer(*player);
            return true;
        });
    }
    orv::Dictionary* propOf(Dictionary* user, int kind) {
        return static_cast<Dictionary*>(user->arrayForKey("userPropsItem")->objectAtIndex(kind));
    }
    // Skill tags count from 1 while the list counts from 0; propOf() takes the list position
    // itself.
    orv::Dictionary* skillOf(Dictionary* user, int tag) {
        return static_cast<Dictionary*>(
            user->arrayForKey("userSkillsItem")->objectAtIndex(tag - 1));
    }
};

// A prop starts at level 1, and the tables are indexed from 0. Three steps of the time prop
// therefore cost levelCoins[1], [2] and [3] and end at level 4, whose effect is param1[3].
TEST_F(PurchaseTest, UpgradesRiseLevelByLevelAtTheCataloguePrice) {
    std::string token = login("buyer-upgrades");
    setWallet("buyer-upgrades", 100000, 1000);
    const gameserver::GoodsDef& time = *server.content().propItem(0);  // paid with coins
    const gameserver::GoodsDef& bomb = *server.content().propItem(1);  // paid with diamonds
    // Three levels of the time prop and one of the grenade in one report.
    Dictionary* reply = server.call(110, token, purchaseContent({{time.tag, 3}, {bomb.tag, 1}}));
    ASSERT_TRUE(reply->boolForKey("Result")) << reply->stringForKey("Message");
    Dictionary* user = userOf(reply);
    EXPECT_EQ(propOf(user, 0)->intForKey("PropsLevel"), 4);
    EXPECT_EQ(propOf(user, 0)->intForKey("PropsParam1"), time.param1[3]);
    EXPECT_EQ(propOf(user, 1)->intForKey("PropsLevel"), 2);
    EXPECT_EQ(user->intForKey("UserCoin"),
              100000 - time.levelCoins[1] - time.levelCoins[2] - time.levelCoins[3]);
    EXPECT_EQ(user->intForKey("UserDiamond"), 1000 - bomb.levelDiamonds[1]);

    // Past the highest level: refused, and the grenade in the same report is not bought.
    reply = server.call(110, token, purchaseContent({{bomb.tag, 1}, {time.tag, time.maxLevel}}));
    // The time prop already stands at level 4, so maxLevel further steps must overshoot. The
    // grenade comes first in the report and could be paid for, which makes it the one to show
    // whether a partial purchase is undone.
    EXPECT_FALSE(reply->boolForKey("Result"));
    // A new login reads the record again, so the check does not depend on what the refusal
    // carried.
    user = userOf(server.call(0, "", loginContent("buyer-upgrades")));
    EXPECT_EQ(propOf(user, 1)->intForKey("PropsLevel"), 2) << "one refusal undoes the report";
}

TEST_F(PurchaseTest, SkillsUnlockForDiamondsAndTheEnergySkillRestsForItsCooldown) {
    std::string token = login("buyer-skills");
    const gameserver::GoodsDef& skill = *server.content().skillItem(1);
    EXPECT_FALSE(server.call(510, token, "")->boolForKey("Result")) << "a locked skill";
    // A skill starts locked at level 0, so unlocking it costs entry 0 of the price table. The
    // wallet holds exactly that price and must end at zero.
    setWallet("buyer-skills", 0, skill.levelDiamonds[0]);
    Dictionary* user = userOf(server.call(110, token, purchaseContent({{skill.tag, 1}})));
    EXPECT_EQ(skillOf(user, 1)->intForKey("SkillLevel"), 1);
    EXPECT_EQ(user->intForKey("UserDiamond"), 0);

    user = userOf(server.call(510, token, ""));
    EXPECT_EQ(user->intForKey("ExtraEnergyCount"), skill.param1[0]);
    int cooldown = server.content().rules().energySkillCooldownMinutes;
    EXPECT_EQ(user->intForKey("ExtraEnergyInterval"), cooldown);
    // The clock moves in seconds: this is one minute into a cooldown given in minutes.
    server.advance(60);
    EXPECT_FALSE(server.call(510, token, "")->boolForKey("Result")) << "still cooling down";
    // Together with the minute before, this puts the clock one minute past the end of the
    // cooldown.
    server.advance(std::int64_t{cooldown} * 60);
    EXPECT_TRUE(server.call(510, token, "")->boolForKey("Result"));
}

TEST_F(PurchaseTest, EnergyPacksAddExtraEnergy) {
    std::string token = login("buyer-energy");
    const gameserver::GoodsDef& pack = *server.content().goodsByTag(202);
    // Exactly the price of one pack, so the balance must come out at zero.
    setWallet("buyer-energy", 0, pack.needDiamonds);
    Dictionary* user = userOf(server.call(110, token, purchaseContent({{pack.tag, 1}})));
    EXPECT_EQ(user->intForKey("ExtraEnergyCount"), pack.count);
    EXPECT_EQ(user->intForKey("UserDiamond"), 0);
}

// Sends the purchases from 50 threads at once. An update lost between two threads would leave
// diamonds over or coins missing, and a balance checked too early would let more than 30 through.
TEST_F(PurchaseTest, FiftyConcurrentPurchasesOnOnePlayerLeaveTheExactBalance) {
    std::string token = login("buyer-crowd");
    const gameserver::GoodsDef& pack = *server.content().goodsByTag(101);
    // Diamonds for 30 of the 50 packs; each purchase its own request id.
    constexpr int kBuyers = 50;
    constexpr int kAffordable = 30;
    setWallet("buyer-crowd", 0, pack.needDiamonds * kAffordable);
    // The bodies are built before any thread starts, so only the dispatcher's handling runs in
    // parallel.
    std::vector<std::string> bodies;
    for (int i = 0; i < kBuyers; ++i) {
        char id[40];
        // Gives 32 hex digits, ending in c0ffee00 for the first purchase and c0ffee31 for the
        // last, so that no purchase passes for a repeat of another. The buffer has room for them
        // and the closing null.
        std::snprintf(id, sizeof id, "%032x", 0xc0ffee00 + i);
        bodies.push_back(server.body(110, token, purchaseContent({{pack.tag, 1}}, "", "1", id)));
    }
    // Sized in advance: each thread writes its own element and the vector does not grow, so the
    // answers need no lock.
    std::vector<std::string> answers(kBuyers);
    std::vector<std::thread> buyers;
    for (int i = 0; i < kBuyers; ++i) {
        // The index is captured by value because the loop goes on changing it; the rest is
        // captured by reference and outlives the threads, which are joined below.
        buyers.emplace_back([&, i] {
            answers[static_cast<std::size_t>(i)] = server.dispatcher().handle(bodies[i]).body;
        });
    }
    for (std::thread& buyer : buyers)
        buyer.join();
    int bought = 0;
    for (const std::string& answer : answers)
        bought += ServerHarness::read(answer)->boolForKey("Result") ? 1 : 0;
    EXPECT_EQ(bought, kAffordable) << "the others were refused for the balance";
    Dictionary* user = userOf(server.call(0, "", loginContent("buyer-crowd")));
    EXPECT_EQ(user->intForKey("UserDiamond"), 0);
    // The wallet began without coins, so the total is exactly what the 30 accepted packs brought.
    EXPECT_EQ(user->intForKey("UserCoin"), kAffordable * pack.count);
}

TEST_F(PurchaseTest, ARealMoneyReceiptIsCreditedOnceToThePlayerWhoSentIt) {
    std::string alice = login("buyer-money-a");
    std::string bob = login("buyer-money-b");
    const gameserver::GoodsDef& pack = *server.content().goodsByTag(3);
    // The same order text serves for the first purchase, the replay and the other player's
    // attempt, so the receipt in it is the same each time.
    std::string order = purchaseContent({{pack.tag, 1}}, "{\"order\":\"A-1001\"}", "3");
    Dictionary* user = userOf(server.call(110, alice, order));
    EXPECT_EQ(user->intForKey("UserDiamond"), server.content().rules().newDiamonds + pack.count);
    EXPECT_FALSE(server.call(110, alice, order)->boolForKey("Result")) << "a replay";
    EXPECT_FALSE(server.call(110, bob, order)->boolForKey("Result")) << "someone else's receipt";
    EXPECT_FALSE(
        server.call(110, alice, purchaseContent({{pack.tag, 1}}, "", "3"))->boolForKey("Result"))
        << "no receipt";
    // The same pack with a new receipt is accepted, so it is the receipt and not the goods that
    // may be used only once.
    EXPECT_TRUE(server.call(110, alice, purchaseContent({{pack.tag, 1}}, "A-1002", "3"))
                    ->boolForKey("Result"))
        << "another payment";
    for (const std::string& line : server.logLines()) {
        // "A-100" begins both receipts, A-1001 and A-1002, so one search covers the two.
        EXPECT_EQ(line.find("A-100"), std::string::npos) << "a receipt in the log: " << line;
    }
}

TEST_F(PurchaseTest, TheCheckValueOfThePurchaseTransactionMustMatch) {
    std::string token = login("buyer-check");
    std::string content = purchaseContent({{101, 1}});
    std::string forged = content;
    std::string check = checkText("device-uuid-0123456789");
    // Only the check value changes; the goods stay as they were. If the value were not in the
    // content, replace would throw std::out_of_range instead of sending an unchanged request.
    forged.replace(forged.find(check), check.size(), "42");
    EXPECT_FALSE(server.call(110, token, forged)->boolForKey("Result"));
    // The untouched content goes through with the same token, so the refusal above came from the
    // check value.
    EXPECT_TRUE(server.call(110, token, content)->boolForKey("Result"));
}

// Builds its own server instead of using the fixture, because the payment mode has to be in the
// settings before the server is constructed.
TEST(PurchaseModeTest, RealMoneyIsRefusedWhenPaymentsAreOff) {
    // The replies are autoreleased objects. The pool is emptied by hand before the test, and again
    // after it to let go of this test's own replies.
    orv::AutoreleasePool::getInstance()->clear();
    gameserver::ServerSettings settings = ServerHarness::defaultSettings();
    settings.paymentMode = gameserver::PaymentMode::Off;
    ServerHarness server(settings);
    std::string token =
        userOf(server.call(0, "", loginContent("buyer-off")))->stringForKey("UserToken");
    EXPECT_FALSE(
        server.call(110, token, purchaseContent({{3, 1}}, "R-1", "3"))->boolForKey("Result"));
    EXPECT_TRUE(server.call(110, token, purchaseContent({{101, 1}}))->boolForKey("Result"))
        << "diamond purchases go on";
    orv::AutoreleasePool::getInstance()->clear();
}

}  // namespace
