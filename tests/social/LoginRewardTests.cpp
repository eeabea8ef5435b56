// The daily sign-in board: its tiles read from the sign-in list, today's
// tile stamped and presented, and the sign-in itself against the real game
// server, once per server day whatever the device's clock says.

#include <vector>

#include "HelperClass/MenuItemScaleSprite.h"
#include "Social/LoginRewardHost.h"
#include "Social/LoginRewardItemNode.h"
#include "Social/LoginRewardLayer.h"
#include "Social/SignInRewardLayer.h"
#include "SocialTestSupport.h"
#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/base/RefPtr.h"
#include "orv/platform/WallClock.h"
#include "orv/scene/LabelAtlas.h"
#include "orv/scene/Sprite.h"
#include "orv/services/SpriteFrameCache.h"

namespace {

// One day of the sign-in list. It carries no day number, because giveSignIns derives that from the
// position in the vector: index 0 becomes day 1.
struct Day {
    bool signedDay;
    int diamonds;
    int coins;
};

// Every value is stored as text, flags as "1" or "0", the way the login data carries them.
// EnergyCount is a fixed filler that no assertion here reads.
orv::Dictionary* entryOf(int dayNum, const Day& day) {
    orv::Dictionary* entry = orv::Dictionary::create();
    entry->setString(std::to_string(dayNum), "DayNum");
    entry->setString(day.signedDay ? "1" : "0", "IsSign");
    entry->setString(std::to_string(day.diamonds), "Diamonds");
    entry->setString("1", "EnergyCount");
    entry->setString(std::to_string(day.coins), "Silvers");
    return entry;
}

class ClosedCounter : public LoginRewardHost {
public:
    // Counts instead of setting a flag, so that a second closing would show.
    void loginRewardLayerClosed() override { ++closed; }
    int closed = 0;
};

// Looks through the board's direct children afresh on each call, so no pointer to a presentation
// that has already been removed is kept. Null means that none is up, either not yet or no longer.
SignInRewardLayer* presentationOn(LoginRewardLayer* board) {
    for (orv::Node* child : board->getChildren()) {
        if (auto* shown = dynamic_cast<SignInRewardLayer*>(child))
            return shown;
    }
    return nullptr;
}

class LoginRewardTest : public SocialTest {
protected:
    // The login reply's sign-in data: `days` in order, today not signed.
    void giveSignIns(const std::vector<Day>& days, bool firstLoginToday = true) {
        // The loop below counts down in a signed int, since an unsigned index would never drop
        // below 0. Three days are added as 3, 2, 1.
        orv::Array* signs = orv::Array::create();
        // Handed out of order: the record sorts them by day.
        for (int i = static_cast<int>(days.size()) - 1; i >= 0; --i)
            signs->addObject(entryOf(i + 1, days[static_cast<std::size_t>(i)]));
        orv::Dictionary* logins = orv::Dictionary::create();
        logins->setString(firstLoginToday ? "1" : "0", "IsFirstLoginToday");
        logins->setObject(signs, "signs");
        // The board is handed no list of its own and takes its days from the user's record, so the
        // tests fill the record before they open a board.
        user()->userModelSetUserLoginSignData(logins);
    }
};

TEST_F(LoginRewardTest, ATileShowsItsRewardByTypeAndSize) {
    struct Case {
        int diamonds;
        int coins;
        int type;
        const char* icon;
        int shown;
    };
    // The rows sit on the edges where the icon changes: 4 diamonds still use the first icon and 5
    // the second; 2000 coins use the first, 2001 and 5000 the second, 5001 the third and 8001 the
    // fourth. The first row has both rewards, and there the diamonds win: 3 is shown, not 500.
    const Case cases[] = {
        {3, 500, LoginRewardType_Diamond, "loginSignin_item_diamond_1.png", 3},
        {4, 0, LoginRewardType_Diamond, "loginSignin_item_diamond_1.png", 4},
        {5, 0, LoginRewardType_Diamond, "loginSignin_item_diamond_2.png", 5},
        {0, 2000, LoginRewardType_Coin, "loginSignin_item_coin_1.png", 2000},
        {0, 2001, LoginRewardType_Coin, "loginSignin_item_coin_2.png", 2001},
        {0, 5000, LoginRewardType_Coin, "loginSignin_item_coin_2.png", 5000},
        {0, 5001, LoginRewardType_Coin, "loginSignin_item_coin_3.png", 5001},
        {0, 8001, LoginRewardType_Coin, "loginSignin_item_coin_4.png", 8001},
    };
    // The icons are named frames, so their sheet is loaded before the first tile is created.
    orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("LoginSigninFrames.plist");
    for (const Case& c : cases) {
        // The index counts from zero and the day from one, so index 2 goes with day 3.
        LoginRewardItemNode* tile =
            LoginRewardItemNode::create(2, entryOf(3, {false, c.diamonds, c.coins}));
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->getRewardType(), c.type) << c.diamonds << "/" << c.coins;
        EXPECT_EQ(tile->getIconStr(), c.icon) << c.diamonds << "/" << c.coins;
        EXPECT_EQ(tile->getRewardAmount(), c.shown) << c.diamonds << "/" << c.coins;
        // An unsigned day alone does not show the stamp; in the next test it is the board that
        // stamps a tile.
        EXPECT_FALSE(tile->getStampSprite()->isVisible());
    }
}

TEST_F(LoginRewardTest, TheBoardStampsTheFirstUnsignedDayAndPresentsItsReward) {
    // Days 1 and 2 are signed, so today is day 3 at index 2, worth 3000 coins. The later unsigned
    // days must stay unstamped.
    giveSignIns({{true, 0, 1000},
                 {true, 0, 1500},
                 {false, 0, 3000},
                 {false, 2, 0},
                 {false, 0, 2000},
                 {false, 0, 6000},
                 {false, 5, 0}});
    LoginRewardLayer* board = LoginRewardLayer::showOnFirstVisit(stage(), nullptr);
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->getItemCount(), 7);
    // Four tiles stand in the upper row and three in the lower, 105 points apart within each row.
    const orv::Point places[] = {{85, 195}, {190, 195}, {295, 195}, {400, 195},
                                 {135, 95}, {240, 95},  {345, 95}};
    for (int i = 0; i < 7; ++i) {
        ASSERT_NE(board->getItem(i), nullptr);
        EXPECT_EQ(board->getItem(i)->getPosition(), places[i]) << "tile " << i;
        EXPECT_EQ(board->getItem(i)->getIndex(), i);
    }
    // The entries went in reversed, so without the sorting tile 1 would hold day 6 and its 6000
    // coins.
    EXPECT_EQ(board->getItem(1)->getSilverCount(), 1500) << "tiles follow the day order";
    LoginRewardItemNode* today = board->getCurrentItem();
    ASSERT_EQ(today, board->getItem(2));
    // The entry said unsigned; the board itself marks today's tile as signed when it opens, before
    // any request is made.
    EXPECT_TRUE(today->getIsSign());
    EXPECT_TRUE(today->getStampSprite()->isVisible());
    EXPECT_FALSE(board->getItem(3)->getStampSprite()->isVisible());

    // The two steps bracket the moment: nothing is presented after 1.0 second, and the reward is
    // up by 1.3 seconds.
    step(1.0f);
    EXPECT_EQ(presentationOn(board), nullptr) << "the reward waits for the stamp";
    step(0.3f);
    SignInRewardLayer* shown = presentationOn(board);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getRewardType(), LoginRewardType_Coin);
    EXPECT_EQ(shown->getAmount(), 3000);
    EXPECT_EQ(shown->getAmountLabel()->getString(), "+3000");
    EXPECT_EQ(today->getStampSprite()->getOpacity(), 255) << "the stamp has landed";
    EXPECT_TRUE(board->isShown());
    // The frames run after the tap let the removal take effect before the children are searched
    // again.
    tapAt(orv::Point(240, 160));
    director()->runFrames(2);
    EXPECT_EQ(presentationOn(board), nullptr) << "a touch takes the presentation away";
    EXPECT_TRUE(board->getSignInButton()->isVisible());
    board->removeFromParent();
}

TEST_F(LoginRewardTest, WithEveryDaySignedNothingIsStampedOrPresented) {
    giveSignIns({{true, 0, 1000}, {true, 0, 1500}, {true, 2, 0}});
    LoginRewardLayer* board = LoginRewardLayer::showOnFirstVisit(stage(), nullptr);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getCurrentItem(), nullptr);
    // Well past the 1.3 seconds at which a reward would be up, so its absence is not just a matter
    // of looking too early.
    step(2.0f);
    EXPECT_EQ(presentationOn(board), nullptr);
    board->removeFromParent();
}

TEST_F(LoginRewardTest, TheBoardOpensOnlyWhileTheServerSaysTodayIsUnsigned) {
    // The one day is unsigned, so only the IsFirstLoginToday flag, "0" here, can keep the board
    // closed.
    giveSignIns({{false, 0, 1000}}, false);
    EXPECT_EQ(LoginRewardLayer::showOnFirstVisit(stage(), nullptr), nullptr);
    EXPECT_TRUE(stage()->getChildren().empty());
}

class SignInFlowTest : public LoginRewardTest {
protected:
    // Opens the board, lets the reward show and go, and signs in; true when
    // the board closed after the server's answer.
    bool signInOnBoard(LoginRewardLayer* board) {
        // Closing takes the board off its parent, which may drop the last other reference; this
        // one keeps it alive for the wait and for the final check.
        orv::RefPtr<LoginRewardLayer> keep(board);
        // Long enough for the reward to be up. The tap is made only if it is, and it must go first
        // so that the next touch reaches the button.
        step(1.4f);
        if (presentationOn(board))
            tapAt(orv::Point(240, 160));
        director()->runFrames(2);
        tapAt(centreOf(board->getSignInButton()));
        // Either outcome ends the wait: a refusal shows the button again, and a success takes the
        // board away. Only the second leaves it without a parent, which is what the result
        // reports.
        runUntil([board] { return board->getSignInButton()->isVisible() || !board->getParent(); });
        step(1.2f);
        return !board->getParent();
    }
};

TEST_F(SignInFlowTest, TheServerPaysTheDayOnceAndTheBoardStaysAwayAfterARelaunch) {
    ASSERT_TRUE(startServer());
    ASSERT_TRUE(logIn());
    ASSERT_TRUE(LoginRewardLayer::isDueToday()) << "a new player has not signed today";
    const int coins = user()->userModelGetUserCoin();
    const int diamonds = user()->userModelGetUserDiamond();
    ClosedCounter host;
    LoginRewardLayer* board = LoginRewardLayer::showOnFirstVisit(stage(), &host);
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->getCurrentItem(), nullptr);
    // The day's reward is read from the tile while the board is still open, and the balances above
    // were taken before the sign-in, so the sums below compare before and after.
    const int dayCoins = board->getCurrentItem()->getSilverCount();
    const int dayDiamonds = board->getCurrentItem()->getDiamondCount();

    ASSERT_TRUE(signInOnBoard(board));
    EXPECT_EQ(host.closed, 1);
    EXPECT_TRUE(touchesOn());
    EXPECT_EQ(user()->userModelGetUserCoin(), coins + dayCoins);
    EXPECT_EQ(user()->userModelGetUserDiamond(), diamonds + dayDiamonds);
    EXPECT_TRUE(user()->userModelGetUserLogin()) << "the new record is logged in";
    EXPECT_FALSE(LoginRewardLayer::isDueToday());
    EXPECT_EQ(LoginRewardLayer::showOnFirstVisit(stage(), &host), nullptr)
        << "the next visit of the day";

    // The device's clock a day on: the server's day has not changed.
    orv::WallClock::setFixed(orv::WallClock::nowSeconds() + 86400 * 2);
    // The moved clock stays in force through the relaunch and the login, so both run under the
    // wrong device date. It is reset before the board is asked whether it is due.
    relaunch();
    ASSERT_TRUE(logIn());
    orv::WallClock::reset();
    EXPECT_FALSE(LoginRewardLayer::isDueToday());
    EXPECT_EQ(LoginRewardLayer::showOnFirstVisit(stage(), &host), nullptr);
    EXPECT_EQ(user()->userModelGetUserCoin(), coins + dayCoins) << "paid once";
}

TEST_F(SignInFlowTest, ARefusedSignInBringsTheButtonBackWithTouchesOn) {
    ASSERT_TRUE(startServer());
    ASSERT_TRUE(logIn());
    // Two boards from one login: the second signs in after the first did.
    orv::RefPtr<LoginRewardLayer> late(LoginRewardLayer::create());
    // `late` was created while the record still had today unsigned, so it can still offer the
    // sign-in after this first board has been paid.
    ASSERT_TRUE(signInOnBoard(LoginRewardLayer::showOnFirstVisit(stage(), nullptr)));
    const int coins = user()->userModelGetUserCoin();
    // Added by hand, because showOnFirstVisit returns null once the day is signed; the appearing
    // action is then started with no delay.
    stage()->addChild(late.get(), LoginRewardLayer::kMapZOrder);
    late->runAppearActionBegin(0);
    EXPECT_FALSE(signInOnBoard(late.get()));
    EXPECT_TRUE(late->getSignInButton()->isVisible());
    EXPECT_TRUE(touchesOn());
    EXPECT_EQ(user()->userModelGetUserCoin(), coins) << "nothing more was paid";
    late->removeFromParent();
}

}  // namespace
