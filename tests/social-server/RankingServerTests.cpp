// The coin ranking on the server: the page of all players, the player's own
// row below it, and the friends' ranking with the player among them.

#include "server/ServerTestSupport.h"

using orv::Dictionary;

namespace {

// Players get their coins through requests to the harness, and each test then reads one list out
// of the ranking reply, so the requests sent before a page is asked for decide the order it shows.
class RankingServerTest : public ServerTest {
protected:
    // `all` and `friends` go out as the two list sizes, and `list` picks the array under
    // rankUsers. A missing list comes back as an empty array, so a caller can check for 0 rows
    // without a null test.
    orv::Array* page(const std::string& token, int all, int friends, const char* list) {
        Dictionary* reply = server.call(410, token,
                                        inner({{"TopAllUserCount", std::to_string(all)},
                                               {"TopFriendCount", std::to_string(friends)}}));
        EXPECT_TRUE(reply->boolForKey("Result"));
        Dictionary* rank = reply->dictionaryForKey("rankUsers");
        orv::Array* entries = rank ? rank->arrayForKey(list) : nullptr;
        return entries ? entries : orv::Array::create();
    }
    // The index and the cast are unchecked here, so the tests assert the count before they read a
    // row.
    static Dictionary* at(orv::Array* list, std::size_t i) {
        return static_cast<Dictionary*>(list->objectAtIndex(i));
    }
};

TEST_F(RankingServerTest, APlayerBelowThePageClosesItWithTheirOwnPlace) {
    // Five players; the first four sign in, so the fifth has the fewest coins.
    std::vector<std::string> tokens;
    for (int i = 0; i < 5; ++i) {
        tokens.push_back(login("ranked-" + std::to_string(i)));
        if (i < 4) {
            server.call(600, tokens.back(), "");
        }
    }
    // Two rows are asked for and three come back: places 0 and 1, then the asking player. Places
    // count from zero, so the fifth of five players has RankNo 4.
    orv::Array* top = page(tokens[4], 2, 0, "topRankUsers");
    ASSERT_EQ(top->count(), 3u);
    EXPECT_EQ(at(top, 0)->intForKey("RankNo"), 0);
    EXPECT_EQ(at(top, 1)->intForKey("RankNo"), 1);
    EXPECT_EQ(at(top, 2)->intForKey("RankNo"), 4) << "the player's own place";
    EXPECT_EQ(at(top, 2)->stringForKey("AccountID"),
              userOf(server.call(0, "", loginContent("ranked-4")))->stringForKey("UserAccount"));

    // On the page already, the player is not repeated; no page, no own row.
    tokens[0] = login("ranked-0");
    EXPECT_EQ(page(tokens[0], 2, 0, "topRankUsers")->count(), 2u);
    EXPECT_EQ(page(tokens[0], 0, 0, "topRankUsers")->count(), 0u);
}

TEST_F(RankingServerTest, TheFriendsRankingHoldsThePlayerAndTheirFriendsByCoins) {
    std::string alice = login("friend-alice");
    // Filled by the login below with its whole reply, from which the code that alice needs is
    // read.
    Dictionary* bobLogin = nullptr;
    std::string bob = login("friend-bob", &bobLogin);
    std::string bobCode = userOf(bobLogin)->stringForKey("PromoteCode");
    std::string carol = login("friend-carol");
    // Request 600 gives bob more coins than alice, which the order checked at the end rests on.
    server.call(600, bob, "");
    // The three steps depend on each other: 303 makes alice's ask from bob's code, 301 lists it
    // for bob, and 302 accepts it by the nAskID found in that list.
    ASSERT_TRUE(server.call(303, alice, bobCode)->boolForKey("Result"));
    Dictionary* asks = server.call(301, bob, "");
    std::string askId =
        static_cast<Dictionary*>(
            asks->dictionaryForKey("askForFriends")->arrayForKey("friendsAskFor")->objectAtIndex(0))
            ->stringForKey("nAskID");
    ASSERT_TRUE(
        server.call(302, bob, inner({{"nAskID", askId}, {"nAccept", "1"}}))->boolForKey("Result"));

    orv::Array* friends = page(alice, 200, 200, "topRankUserFriends");
    ASSERT_EQ(friends->count(), 2u) << "alice and bob, not carol";
    EXPECT_EQ(at(friends, 0)->stringForKey("AccountID"),
              userOf(server.call(0, "", loginContent("friend-bob")))->stringForKey("UserAccount"))
        << "bob's sign-in put him first";
    // Alice comes second, and the zero-based place is 1. Carol has no friends, so her list below
    // holds one row, her own.
    EXPECT_EQ(at(friends, 1)->intForKey("RankNo"), 1);
    EXPECT_EQ(page(carol, 200, 200, "topRankUserFriends")->count(), 1u);
}

}  // namespace
