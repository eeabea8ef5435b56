// Login, card data and results through the dispatcher: the replies as the
// game reads them, and what the server keeps between requests.

#include "ServerTestSupport.h"
#include "game/MapView.h"

using orv::Array;
using orv::Dictionary;

namespace {

// Exercises the server as the game does: a login (command 0) yields a token, card data (100) opens
// a game under that token, and a result (200) built from that very card closes it. Extra props are
// bought (110) between the two. The fixture's helpers bring a player past the tutorial and play
// one whole game, so most tests start on level 1 with the starting balance. What the server kept
// is read from the user data of a reply, from a fresh login, or straight from storage. A new login
// replaces the device's token, so later calls must use the latest one.
class GameFlowTest : public ServerTest {
protected:
    // A player past the tutorial, standing on level 1.
    std::string veteran(const std::string& device) {
        std::string token = login(device);
        // The order matters: only the tutorial game the player stands on is dealt, and -4 leads to
        // -3. Each game is its own treasure number here.
        for (int level : {-4, -3}) {
            Dictionary* card = server.call(100, token, cardRequest(level, level));
            EXPECT_TRUE(card->boolForKey("Result"));
            // Ends the game as lost and with no coins, so the balance is still the starting one
            // that later tests count from.
            server.call(200, token,
                        resultContent(card, {{"FailureReason", "1"}, {"TotalSilver", "0"}}));
        }
        return token;
    }

    // `result` replaces single fields of the default result, which is a win; an empty map
    // therefore plays a won game. The reply returned is that of the result, not of the card.
    Dictionary* play(const std::string& token, int level, int treasure,
                     const std::map<std::string, std::string>& result = {}) {
        Dictionary* card = server.call(100, token, cardRequest(level, treasure));
        EXPECT_TRUE(card->boolForKey("Result")) << card->stringForKey("Message");
        return server.call(200, token, resultContent(card, result));
    }
};

TEST_F(GameFlowTest, FirstLoginCreatesANewPlayerWithEverythingTheGameReads) {
    Dictionary* reply = nullptr;
    std::string token = login("AA:BB:CC:00:00:01", &reply);
    EXPECT_TRUE(reply->boolForKey("Result"));
    EXPECT_EQ(reply->intForKey("RequestCmd"), 0);
    // Written in hex, 32 characters of 4 bits each make 128 bits.
    EXPECT_GE(token.size(), 32u) << "a token of at least 128 bits";

    Dictionary* user = userOf(reply);
    EXPECT_EQ(user->intForKey("CurTaskLevel"), -4) << "a new player starts with the tutorial";
    EXPECT_TRUE(user->boolForKey("BNewUser"));
    // Compared with the loaded content rather than with fixed numbers, so a change of the starting
    // balance does not break the test.
    EXPECT_EQ(user->intForKey("UserCoin"), server.content().rules().newCoins);
    EXPECT_EQ(user->intForKey("UserEnergy"), server.content().rules().newEnergy);
    EXPECT_EQ(user->stringForKey("ServerUrl"), server.settings().endpointUrl());
    EXPECT_EQ(user->arrayForKey("userPropsItem")->count(), 5u);
    EXPECT_EQ(user->arrayForKey("userSkillsItem")->count(), 3u);
    EXPECT_EQ(user->arrayForKey("userAdditionalPropsItem")->count(), 4u);

    Array* map = reply->arrayForKey("MapArray");
    // Stops here on a missing map, since the lines below reach into it without further checks.
    ASSERT_NE(map, nullptr);
    EXPECT_GE(map->count(), 3u);
    // Chapters and levels are listed in order, so index 0 is chapter 1 and, inside it, level 1.
    // For a new player only that level is open.
    auto* chapter1 = static_cast<Dictionary*>(map->objectAtIndex(0));
    EXPECT_TRUE(chapter1->boolForKey("IsUnlock"));
    auto* level1 = static_cast<Dictionary*>(chapter1->arrayForKey("LevelArray")->objectAtIndex(0));
    EXPECT_TRUE(level1->boolForKey("LevelUnLock"));
    auto* level2 = static_cast<Dictionary*>(chapter1->arrayForKey("LevelArray")->objectAtIndex(1));
    EXPECT_FALSE(level2->boolForKey("LevelUnLock"));

    // The name occurs twice: the reply holds a dictionary under it, and that dictionary holds the
    // array under the same name. The phone cards are nested in the same way.
    Dictionary* goods = reply->dictionaryForKey("systemGoods");
    ASSERT_NE(goods, nullptr);
    EXPECT_GT(goods->arrayForKey("systemGoods")->count(), 20u);
    EXPECT_TRUE(reply->dictionaryForKey("logins")->boolForKey("IsFirstLoginToday"));
    EXPECT_EQ(reply->dictionaryForKey("logins")->arrayForKey("signs")->count(), 7u);
    EXPECT_EQ(reply->dictionaryForKey("phoneCards")->arrayForKey("phoneCards")->count(), 3u);
}

TEST_F(GameFlowTest, ReturningDeviceGetsItsPlayerBackAndTheOldTokenStopsWorking) {
    std::string first = veteran("device-returning-1");
    Dictionary* again = nullptr;
    std::string second = login("device-returning-1", &again);
    EXPECT_NE(first, second);
    // A device taken for a new one would stand on -4 again.
    EXPECT_EQ(userOf(again)->intForKey("CurTaskLevel"), 1) << "the same player, past the tutorial";

    // Both tokens send the same ranking request, so the token alone decides between refusal and
    // answer.
    EXPECT_FALSE(
        server.call(410, first, inner({{"TopAllUserCount", "5"}, {"TopFriendCount", "5"}}))
            ->boolForKey("Result"));
    EXPECT_TRUE(
        server.call(410, second, inner({{"TopAllUserCount", "5"}, {"TopFriendCount", "5"}}))
            ->boolForKey("Result"));
    for (const std::string& line : server.logLines()) {
        EXPECT_EQ(line.find(first), std::string::npos) << "a token in the log: " << line;
        EXPECT_EQ(line.find(second), std::string::npos) << "a token in the log: " << line;
        EXPECT_EQ(line.find("social-access-token-secret"), std::string::npos) << line;
    }
}

TEST_F(GameFlowTest, TheTwoTutorialGamesLeadToLevelOneOnTheMap) {
    std::string token = login("device-tutorial");
    Dictionary* card = server.call(100, token, cardRequest(-4, -4));
    ASSERT_TRUE(card->boolForKey("Result"));
    EXPECT_FALSE(server.call(100, token, cardRequest(-3, -3))->boolForKey("Result"))
        << "only the tutorial game the player stands on";
    // The card is asked for again after the refusal, and the result below is built from this newer
    // one.
    card = server.call(100, token, cardRequest(-4, -4));
    Dictionary* user = userOf(server.call(200, token, resultContent(card)));
    EXPECT_EQ(user->intForKey("CurTaskLevel"), -3);
    // One tutorial game is not enough; the player counts as new until the second is done.
    EXPECT_TRUE(user->boolForKey("BNewUser"));

    card = server.call(100, token, cardRequest(-3, -3));
    EXPECT_EQ(card->dictionaryForKey("playerTasks")->intForKey("PlayTime"), 60);
    // The second tutorial game is reported as lost and still leads on to level 1.
    user = userOf(server.call(200, token, resultContent(card, {{"FailureReason", "1"}})));
    EXPECT_EQ(user->intForKey("CurTaskLevel"), 1);
    EXPECT_FALSE(user->boolForKey("BNewUser"));
    EXPECT_EQ(user->intForKey("NewUnLockLevelTag"), 1) << "the map walks to level 1";
}

TEST_F(GameFlowTest, CardDataCarriesTheLevelAndRefusesLockedLevelsAndUnknownTreasures) {
    std::string token = veteran("device-card");
    const gameserver::LevelDef& level = *server.content().level(1);
    // The treasure's tag is taken from the content, so the request stays valid when the level's
    // treasures are renumbered.
    Dictionary* card = server.call(100, token, cardRequest(1, level.treasures[0].tag));
    ASSERT_TRUE(card->boolForKey("Result"));
    EXPECT_EQ(card->intForKey("RequestCmd"), 100);
    Dictionary* tasks = card->dictionaryForKey("playerTasks");
    EXPECT_EQ(tasks->intForKey("PlayTime"), level.playTime);
    EXPECT_EQ(tasks->intForKey("Silvers"), level.rewardCoins);
    EXPECT_GT(tasks->stringForKey("TransactionID").size(), 15u);
    Dictionary* items = tasks->dictionaryForKey("levelItems");
    EXPECT_EQ(items->arrayForKey("BundleObject")->count(), 7u);
    EXPECT_EQ(items->dictionaryForKey("EnvironmentObject")->intForKey("EnvironmentType"),
              level.environmentType);
    EXPECT_NE(tasks->dictionaryForKey("userTaskWinBonus"), nullptr);
    EXPECT_FALSE(card->boolForKey("levelMonsterAppear"));

    // A level with a monster sends it; locked levels and foreign treasures are refused.
    EXPECT_FALSE(server.call(100, token, cardRequest(2, 1))->boolForKey("Result"));
    // Level 1 is open to this player, so it is the treasure that gets this request refused. In the
    // next one the level itself does not exist.
    EXPECT_FALSE(server.call(100, token, cardRequest(1, 999))->boolForKey("Result"));
    EXPECT_FALSE(server.call(100, token, cardRequest(9999, 1))->boolForKey("Result"));
}

TEST_F(GameFlowTest, AWonResultUnlocksTheNextLevelAndIsAcceptedOnlyOnce) {
    std::string token = veteran("device-result");
    const gameserver::LevelDef& level = *server.content().level(1);
    int tag = level.treasures[0].tag;
    Dictionary* card = server.call(100, token, cardRequest(1, tag));
    // Kept as a string, so that the retry further down sends exactly the same body.
    std::string result = resultContent(
        card, {{"TotalSilver", "250"}, {"Star0", "1"}, {"Star1", "1"}, {"Star2", "1"}});
    Dictionary* user = userOf(server.call(200, token, result));
    EXPECT_EQ(user->intForKey("MaxTaskLevel"), 2);
    EXPECT_EQ(user->intForKey("NewUnLockLevelTag"), 2);
    EXPECT_EQ(user->intForKey("WinStreak"), 1);
    // The coins the game reports and the level's own reward are added up: with a reward of 100,
    // the player would gain 350.
    EXPECT_EQ(user->intForKey("UserCoin"),
              server.content().rules().newCoins + 250 + level.rewardCoins);
    EXPECT_EQ(user->intForKey("UserDiamond"),
              server.content().rules().newDiamonds + level.rewardDiamonds)
        << "all three stars for the first time pay the level's diamonds";

    // A different result for the same game is refused; the identical one
    // (a retry) is answered alike, and neither is counted again.
    Dictionary* other = server.call(200, token, resultContent(card, {{"TotalSilver", "251"}}));
    EXPECT_FALSE(other->boolForKey("Result"));
    EXPECT_EQ(other->intForKey("RequestCmd"), 200);
    // The retry is answered with the same balance; had it been counted again, 250 coins and the
    // reward would have been added.
    EXPECT_EQ(userOf(server.call(200, token, result))->intForKey("UserCoin"),
              user->intForKey("UserCoin"));

    // The map of the next login shows the treasure collected with its stars.
    Dictionary* reply = nullptr;
    // Logs in once more only for the fresh map. This ends `token`, which is not used again.
    login("device-result", &reply);
    EXPECT_EQ(userOf(reply)->intForKey("UserCoin"), user->intForKey("UserCoin"));
    auto* chapter = static_cast<Dictionary*>(reply->arrayForKey("MapArray")->objectAtIndex(0));
    auto* first = static_cast<Dictionary*>(chapter->arrayForKey("LevelArray")->objectAtIndex(0));
    auto* second = static_cast<Dictionary*>(chapter->arrayForKey("LevelArray")->objectAtIndex(1));
    auto* treasure =
        static_cast<Dictionary*>(first->arrayForKey("LevelTreasureArray")->objectAtIndex(0));
    EXPECT_TRUE(treasure->boolForKey("HaveCollect"));
    // The three star flags joined in order, Star0 first.
    EXPECT_EQ(treasure->stringForKey("TreasureStars"), "1-1-1");
    EXPECT_TRUE(second->boolForKey("LevelUnLock"));
}

TEST_F(GameFlowTest, ResultsThatDoNotMatchTheirGameAreRefusedAndChangeNothing) {
    std::string token = veteran("device-bad-result");
    std::string other = veteran("device-bad-result-other");
    Dictionary* card = server.call(100, token, cardRequest(1, 1));
    // The login serves to read the balance, but it also ends the token that the card above was
    // asked for with.
    int coins =
        userOf(server.call(0, "", loginContent("device-bad-result")))->intForKey("UserCoin");
    // This is one more login, so its token is the one that holds from here on, and the card is
    // requested anew under it.
    token =
        userOf(server.call(0, "", loginContent("device-bad-result")))->stringForKey("UserToken");
    card = server.call(100, token, cardRequest(1, 1));
    // Each case changes one thing in an otherwise valid result. The made-up transaction carries
    // the check text that belongs to it, so it is not the check value that gets it refused.
    struct Case {
        const char* what;
        std::map<std::string, std::string> changes;
    } cases[] = {
        {"wrong check value", {{"TransactionID1", "12345"}}},
        {"wrong task id", {{"TaskID", "999999"}}},
        {"a made-up transaction",
         {{"TransactionID", "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"},
          {"TransactionID1", checkText("FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF")}}},
        {"score not a number", {{"TotalScore", "lots"}}},
        {"negative coins", {{"TotalSilver", "-50"}}},
        {"end type out of range", {{"FailureReason", "9"}}},
    };
    for (const Case& c : cases) {
        Dictionary* reply = server.call(200, token, resultContent(card, c.changes));
        EXPECT_FALSE(reply->boolForKey("Result")) << c.what;
    }
    // Another player cannot post this player's game.
    EXPECT_FALSE(server.call(200, other, resultContent(card))->boolForKey("Result"));
    // The genuine result still goes through once: nothing above used it up.
    Dictionary* user =
        userOf(server.call(200, token, resultContent(card, {{"TotalSilver", "10"}})));
    // The sum holds only if none of the refused results moved the balance or closed the game.
    EXPECT_EQ(user->intForKey("UserCoin"), coins + 10 + server.content().level(1)->rewardCoins);
}

TEST_F(GameFlowTest, ALostGameCostsEnergyWhichRefillsOverTime) {
    std::string token = veteran("device-energy");
    const gameserver::ContentRules& rules = server.content().rules();
    // The game is lost and reports that it cost energy; the player had full energy before it.
    Dictionary* user = userOf(play(token, 1, 1, {{"FailureReason", "1"}, {"IsCostHP", "1"}}));
    EXPECT_EQ(user->intForKey("UserEnergy"), rules.maxEnergy - 1);
    EXPECT_EQ(user->intForKey("UserAddEnergyTimer"), rules.refillSeconds);
    EXPECT_EQ(user->intForKey("WinStreak"), 0);
    EXPECT_EQ(user->intForKey("MaxTaskLevel"), 1) << "a lost game opens nothing";

    // Moves the server's clock instead of waiting. If a refill took 600 seconds, this would be 590
    // of them: the energy is still one short and the timer shows the 10 that remain.
    server.advance(rules.refillSeconds - 10);
    user = userOf(server.call(0, "", loginContent("device-energy")));
    EXPECT_EQ(user->intForKey("UserEnergy"), rules.maxEnergy - 1);
    EXPECT_EQ(user->intForKey("UserAddEnergyTimer"), 10);
    server.advance(10);
    user = userOf(server.call(0, "", loginContent("device-energy")));
    EXPECT_EQ(user->intForKey("UserEnergy"), rules.maxEnergy);
    // With the energy full there is no next refill to count down to.
    EXPECT_EQ(user->intForKey("UserAddEnergyTimer"), 0);
}

TEST_F(GameFlowTest, PropsAndExtraPropsUsedInAGameArePaidFromTheBalance) {
    std::string token = veteran("device-props");
    // UsedProps is a set of bits, one for each prop number. The 9 sent below is 8 + 1, bits 3 and
    // 0, so props 0 and 3 are to be paid.
    int timeProp = server.content().propItem(0)->useCoins;
    int cardsProp = server.content().propItem(3)->useCoins;
    int extra = server.content().additionalProp(2)->needDiamonds;
    // Lost and without coins, so nothing earned hides what the props cost.
    Dictionary* user = userOf(play(token, 1, 1,
                                   {{"UsedProps", "9"},
                                    {"UseExtraProps", "2"},
                                    {"TotalSilver", "0"},
                                    {"FailureReason", "1"}}));
    EXPECT_EQ(user->intForKey("UserCoin"),
              server.content().rules().newCoins - timeProp - cardsProp);
    EXPECT_EQ(user->intForKey("UserDiamond"), server.content().rules().newDiamonds - extra);
    // The bits are kept as they were sent, not as a count of props.
    EXPECT_EQ(user->intForKey("LastUseProps"), 9);
}

// An extra prop bought while its game runs, as the extra-props offer buys it.
std::string extraPropPurchase(int tag, const std::string& transaction) {
    orv::Dictionary* dict = orv::Dictionary::create();
    orv::Array* list = orv::Array::create();
    orv::Dictionary* item = orv::Dictionary::create();
    item->setString(std::to_string(tag), "AdditionalPropsTag");
    item->setString("1", "BuyCount");
    list->addObject(item);
    dict->setObject(list, "BuyGoodsItems");
    dict->setString(transaction, "NewTransaction");
    // The purchase carries the check text of its own transaction, as a result does with
    // TransactionID1.
    dict->setString(checkText(transaction), "NewTransaction1");
    return ZJson::dictionaryConvertToJsonStr(dict);
}

TEST_F(GameFlowTest, AnExtraPropBoughtDuringItsGameIsPaidOnceAndNotAgainWithTheResult) {
    std::string token = veteran("device-extra");
    const int start = server.content().rules().newDiamonds;
    const int price = server.content().additionalProp(3)->needDiamonds;
    // Guards the test's own assumption: if the content made this prop dearer than the starting
    // diamonds, the purchase would be refused for a reason not meant here.
    ASSERT_GE(start, price) << "the new player's diamonds must buy the dearer time offer";
    EXPECT_FALSE(
        server.call(110, token, extraPropPurchase(3, std::string(32, '1')))->boolForKey("Result"))
        << "no game is open";

    Dictionary* card = server.call(100, token, cardRequest(1, 1));
    ASSERT_TRUE(card->boolForKey("Result"));
    // The body is kept, so that sending it again repeats the same transaction. The other purchases
    // here use different ones and cannot pass for a repeat.
    const std::string purchase = extraPropPurchase(3, std::string(32, 'a'));
    Dictionary* first = server.call(110, token, purchase);
    ASSERT_TRUE(first->boolForKey("Result")) << first->stringForKey("Message");
    EXPECT_EQ(userOf(first)->intForKey("UserDiamond"), start - price);
    // The same purchase sent again (its answer was lost): the same answer,
    // nothing charged twice.
    EXPECT_EQ(userOf(server.call(110, token, purchase))->intForKey("UserDiamond"), start - price);
    // A second extra prop for the same game is refused and changes nothing.
    Dictionary* again = server.call(110, token, extraPropPurchase(2, std::string(32, 'b')));
    EXPECT_FALSE(again->boolForKey("Result"));

    // The result names prop 3, which is already paid. A second charge would leave the start less
    // twice the price.
    Dictionary* user = userOf(server.call(
        200, token, resultContent(card, {{"UseExtraProps", "3"}, {"FailureReason", "1"}})));
    EXPECT_EQ(user->intForKey("UserDiamond"), start - price) << "the result charges it again";
}

TEST_F(GameFlowTest, AnExtraPropTheGameNeverGotIsGivenBackAndOneNotAffordableIsRefused) {
    std::string token = veteran("device-extra-back");
    const int start = server.content().rules().newDiamonds;
    Dictionary* card = server.call(100, token, cardRequest(1, 1));
    ASSERT_TRUE(card->boolForKey("Result"));
    ASSERT_TRUE(
        server.call(110, token, extraPropPurchase(2, std::string(32, 'c')))->boolForKey("Result"));
    // The purchase's answer was lost and the player closed the offer: the
    // game reports no extra prop.
    Dictionary* user = userOf(server.call(
        200, token, resultContent(card, {{"UseExtraProps", "-1"}, {"FailureReason", "1"}})));
    // The price was taken at the purchase and comes back with the result: start - price + price.
    EXPECT_EQ(user->intForKey("UserDiamond"), start);

    // Sets the balance directly in storage; returning true keeps the change.
    server.storage().transact([](gameserver::StorageSession& session) {
        auto player = session.playerByDevice("device-extra-back");
        player->diamonds = 1;
        session.savePlayer(*player);
        return true;
    });
    // The result above closed the earlier game, and a purchase needs an open one, so that only the
    // diamonds are lacking.
    card = server.call(100, token, cardRequest(1, 1));
    Dictionary* refused = server.call(110, token, extraPropPurchase(2, std::string(32, 'd')));
    EXPECT_FALSE(refused->boolForKey("Result"));
    EXPECT_EQ(refused->stringForKey("Message"), std::string("not enough diamonds"));
    // A fresh login shows that the refusal left the single diamond alone.
    user = userOf(server.call(0, "", loginContent("device-extra-back")));
    EXPECT_EQ(user->intForKey("UserDiamond"), 1);
}

TEST_F(GameFlowTest, WinningTheLastLevelOfAChapterOpensTheNextChapter) {
    std::string token = veteran("device-chapter");
    const gameserver::ChapterDef& first = server.content().chapters()[0];
    Dictionary* user = nullptr;
    // The levels have to be won in turn, because each win opens the next. The first chapter must
    // have at least one level, or `user` would still be null after the loop.
    for (int level = 1; level <= first.lastLevel; ++level) {
        user = userOf(play(token, level, server.content().level(level)->treasures[0].tag));
    }
    EXPECT_EQ(user->intForKey("MaxTaskLevel"), first.lastLevel + 1);
    EXPECT_EQ(user->intForKey("NewUnLockChapterTag"), 2);
    EXPECT_EQ(user->intForKey("MaxTaskChapter"), 2);
    EXPECT_EQ(user->intForKey("CurTaskChapter"), 2);
    // The lost tutorial game leaves no streak, and each level is won once. With ten levels in the
    // chapter, the streak would be 10 and the highest level 11.
    EXPECT_EQ(user->intForKey("WinStreak"), first.lastLevel);
}

// The new level and chapter are named only by the result that opened them:
// the next login names none, while its map shows the chapter open. The
// map's stories and the chapter overview's unlock burst follow these names,
// so after a relaunch neither is shown again.
TEST_F(GameFlowTest, ANewChapterIsNamedByItsResultAndNotAgainAtTheNextLogin) {
    std::string token = veteran("device-chapter-once");
    const gameserver::ChapterDef& first = server.content().chapters()[0];
    for (int level = 1; level <= first.lastLevel; ++level)
        play(token, level, server.content().level(level)->treasures[0].tag);
    Dictionary* reply = nullptr;
    login("device-chapter-once", &reply);
    Dictionary* user = userOf(reply);
    // Any value below 1 means that nothing was newly opened.
    EXPECT_LT(user->intForKey("NewUnLockChapterTag"), 1);
    EXPECT_LT(user->intForKey("NewUnLockLevelTag"), 1);
    // The player's place is kept across the login, unlike the two announcements above.
    EXPECT_EQ(user->intForKey("CurTaskChapter"), 2);
    Array* map = reply->arrayForKey("MapArray");
    ASSERT_NE(map, nullptr);
    ASSERT_GE(map->count(), 2u);
    EXPECT_TRUE(static_cast<Dictionary*>(map->objectAtIndex(1))->boolForKey("IsUnlock"));
}

TEST_F(GameFlowTest, StarsOnceWonStayWonAndOnlyVictoriesCollect) {
    std::string token = veteran("device-stars");
    // Two wins of treasure 1 bring stars 1-0-1 and then 0-1-0, which together make 1-1-1. The
    // third game goes for treasure 2 and is lost, though it reports a star.
    play(token, 1, 1, {{"Star0", "1"}, {"Star1", "0"}, {"Star2", "1"}});
    play(token, 1, 1, {{"Star0", "0"}, {"Star1", "1"}, {"Star2", "0"}});
    play(token, 1, 2, {{"FailureReason", "2"}, {"Star0", "1"}});
    std::optional<gameserver::TreasureProgress> won;
    std::optional<gameserver::TreasureProgress> lost;
    server.storage().transact([&](gameserver::StorageSession& session) {
        auto player = session.playerByDevice("device-stars");
        won = session.treasure(player->id, 1, 1);
        lost = session.treasure(player->id, 1, 2);
        // Returning false means there is no change to keep; the transaction is used only to read.
        return false;
    });
    // Both records must exist before they are dereferenced: a lost game leaves one too.
    ASSERT_TRUE(won && lost);
    EXPECT_EQ(gameserver::MapView::starsText(won->stars), "1-1-1");
    EXPECT_TRUE(won->collected);
    EXPECT_FALSE(lost->collected);
    EXPECT_EQ(lost->stars, 0);
    // No score is given in this test, so this one comes from the default result. A lost game keeps
    // its best score but neither stars nor the treasure.
    EXPECT_EQ(lost->bestScore, 5000);
}

}  // namespace
