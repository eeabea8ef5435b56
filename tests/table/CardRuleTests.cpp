// The card rule, the card number encoding and the marks a card's functions
// put on it.

#include "GameScene/GameObject/CardCollectModel.h"
#include "GameTableFixture.h"

class CardRuleTest : public GameTableFixture {};

TEST_F(CardRuleTest, MatchingRuleOnKinds) {
    struct Case {
        int a, b;
        bool match;
    };
    // Kinds 1 to 13 form a ring in which neighbours match: 13 and 1 do, while 12 and 1 do not.
    // Kind 14 matches every kind from 1 to 14. Kind 0 matches nothing, neither its numeric
    // neighbour 1 nor 14.
    const Case cases[] = {
        {1, 13, true},  {13, 1, true},  {1, 2, true},    {2, 1, true},   {12, 13, true},
        {5, 7, false},  {5, 5, false},  {1, 12, false},  {2, 13, false}, {0, 14, false},
        {14, 0, false}, {0, 1, false},  {0, 0, false},   {14, 14, true}, {14, 7, true},
        {7, 14, true},  {11, 12, true}, {13, 11, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameManager::cardObjectTogetherForCardKind(c.a, c.b), c.match)
            << c.a << " onto " << c.b;
    // The sweep starts at 1 because 0 is refused even by 14. Both argument orders are tried since
    // the rule has to be symmetric.
    for (int x = 1; x <= 14; ++x) {
        EXPECT_TRUE(GameManager::cardObjectTogetherForCardKind(14, x)) << x;
        EXPECT_TRUE(GameManager::cardObjectTogetherForCardKind(x, 14)) << x;
    }
}

TEST_F(CardRuleTest, MatchingRuleOnNumbersUsesTheirKinds) {
    // 13 (King of suit 0) and 40 (Ace of suit 3); 26 (King) and 27 (Ace).
    EXPECT_TRUE(GameManager::cardObjectTogetherForCardNumber(13, 40));
    EXPECT_TRUE(GameManager::cardObjectTogetherForCardNumber(26, 27));
    // Both numbers are kind 13, and equal kinds do not match unless they are jokers.
    EXPECT_FALSE(GameManager::cardObjectTogetherForCardNumber(13, 26));
    EXPECT_TRUE(GameManager::cardObjectTogetherForCardNumber(54, 9));
    // Number 0 stands for no card, so even joker 53 refuses it.
    EXPECT_FALSE(GameManager::cardObjectTogetherForCardNumber(0, 53));
    Card* king = Card::card(52, true);
    Card* ace = Card::card(1, false);
    EXPECT_TRUE(GameManager::cardObjectTogetherForCardObject(king, ace));
    EXPECT_FALSE(GameManager::cardObjectTogetherForCardObject(king, Card::card()));
}

TEST_F(CardRuleTest, NumberGivesSuitAndKind) {
    struct Case {
        int number, suit, kind;
    };
    // For 1 to 52 the suit is (number - 1) / 13 and the kind is (number - 1) % 13 + 1, so 40 gives
    // 39 / 13 = 3 and 39 % 13 + 1 = 1. The jokers 53 and 54 break the kind formula and share kind
    // 14, and 0 yields suit -1 and kind 0.
    const Case cases[] = {{1, 0, 1},  {13, 0, 13}, {14, 1, 1},  {26, 1, 13}, {27, 2, 1},
                          {40, 3, 1}, {52, 3, 13}, {53, 4, 14}, {54, 4, 14}, {0, -1, 0}};
    for (const Case& c : cases) {
        Card* card = Card::card(c.number, true);
        EXPECT_EQ(card->getCardNumber(), c.number);
        EXPECT_EQ(card->getCardSuit(), c.suit) << c.number;
        EXPECT_EQ(card->getCardKind(), c.kind) << c.number;
        EXPECT_EQ(GameManager::cardKindForNumber(c.number), c.kind) << c.number;
    }
}

TEST_F(CardRuleTest, NoCardShowsTheBackAndKeepsTheNumber) {
    Card* card = Card::card(17, true);
    EXPECT_EQ(faceOf(card), "card_17.png");
    // Passing -1 changes only the picture. The card keeps 17, whose kind is 16 % 13 + 1 = 4, so
    // the matching rule still sees the old card.
    card->setCardNumber(-1);
    EXPECT_EQ(card->getCardNumber(), 17);
    EXPECT_EQ(card->getCardKind(), 4);
    EXPECT_EQ(faceOf(card), "card_back.png");

    Card* unset = Card::card();
    EXPECT_EQ(unset->getCardNumber(), 0);
    EXPECT_EQ(unset->getCardSuit(), -1);
    EXPECT_EQ(unset->getCardKind(), 0);
    EXPECT_EQ(faceOf(unset), "card_back.png");
}

TEST_F(CardRuleTest, NumberOutsideTheDeckIsRefused) {
    Card* card = Card::card(5, true);
    // The expectation is set before the call that triggers it. 55 is the first number above the
    // last joker, 54.
    expectAssertion("错误的卡牌数字");
    card->setCardNumber(55);
    EXPECT_EQ(card->getCardNumber(), 5);
}

TEST_F(CardRuleTest, DelayedRedrawStoresTheNumberAtOnce) {
    dealLevel(-4);
    startGame();
    Card* card = Card::card(3, true);
    // The card hangs under the layer of a started game so that its delayed redraw gets stepped.
    layer()->addChild(card);
    card->setCardNumber(30, false, 0.4f);
    // The rule sees the new card at once; the face follows after the delay.
    EXPECT_EQ(card->getCardKind(), 4);
    EXPECT_EQ(faceOf(card), "card_3.png");
    step(0.3f);
    EXPECT_EQ(faceOf(card), "card_3.png");
    // Brings the total to 0.45 s, just past the 0.4 s delay, while the check before it stood at
    // 0.3 s.
    step(0.15f);
    EXPECT_EQ(faceOf(card), "card_30.png");
}

TEST_F(CardRuleTest, JokerFaceCarriesTheJokerMark) {
    Card* joker = Card::card(53, true);
    ASSERT_NE(joker->getJokerSprite(), nullptr);
    EXPECT_EQ(joker->getJokerSprite()->getParent(), joker->getCardSprite());
    EXPECT_FLOAT_EQ(joker->getJokerSprite()->getPositionY(), 45.5f);
    // Redrawing as an ordinary card must also clear the mark's pointer, or the card would keep
    // referring to a mark it no longer shows.
    joker->setCardNumber(8);
    EXPECT_EQ(joker->getJokerSprite(), nullptr);
    // Face down, no mark.
    EXPECT_EQ(Card::card(54, false)->getJokerSprite(), nullptr);
}

TEST_F(CardRuleTest, SuitsAreDrawnForKinds) {
    for (int kind = 1; kind <= 13; ++kind) {
        // The suit is random, so each kind is drawn repeatedly to show that no suit alters the
        // kind.
        for (int draw = 0; draw < 20; ++draw) {
            const int number = GameManager::cardObjectAppendSuit(kind);
            EXPECT_EQ(GameManager::cardKindForNumber(number), kind);
        }
    }
    // A joker has no suit to draw, so kind 14 gives 53, never 54.
    EXPECT_EQ(GameManager::cardObjectAppendSuit(14), 53);
    // r > 74 keeps the kind's own number; r < 25 gives the fourth suit.
    orv::random::scriptArc4random({99, 75, 74, 50, 49, 25, 24, 0});
    // One scripted value is used per call, and each suit adds 13 to the kind. The pairs sit on the
    // edges of the bands: 74 and 50 give 5 + 13 = 18, 49 and 25 give 5 + 26 = 31, and 24 and 0
    // give 5 + 39 = 44.
    const int expected[] = {5, 5, 18, 18, 31, 31, 44, 44};
    for (int number : expected)
        EXPECT_EQ(GameManager::cardObjectAppendSuit(5), number);
    expectAssertion("错误的卡牌种类");
    // Kind 0 raises the assertion and still returns, with -1 as the result.
    EXPECT_EQ(GameManager::cardObjectAppendSuit(0), -1);
}

TEST_F(CardRuleTest, KeyMarkIsAddedOnceAndFunctionsComeAndGo) {
    Card* card = Card::card(7, true);
    card->addCardFunction(kCardFunctionKey, 5);
    card->addCardFunction(kCardFunctionKey, 5);
    EXPECT_EQ(card->getCardFunction(), kCardFunctionKey);
    // The 5 passed along with the key flag is not stored; the data stays at -1.
    EXPECT_EQ(card->getCardFuncData(), -1);
    int marks = 0;
    // A mark is a child of the card's sprite whose tag is the flag itself. Counting by tag exposes
    // a second mark, which the flag mask alone would hide.
    for (orv::Node* child : card->getCardSprite()->getChildren())
        marks += child->getTag() == kCardFunctionKey ? 1 : 0;
    EXPECT_EQ(marks, 1);

    card->addCardFunction(kCardFunctionConsecutive, 10);
    EXPECT_EQ(card->getCardFuncData(), 10);
    // A flag the card already has keeps its data.
    card->addCardFunction(kCardFunctionConsecutive, 11);
    EXPECT_EQ(card->getCardFuncData(), 10);

    // Removing a flag the card does not have must leave the other bits alone.
    card->removeCardFunction(kCardFunctionBomb);
    EXPECT_EQ(card->getCardFunction(), kCardFunctionKey | kCardFunctionConsecutive);
    card->removeCardFunction(kCardFunctionKey);
    EXPECT_EQ(card->getCardFunction(), kCardFunctionConsecutive);
    EXPECT_EQ(card->getCardSprite()->getChildByTag(kCardFunctionKey), nullptr);

    // Several flags at once, as a flying copy of a collected card gets them.
    Card* copy = Card::card(7, true);
    copy->addCardFunction(kCardFunctionKey | kCardFunctionBomb, -1);
    EXPECT_TRUE(copy->hasCardFunction(kCardFunctionKey));
    EXPECT_TRUE(copy->hasCardFunction(kCardFunctionBomb));
    // As a bit mask -1 has every bit set, so it has to be treated as no function; otherwise the
    // card would gain all flags at once.
    copy->addCardFunction(-1, -1);
    EXPECT_EQ(copy->getCardFunction(), kCardFunctionKey | kCardFunctionBomb);
}

TEST_F(CardRuleTest, CollectModelStartsEmpty) {
    CardCollectModel* model = CardCollectModel::createCardCollectModel();
    // For indices, card number and function, -1 means not set yet. Zero would not do, since it is
    // a valid bundle and slot index.
    EXPECT_EQ(model->getBunldeIndex(), -1);
    EXPECT_FALSE(model->getNeedFlopNextBundleCard());
    EXPECT_EQ(model->getCardCollectType(), kCardCollectUnset);
    EXPECT_EQ(model->getSlotIndexToCollect(), -1);
    EXPECT_EQ(model->getCardNumber(), -1);
    EXPECT_EQ(model->getCardFunction(), -1);
    EXPECT_FLOAT_EQ(model->getCardMoveTime(), 0);
    EXPECT_FALSE(model->getNeedGenerateMultiProps());
}
