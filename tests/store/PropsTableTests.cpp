// Props on the table: what the props taken for a game set up, the grenade
// and detonator buttons coming up with their cards and what they blast, and
// the extra-props offer made once per game when time or cards run out.

#include "GameScene/GameObject/GrenadeBlastWindow.h"
#include "GameScene/GameObject/TimeObject.h"
#include "GameScene/HudObject/GameNewAlterNode.h"
#include "UserManager/UserModel/TimeModel.h"
#include "store/PropsTestSupport.h"

namespace {

using store_test::kConsecutivePairs;
using store_test::kDetonatorFirst;
using store_test::kDetonatorSecond;
using store_test::kExtraCards;
using store_test::kGrenadeBundles;
using store_test::kTimeSeconds;

// --- the grenade's window ---------------------------------------------------------------

struct WindowCase {
    // Shown when the row fails, since the rows share one loop.
    const char* name;
    // The columns passed in as candidates, in rising order. A gap in the numbers is a bundle left
    // out, as 3 and 4 are in {0, 2, 5, 6}.
    std::vector<int> columns;
    // A column number, not a position in columns; it may be absent from columns, as in the row
    // with its own bundle emptied.
    int grenadeBundle;
    int count;
    std::vector<int> blasted;
};

// The window runs over positions in the list of columns, not over column numbers: with {0, 1, 2,
// 3, 4, 6}, grenade 4 and count 5, the answer is {1, 2, 3, 4, 6}, stepping over the missing 5.
// Near an edge it shifts inwards instead of shrinking, so grenade 6 with count 3 gives {4, 5, 6}.
// The centre is not a plain formula: with all seven columns and count 5, grenade 4 gives {1, 2, 3,
// 4, 5}, though centring on it would give {2, 3, 4, 5, 6}.
TEST(GrenadeBlastWindowTest, EachRowOfTheWindowsTheEdgesAndEmptiedBundles) {
    const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6};
    const WindowCase cases[] = {
        {"three around the middle", all, 3, 3, {2, 3, 4}},
        {"three from the first", all, 0, 3, {0, 1, 2}},
        {"three up to the last", all, 6, 3, {4, 5, 6}},
        {"fewer bundles than blasts: all", {2, 5}, 5, 3, {2, 5}},
        {"as many bundles as blasts: all", {1, 3, 6}, 3, 3, {1, 3, 6}},
        {"own bundle emptied: from the first", {0, 2, 4, 6}, 3, 3, {0, 2, 4}},
        {"gaps between the columns", {0, 2, 5, 6}, 5, 3, {2, 5, 6}},
        {"four, second column", all, 1, 4, {0, 1, 2, 3}},
        {"four, further right", all, 3, 4, {1, 2, 3, 4}},
        {"four, next to last", all, 5, 4, {3, 4, 5, 6}},
        {"five, second column", all, 1, 5, {0, 1, 2, 3, 4}},
        {"five, third column", all, 2, 5, {0, 1, 2, 3, 4}},
        {"five, fourth column", all, 3, 5, {1, 2, 3, 4, 5}},
        {"five, fifth column", all, 4, 5, {1, 2, 3, 4, 5}},
        {"five, would run past the last", all, 5, 5, {2, 3, 4, 5, 6}},
        {"five, fifth of six columns", {0, 1, 2, 3, 4, 6}, 4, 5, {1, 2, 3, 4, 6}},
        {"six, near the left", all, 2, 6, {0, 1, 2, 3, 4, 5}},
        {"six, right: still six", all, 5, 6, {1, 2, 3, 4, 5, 6}},
        {"seven: every bundle", all, 4, 7, all},
        {"no bundle left", {}, 3, 3, {}},
    };
    for (const WindowCase& c : cases)
        EXPECT_EQ(grenadeBlastColumns(c.columns, c.grenadeBundle, c.count), c.blasted) << c.name;
}

// --- set-up ----------------------------------------------------------------------------------

class PropsTest : public PropsTableFixture {
protected:
    // Seven bundles of six cards whose tops match nothing on the open 7.
    static TableLayout sixEach() {
        // No 6, 7 or 8 is dealt to the bundles. The counts matter too: tests rely on each bundle
        // starting with exactly six cards.
        TableLayout layout;
        layout.stock = {7, 11, 11, 11, 11, 11};
        for (std::size_t i = 0; i < 7; ++i)
            layout.bundles[i] = {2, 3, 4, 10, 11, 12};
        return layout;
    }
    // props is a sum of the bits in the player record, so 2 | 4 takes the grenade and the
    // detonators. The record is filled before the props are chosen from it, and both are in place
    // before the game starts. The player gets no diamonds.
    void play(int props, const TableLayout& layout = sixEach()) {
        givePlayer(0);
        takeProps(props);
        dealLayout(layout);
        startGame();
    }
    // The index counts within one function, not along the bar: the two detonators are Bomb 0 and
    // 1, and the grenade is Grenade 0. Without a game or a bar the result is null, so callers
    // assert on it before use.
    GamePropsItem* button(int func, int index) const {
        return bar() ? bar()->getPropsItem(func, index) : nullptr;
    }
};

TEST_F(PropsTest, GrenadeAndDetonatorsHideUnderCardsOfTheirOwnBundlesWithHiddenButtons) {
    play(2 | 4);
    ASSERT_NE(bar(), nullptr);
    // Bit 2 brings one grenade and bit 4 brings two detonators, one for each of its two
    // parameters, which makes three buttons.
    ASSERT_EQ(bar()->getPropsCount(), 3);
    std::vector<int> bundles;
    for (GamePropsItem* item : buttons()) {
        const int b = item->getBundleObjectIndex();
        ASSERT_GE(b, 0);
        bundles.push_back(b);
        EXPECT_FALSE(item->isVisible()) << "its card is not on top yet";
        // The button stands in the column of its own bundle: bundle 0 gives 35, bundle 3 gives 3 *
        // 68 + 35 = 239.
        EXPECT_FLOAT_EQ(item->getPositionX(), static_cast<float>(b) * 68 + 35);
        // The card three to five from the top carries the prop, with the
        // button's index as its data.
        const int depth = depthOf(b, item->getPropsFunc());
        // Depth 0 is the top card, so depths 2 to 4 leave at least two cards covering the prop,
        // and a bundle of six has all three places.
        EXPECT_GE(depth, 2);
        EXPECT_LE(depth, 4);
        EXPECT_EQ(bundle(b)->getCardAtIndex(depth)->getCardFuncData(), item->getCurIndex());
        EXPECT_TRUE(bundle(b)->getIsAddGameProps());
    }
    // std::unique only drops equal neighbours, so the list must be sorted first. If it returns the
    // end, nothing was dropped and the bundles all differ.
    std::sort(bundles.begin(), bundles.end());
    EXPECT_EQ(std::unique(bundles.begin(), bundles.end()), bundles.end())
        << "a bundle holds one prop at most";
    ASSERT_NE(button(kCardFunctionBomb, 0), nullptr);
    ASSERT_NE(button(kCardFunctionBomb, 1), nullptr);
    ASSERT_NE(button(kCardFunctionGrenade, 0), nullptr);
}

TEST_F(PropsTest, ConsecutivePairsMakeTheLowerCardOneKindAboveTheUpper) {
    play(16);
    EXPECT_EQ(bar()->getPropsCount(), 0) << "pairs make no button";
    int pairs = 0;
    for (int b = 0; b < 7; ++b) {
        // The bound keeps d + 1 inside the bundle, because the card below is read as the other
        // half of the pair.
        for (int d = 0; d + 1 < cardCount(b); ++d) {
            BundleCard* upper = bundle(b)->getCardAtIndex(d);
            // A pair is counted at its upper card alone. Its lower card has the same function but
            // a data value one higher, so it is passed over here and the pair is not counted
            // twice.
            if (!upper->hasCardFunction(kCardFunctionConsecutive) ||
                upper->getCardFuncData() != kConsecutivePairUpperData)
                continue;
            ++pairs;
            EXPECT_GE(d, 1) << "the top card never starts a pair";
            BundleCard* lower = bundle(b)->getCardAtIndex(d + 1);
            EXPECT_TRUE(lower->hasCardFunction(kCardFunctionConsecutive));
            EXPECT_EQ(lower->getCardFuncData(), kConsecutivePairUpperData + 1);
            // Kinds run from 1 to 13 and wrap: an upper 4 needs a lower 5, and an upper 13 needs
            // 13 % 13 + 1 = 1.
            EXPECT_EQ(lower->getCardKind(), upper->getCardKind() % 13 + 1)
                << "bundle " << b << " depth " << d;
        }
    }
    EXPECT_EQ(pairs, kConsecutivePairs);
}

TEST_F(PropsTest, TimeAndExtraCardsActAtTheStartOnlyWhenTaken) {
    givePlayer(0);
    dealLevel(-4);
    // The level's own time is read before the props are taken, as the base for the check below.
    // Read after the table is built, it might already hold the extra seconds and the comparison
    // would prove nothing.
    record()->getTimeModel()->updatePropsRelative();
    const int plainTime = record()->getTimeModel()->getInitTime();
    // Bit 1 is the time prop, worth 10 seconds in the player record, and bit 8 the extra cards,
    // worth 5 cards. Neither adds a button to the bar.
    takeProps(1 | 8);
    buildTable();
    ASSERT_NE(game()->getTimeObject(), nullptr);
    EXPECT_EQ(game()->getTimeObject()->getOrgTime(), plainTime + kTimeSeconds);
    FlopObject* stock = flop();
    ASSERT_NE(stock, nullptr);
    EXPECT_TRUE(stock->getUseAdditionalProps()) << "the extra cards wait under the stock";
    ASSERT_NE(stock->getAdditionCardsArray(), nullptr);
    EXPECT_EQ(static_cast<int>(stock->getAdditionCardsArray()->count()), kExtraCards);
    EXPECT_EQ(bar()->getPropsCount(), 0);
}

// --- firing --------------------------------------------------------------------------------

TEST_F(PropsTest, ABlastThatUncoversThePropsCardBringsItsButtonUpAndATouchFiresIt) {
    play(2);
    GamePropsItem* grenade = button(kCardFunctionGrenade, 0);
    ASSERT_NE(grenade, nullptr);
    const int b = grenade->getBundleObjectIndex();
    const int depth = depthOf(b, kCardFunctionGrenade);
    // A detonator's blast down to the grenade's card.
    game()->propsGameObjectLaunchDetonator(b, depth);
    ASSERT_TRUE(settled());
    // A power equal to the depth removes just the cards lying on the grenade's card: at depth 3,
    // three go and 6 - 3 = 3 stay. The depth is at least 2, so the detonator's minimum of two
    // cards does not change the count.
    ASSERT_EQ(cardCount(b), 6 - depth);
    ASSERT_TRUE(grenade->isVisible());
    const float cardY = bundle(b)->getTopCard()->getCardWorldPos().y;
    // The node's own origin is taken to world space and half its height added, which gives the
    // middle of the button. The tolerance below leaves room for it to float up and down.
    const float buttonY =
        grenade->convertToWorldSpace(orv::Point()).y + grenade->getContentSize().height / 2;
    EXPECT_NEAR(buttonY, cardY + 50, GamePropsItem::kFloatHeight + 1);

    // Counted after the detonator, so the differences below belong to the grenade alone. The
    // grenade's card was at depth 4 at most, so its bundle still has two cards or more.
    const std::vector<int> before = cardCounts();
    // The recording keeps the sounds of the whole run, the detonator's included, so only the
    // growth from here is compared.
    const std::size_t sounds = explosionsPlayed();
    tapNode(grenade);
    stepFrames(1);
    EXPECT_TRUE(buttons().empty()) << "a fired button leaves the bar";
    EXPECT_FALSE(inputEnabled()) << "input waits while the grenade blasts";
    ASSERT_TRUE(settled());
    // An idle table and restored input are separate conditions, so the input gets a short wait of
    // its own.
    ASSERT_TRUE(runUntil([this] { return inputEnabled(); }, 2.0f));
    // No bundle is empty yet, so all seven columns are candidates. A grenade in bundle 3 takes the
    // top card of 2, 3 and 4; one in bundle 0 takes those of 0, 1 and 2.
    const std::vector<int> window = grenadeBlastColumns({0, 1, 2, 3, 4, 5, 6}, b, kGrenadeBundles);
    for (int i = 0; i < 7; ++i) {
        const bool blasted = std::find(window.begin(), window.end(), i) != window.end();
        EXPECT_EQ(cardCount(i), before[static_cast<std::size_t>(i)] - (blasted ? 1 : 0))
            << "bundle " << i;
    }
    // One explosion sound for each blasted bundle, three here.
    EXPECT_EQ(explosionsPlayed() - sounds, window.size());
    EXPECT_TRUE(UserManager::sharedUserManager()->gameModelGetIsCostEnergy())
        << "a prop touched costs the game's energy";
}

// A grenade in bundle 3 with count 3 has the window 2, 3, 4, and those are the bundles marked as
// exploding. With no blast to wait for, input must come back by another way than the end of a
// blast, or the player would be locked out.
TEST_F(PropsTest, AGrenadeWhoseBundlesAreAllMovingBlastsNothingAndGivesInputBackAtOnce) {
    play(0);
    for (int b : {2, 3, 4})
        bundle(b)->setExplodeTopAnimation(true);
    const std::vector<int> before = cardCounts();
    game()->propsGameObjectLaunchGrenade(3, 3);
    EXPECT_FALSE(inputEnabled());
    stepFrames(2);
    EXPECT_TRUE(inputEnabled());
    for (int b : {2, 3, 4})
        bundle(b)->setExplodeTopAnimation(false);
    // The marks are cleared first and a further second is played, so a blast that was merely put
    // off would show in the counts.
    step(1.0f);
    EXPECT_EQ(cardCounts(), before);
}

struct DetonatorCase {
    int cards;
    int power;
    int removed;
};

// The number removed is the power, raised to at least 2 and cut to the cards there are: power 1 on
// eight cards removes 2, power 3 on two cards removes 2, and power 9 on six cards clears all 6.
TEST_F(PropsTest, ADetonatorBlastsItsPowerDownTheBundleOrClearsIt) {
    const DetonatorCase cases[] = {{8, 3, 3}, {2, 3, 2}, {3, 3, 3},
                                   {8, 1, 2}, {6, 6, 6}, {6, 9, 6}};
    for (const DetonatorCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cards << " cards, power " << c.power);
        TableLayout layout = sixEach();
        // Bundle 0 alone changes its size; the other six keep six cards each, so a blast that
        // spread would be seen.
        layout.bundles[0] = std::vector<int>(static_cast<std::size_t>(c.cards), 12);
        play(0, layout);
        game()->propsGameObjectLaunchDetonator(0, c.power);
        EXPECT_TRUE(inputEnabled()) << "a detonator does not hold the player back";
        ASSERT_TRUE(settled());
        EXPECT_EQ(cardCount(0), c.cards - c.removed);
        for (int b = 1; b < 7; ++b)
            EXPECT_EQ(cardCount(b), 6);
        // The next case deals a table of its own, so this game and the director are dropped first.
        endThisGame();
    }
}

// The first detonator has power 3 and removes three cards. The second has power 1 and removes two,
// the least a detonator takes.
TEST_F(PropsTest, ThePlayersDetonatorsUseTheirOwnPowers) {
    play(4);
    for (int index : {0, 1}) {
        GamePropsItem* item = button(kCardFunctionBomb, index);
        ASSERT_NE(item, nullptr);
        // Bundle and count are read before the launch, because a fired button leaves the bar.
        const int b = item->getBundleObjectIndex();
        const int before = cardCount(b);
        // Launched directly and not by a tap, since the button stays hidden while its card is
        // covered.
        game()->propsGameObjectLaunchPropsItem(item);
        ASSERT_TRUE(settled());
        const int power = index == 0 ? kDetonatorFirst : kDetonatorSecond;
        EXPECT_EQ(before - cardCount(b), std::min(before, std::max(power, 2))) << index;
    }
    EXPECT_TRUE(buttons().empty());
}

// --- the extra-props offer ---------------------------------------------------------------------

class ExtraPropsOfferTest : public PropsTest {
protected:
    // Differs from play() in the diamonds and in keepExtraPropsOffer(), which has to come before
    // the game starts. No props are taken, so time and cards come from the layout and the offer
    // alone.
    void playWithOffer(int diamonds, const TableLayout& layout = sixEach()) {
        givePlayer(diamonds);
        takeProps(0);
        dealLayout(layout);
        keepExtraPropsOffer();
        startGame();
    }
    // The offer is already visible while it flies in. A tap is aimed at where a button stands at
    // that moment, so tests wait until it has stopped.
    bool offerAtRest(float seconds = 10.0f) {
        return runUntil([this] { return offer()->isVisible() && !offer()->isMoving(); }, seconds);
    }
    TimeObject* timer() const { return game()->getTimeObject(); }
};

TEST_F(ExtraPropsOfferTest, TimeOverOffersTimeOnceAndAClosedOfferEndsTheGameAtTheNextSecond) {
    playWithOffer(0);
    // One second is left, so the next tick runs the time out without playing a whole game.
    timer()->setTime(1);
    ASSERT_TRUE(offerAtRest());
    EXPECT_EQ(offer()->getAdditionalPropsType(), kAdditionalPropsTime);
    // One object holds the buttons for both kinds of offer, and its type decides which set is
    // shown.
    EXPECT_TRUE(offer()->getAddTimeSprite1()->isVisible());
    EXPECT_TRUE(offer()->getCloseAddTimeItem()->isVisible());
    EXPECT_FALSE(offer()->getAddCardSprite1()->isVisible());
    EXPECT_FALSE(offer()->getCloseAddCardItem()->isVisible());
    // This flag is set once the offer is made, even if nothing is bought. The tag checked further
    // down is what records a purchase, and it stays -1 without one.
    EXPECT_TRUE(record()->getGameUseAdditionalProps());
    EXPECT_TRUE(game()->getGamePause());
    EXPECT_FALSE(game()->getGameEnd());

    // Too few diamonds: nothing is bought, the diamond purchase prompt flies
    // in over the offer, and closing it leaves the offer as it was.
    tapNode(offer()->getAddTimeSprite1());
    step(0.5f);
    EXPECT_TRUE(offer()->isVisible());
    // The first time offer costs 3 diamonds and the player has none, so the notice has to name a
    // 3.
    EXPECT_NE(offer()->getNoticeText().find("3"), std::string::npos) << offer()->getNoticeText();
    EXPECT_EQ(timer()->getCurTime(), 0);
    GameNewAlterNode* prompt = nullptr;
    for (orv::Node* child : offer()->getChildren()) {
        if (auto* found = dynamic_cast<GameNewAlterNode*>(child))
            prompt = found;
    }
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getType(), kGameAlterNodePurchase);
    // The prompt needs time to fly in before its close button can be tapped, and again to fly out
    // and be removed from the offer.
    step(1.5f);
    tapNode(prompt->getCloseItem());
    step(1.5f);
    for (orv::Node* child : offer()->getChildren())
        EXPECT_EQ(dynamic_cast<GameNewAlterNode*>(child), nullptr) << "the prompt is gone";
    EXPECT_TRUE(offer()->isVisible());

    tapNode(offer()->getCloseAddTimeItem());
    ASSERT_TRUE(runUntil([this] { return !offer()->isVisible(); }, 5.0f));
    EXPECT_EQ(record()->getGameUseAdditionalPropsTag(), -1);
    EXPECT_FALSE(game()->getGamePause());
    // Closing the offer resumes the game with no time left, and the next one-second tick ends it;
    // 1.5 seconds cover that tick.
    ASSERT_TRUE(runUntil([this] { return game()->getGameEnd(); }, 1.5f));
    EXPECT_EQ(record()->getGameEndType(), kGameEndTimeOver);
    EXPECT_FALSE(offer()->isVisible()) << "offered once per game";
}

TEST_F(ExtraPropsOfferTest, NoCardsLeftOffersCards) {
    // The 7 is the only stock card, so tapping the stock finds nothing more to deal, and the
    // bundles hold nothing but 2s.
    TableLayout layout;
    layout.stock = {7};
    for (std::size_t i = 0; i < 7; ++i)
        layout.bundles[i] = {2, 2};
    playWithOffer(0, layout);
    tapStock();
    ASSERT_TRUE(offerAtRest(15.0f));
    EXPECT_EQ(offer()->getAdditionalPropsType(), kAdditionalPropsCards);
    EXPECT_TRUE(offer()->getAddCardSprite2()->isVisible());
    EXPECT_FALSE(offer()->getAddTimeSprite2()->isVisible());
}

struct GrantCase {
    int tag;
    int seconds;
    int cards;
    int jokers;
};

// The callback is called directly, past the payment, which is why a player with no diamonds still
// gets the prop. The cases repeat the amounts of kExtraProps, so a change there has to be made
// here too.
TEST_F(ExtraPropsOfferTest, ABoughtExtraPropGivesItsTimeOrCardsAndIsRecorded) {
    const GrantCase cases[] = {{2, 15, 0, 0}, {3, 30, 0, 0}, {0, 0, 5, 1}, {1, 0, 8, 2}};
    for (const GrantCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "tag " << c.tag);
        playWithOffer(0);
        // No frame runs between this reading and the checks, so the clock cannot tick and the sums
        // are exact: tag 2 adds 15 seconds, tag 0 adds 5 cards.
        const int time = timer()->getCurTime();
        const int stock = stockLeft();
        // The offer normally appears over a paused game. Pausing by hand gives the callback
        // something to resume, which the next check looks for.
        game()->gameStatePause();
        game()->additionalPropsObjectDisappearCallBack(c.tag);
        EXPECT_FALSE(game()->getGamePause());
        EXPECT_EQ(record()->getGameUseAdditionalPropsTag(), c.tag);
        EXPECT_EQ(timer()->getCurTime(), time + c.seconds);
        EXPECT_EQ(stockLeft(), stock + c.cards);
        int jokers = 0;
        orv::Array* cards = flop()->getFlopCardsArray();
        for (std::size_t i = 0; i < cards->count(); ++i)
            jokers += static_cast<Card*>(cards->objectAtIndex(i))->getCardKind() == kJokerKind;
        // A lower bound, because the loop counts the jokers of the whole stock and not just those
        // among the added cards.
        EXPECT_GE(jokers, c.jokers);
        endThisGame();
    }
}

}  // namespace
