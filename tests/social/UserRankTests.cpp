// The ranking panel: its rows drawn from the server's replies, its tabs
// under injected touches, friend applications agreed and refused against
// the real server, and the invitation shared to the clipboard.

#include "HelperClass/MenuItemScaleSprite.h"
#include "Social/RankTabBtn.h"
#include "Social/SocialSignInWindow.h"
#include "Social/UserRankCell.h"
#include "Social/UserRankLayer.h"
#include "Social/UserRankLayerDelegate.h"
#include "SocialTestSupport.h"
#include "orv/base/Array.h"
#include "orv/base/RefPtr.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Sprite.h"
#include "orv/scene/SpriteFrame.h"
#include "orv/widgets/EditBox.h"
#include "orv/widgets/Menu.h"
#include "orv/widgets/TableView.h"

namespace {

// Numbers go in as text like the names, so the panel has to parse them. rankNo counts from 0 while
// the row shows places from 1: 3 is expected to read "4" and 4999 to read "5000".
orv::Dictionary* rankEntry(const std::string& nick, const std::string& account, int coins,
                           int title, int rankNo) {
    orv::Dictionary* entry = orv::Dictionary::create();
    entry->setString(nick, "NickName");
    entry->setString(account, "AccountID");
    entry->setString(std::to_string(coins), "UserSilvers");
    entry->setString(std::to_string(title), "TitleTag");
    entry->setString(std::to_string(rankNo), "RankNo");
    return entry;
}

// Puts the two lists under the keys setRankData is given here; countOf below reads lists by the
// same kind of key from the server's own reply.
orv::Dictionary* rankUsers(orv::Array* players, orv::Array* friends) {
    orv::Dictionary* dict = orv::Dictionary::create();
    dict->setObject(players, "topRankUsers");
    dict->setObject(friends, "topRankUserFriends");
    return dict;
}

// Records what the panel reports instead of acting on it. A test declares it before opening the
// panel, so it is still there when the panel calls back.
class ClosedPanels : public UserRankLayerDelegate {
public:
    void userRankLayerClosed(UserRankLayer*) override { ++closed; }
    void userRankLayerNetworkRequest(int type, int value, const std::string&) override {
        // Packs both arguments into one number, so a list of calls compares in one line: type 12
        // with value 1 becomes 121. This stays unambiguous while value is between 0 and 9.
        asked.push_back(type * 10 + value);
    }
    int closed = 0;
    std::vector<int> asked;
};

class UserRankTest : public SocialTest {
protected:
    // Starts the entrance but runs no time, so the caller has to step past it before the panel
    // counts as shown. The stage holds the panel; a test that opens one here takes it off with
    // removeFromParent at its end.
    UserRankLayer* openPanel(UserRankLayerDelegate* delegate = nullptr) {
        UserRankLayer* panel = UserRankLayer::create(SocialRankType_Invite);
        panel->setDelegate(delegate);
        stage()->addChild(panel, UserRankLayer::kMapZOrder);
        panel->runAppearActionBegin(0);
        return panel;
    }
    // Null when the table holds no cell for that row at the moment, or when the cell is of another
    // type, so callers check before use.
    static UserRankCell* rowOf(orv::TableView* table, unsigned int row) {
        return dynamic_cast<UserRankCell*>(table->cellAtIndex(row));
    }
    // A sprite without a frame gives an empty name, which makes the comparison fail with a
    // readable message instead of crashing the test.
    static std::string frameOf(orv::Sprite* sprite) {
        return sprite->displayFrame() ? sprite->displayFrame()->getName() : "";
    }
};

TEST_F(UserRankTest, RowsShowNamesTitlesPlacesAndCoins) {
    UserRankLayer* panel = openPanel();
    EXPECT_EQ(panel->getCurrentTab(), SocialRankType_All) << "tab 1 whatever the type";
    // The entries are picked for their edges: an empty nickname, a title tag above the highest
    // expected picture, a title tag of 0, and a place far down the ranking.
    orv::Array* players = orv::Array::create();
    players->addObject(rankEntry("甲", "acc-1", 9000, 3, 0));
    players->addObject(rankEntry("", "acc-2", 8000, 20, 1));
    players->addObject(rankEntry("丙", "acc-3", 7000, 1, 2));
    players->addObject(rankEntry("丁", "acc-4", 6000, 0, 3));
    players->addObject(rankEntry("远", "acc-9", 10, 1, 4999));
    panel->setRankData(rankUsers(players, orv::Array::create()));
    EXPECT_EQ(panel->getPlayersTable()->numberOfCells(), 0u)
        << "data that arrives during the entrance waits for its end";
    // Runs past the end of the entrance; only then are the five waiting entries expected as table
    // rows.
    step(1.1f);
    ASSERT_TRUE(panel->isShown());
    ASSERT_EQ(panel->getPlayersTable()->numberOfCells(), 5u);

    struct Row {
        unsigned int row;
        const char* name;
        const char* background;
        bool medal;
        const char* place;
        const char* titlePicture;
        const char* title;
    };
    // An empty nickname falls back to the account, so row 1 reads "acc-2". Title tag 20 is
    // expected to show picture 13, while tag 0 keeps picture 0 but reads the same title as tag 20.
    // The first three places wear a medal, so their place text is left empty here and not
    // compared.
    const Row rows[] = {
        {0, "甲", "srank_cell_bg_1.png", true, "", "playerHeaderTitle_3.png", "摸金校尉"},
        {1, "acc-2", "srank_cell_bg_2.png", true, "", "playerHeaderTitle_13.png", "摸金大将军"},
        {2, "丙", "srank_cell_bg_3.png", true, "", "playerHeaderTitle_1.png", "摸金小兵"},
        {3, "丁", "srank_cell_bg_4.png", false, "4", "playerHeaderTitle_0.png", "摸金大将军"},
        {4, "远", "srank_cell_bg_4.png", false, "5000", "playerHeaderTitle_1.png", "摸金小兵"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        UserRankCell* cell = rowOf(panel->getPlayersTable(), r.row);
        // A row out of view may have no cell yet. Scrolling to the limit of the offset makes the
        // table build it, after which it is looked up again; rows are visited in ascending order,
        // so the scroll comes after the upper ones are checked.
        if (!cell) {
            panel->getPlayersTable()->setContentOffset(
                panel->getPlayersTable()->maxContainerOffset());
            cell = rowOf(panel->getPlayersTable(), r.row);
        }
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getNameLabel()->getString(), r.name);
        EXPECT_EQ(frameOf(cell->getBackground()), r.background);
        EXPECT_EQ(cell->getMedal()->isVisible(), r.medal);
        if (!r.medal) {
            EXPECT_EQ(cell->getPlaceLabel()->getString(), r.place);
        }
        EXPECT_EQ(frameOf(cell->getTitlePicture()), r.titlePicture);
        EXPECT_EQ(cell->getTitleLabel()->getString(), r.title);
    }
    panel->removeFromParent();
}

TEST_F(UserRankTest, TabsFollowTouchesThatBeginAndEndOnThem) {
    UserRankLayer* panel = openPanel();
    step(1.1f);
    RankTabBtn* friends = panel->getTabButton(SocialRankType_Friends);
    RankTabBtn* invite = panel->getTabButton(SocialRankType_Invite);
    // Injected touches take world positions, so the tab centres are converted once here and reused
    // for both the taps and the drag.
    const orv::Point friendsAt = friends->convertToWorldSpace(
        orv::Point(friends->getContentSize().width / 2, friends->getContentSize().height / 2));
    const orv::Point inviteAt = invite->convertToWorldSpace(
        orv::Point(invite->getContentSize().width / 2, invite->getContentSize().height / 2));

    // Selecting a tab has to change four things together: the current tab, the button's state, its
    // red background, and which view is visible. The later taps check that the former tab gives
    // these up.
    tapAt(friendsAt);
    EXPECT_EQ(panel->getCurrentTab(), SocialRankType_Friends);
    EXPECT_TRUE(friends->isSelected());
    EXPECT_EQ(friends->getBackground()->getColor(), orv::Color3B(255, 0, 0));
    EXPECT_TRUE(panel->getFriendsView()->isVisible());
    EXPECT_FALSE(panel->getPlayersView()->isVisible());

    // A touch that begins on one tab and ends on another changes nothing.
    director()->getTouchDispatcher()->injectDrag(friendsAt, inviteAt, 4);
    EXPECT_EQ(panel->getCurrentTab(), SocialRankType_Friends);

    tapAt(inviteAt);
    EXPECT_EQ(panel->getCurrentTab(), SocialRankType_Invite);
    EXPECT_FALSE(friends->isSelected());
    EXPECT_TRUE(panel->getInviteLayer()->isVisible());
    EXPECT_FALSE(panel->getFriendsView()->isVisible());

    tapAt(panel->allPlayersTabCentre());
    EXPECT_EQ(panel->getCurrentTab(), SocialRankType_All);
    EXPECT_FALSE(invite->isSelected());
    EXPECT_TRUE(panel->getPlayersView()->isVisible());
    EXPECT_FALSE(panel->getInviteLayer()->isVisible());
    panel->removeFromParent();
}

// Runs the panel against the embedded server. A test has to call startServer and then logIn before
// opening the panel, since the waits below dereference the request manager that logIn brings into
// being.
class UserRankServerTest : public UserRankTest {
protected:
    UserRankLayer* openFromServer(ClosedPanels& delegate) {
        UserRankLayer* panel = UserRankLayer::showOnMap(stage(), &delegate);
        // Friends and applications share one table, so its cell count must reach the sum of both
        // lists before rows can be looked up. EXPECT is used because ASSERT cannot return from a
        // function that yields a value.
        EXPECT_TRUE(runUntil([panel] {
            return panel->isShown() && panel->hasDataArrived() &&
                   panel->getFriendsTable()->numberOfCells() ==
                       panel->getFriends()->count() + panel->getApplications()->count();
        }));
        // The data can be in place while the request manager still has a delegate; waiting for it
        // to be cleared lets the test's next request start from rest.
        runUntil([] { return GameRequestManager::peekRequestManager()->getDelegate() == nullptr; });
        return panel;
    }
    // Finds the first application with this name among the cells the table holds now. Ordinary
    // friend rows are passed over even if the name matches, and null means no such cell.
    UserRankCell* applicationRow(UserRankLayer* panel, const std::string& name) {
        orv::TableView* table = panel->getFriendsTable();
        for (unsigned int i = 0; i < table->numberOfCells(); ++i) {
            UserRankCell* cell = rowOf(table, i);
            if (cell && cell->isApplication() && cell->getNameLabel()->getString() == name)
                return cell;
        }
        return nullptr;
    }
    // Taps agree or refuse on the named application and waits for the
    // panel's refreshed lists.
    void answer(UserRankLayer* panel, const std::string& name, int tag) {
        // The friends tab must be in front, because the tap lands at the button's place on the
        // screen. A failed ASSERT leaves only this helper, not the calling test.
        UserRankCell* cell = applicationRow(panel, name);
        ASSERT_NE(cell, nullptr) << name;
        // Taken before the tap, so the wait can tell the refreshed list from the old one: with two
        // applications it waits for fewer than two.
        const std::size_t before = panel->getApplications()->count();
        tapAt(centreOf(cell->getAnswerMenu()->getChildByTag(tag)));
        ASSERT_TRUE(runUntil([panel, before] {
            return panel->getApplications()->count() < before &&
                   GameRequestManager::peekRequestManager()->getDelegate() == nullptr;
        })) << name;
        director()->runFrames(1);
    }
    // A reply without the ranking or without the list counts as 0, the same as an empty list.
    static std::size_t countOf(orv::Dictionary* reply, const char* list) {
        orv::Dictionary* rank = reply->dictionaryForKey("rankUsers");
        orv::Array* entries = rank ? rank->arrayForKey(list) : nullptr;
        return entries ? entries->count() : 0;
    }
};

TEST_F(UserRankServerTest, ApplicationsAgreedAndRefusedChangeBothPlayersFriends) {
    ASSERT_TRUE(startServer());
    ASSERT_TRUE(logIn());
    const std::string code = user()->userModelGetUserPromotCode();
    ASSERT_FALSE(code.empty());
    orv::Dictionary* bob = otherPlayer("rank-bob", "阿宝");
    orv::Dictionary* carol = otherPlayer("rank-carol", "小卡");
    // The tokens are copied to strings now because the reply dictionaries do not outlast the
    // frames run later.
    const std::string bobToken = bob->stringForKey("UserToken");
    const std::string carolToken = carol->stringForKey("UserToken");
    // Both players apply with the logged-in player's code, which gives the panel two applications
    // to answer.
    ASSERT_TRUE(post(303, bobToken, code)->boolForKey("Result"));
    ASSERT_TRUE(post(303, carolToken, code)->boolForKey("Result"));
    // Bob's sign-in puts him on top of the coins.
    ASSERT_TRUE(
        post(600, bobToken, inner({{"RequestID", std::string(32, 'a')}}))->boolForKey("Result"));

    ClosedPanels delegate;
    UserRankLayer* panel = openFromServer(delegate);
    ASSERT_EQ(panel->getPlayers()->count(), 3u);
    auto* first = dynamic_cast<orv::Dictionary*>(panel->getPlayers()->objectAtIndex(0));
    EXPECT_EQ(first->stringForKey("NickName"), "阿宝");
    ASSERT_EQ(panel->getFriends()->count(), 1u) << "the player alone";
    ASSERT_EQ(panel->getApplications()->count(), 2u);
    // Friends come before applications in the shared table, and the player is the only friend so
    // far, so row 0 is the player's own.
    UserRankCell* own = rowOf(panel->getFriendsTable(), 0);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getNameLabel()->getColor(), orv::Color3B(255, 210, 60)) << "the own row";

    tapAt(centreOf(panel->getTabButton(SocialRankType_Friends)));
    ASSERT_EQ(panel->getCurrentTab(), SocialRankType_Friends);
    answer(panel, "阿宝", UserRankCell::kAgreeTag);
    EXPECT_EQ(panel->getFriends()->count(), 2u) << "bob joins the friends' ranking";
    answer(panel, "小卡", UserRankCell::kRefuseTag);
    EXPECT_EQ(panel->getApplications()->count(), 0u);
    EXPECT_EQ(panel->getFriends()->count(), 2u) << "carol was refused";
    // Agreeing and refusing differ only in the last digit, and the order matches the two answers
    // above.
    EXPECT_EQ(delegate.asked, (std::vector<int>{121, 120}));

    // Asks for up to 200 entries per list, far more than the three players here, so the counts are
    // not cut short. Carol's 1 is herself alone.
    const std::string page = inner({{"TopAllUserCount", "200"}, {"TopFriendCount", "200"}});
    EXPECT_EQ(countOf(post(410, bobToken, page), "topRankUserFriends"), 2u)
        << "bob sees the player among his friends";
    EXPECT_EQ(countOf(post(410, carolToken, page), "topRankUserFriends"), 1u);

    tapAt(centreOf(panel->getButton(UserRankLayer::kCloseTag)));
    ASSERT_TRUE(runUntil([&delegate] { return delegate.closed == 1; }));
    EXPECT_TRUE(stage()->getChildren().empty()) << "the panel left the map";
}

TEST_F(UserRankServerTest, TheInvitationViewSharesTheCodeAndAsksForAFriend) {
    ASSERT_TRUE(startServer());
    ASSERT_TRUE(logIn());
    // Kept as texts: the reply goes with the frame's autorelease pool.
    orv::Dictionary* dora = otherPlayer("rank-dora", "朵拉");
    const std::string doraCode = dora->stringForKey("PromoteCode");
    const std::string doraToken = dora->stringForKey("UserToken");
    ClosedPanels delegate;
    // The reference keeps the panel object valid for the whole test, whatever the stage does with
    // it.
    orv::RefPtr<UserRankLayer> panel(openFromServer(delegate));
    tapAt(centreOf(panel->getTabButton(SocialRankType_Invite)));
    ASSERT_TRUE(panel->getInviteLayer()->isVisible());
    const std::string code = user()->userModelGetUserPromotCode();
    EXPECT_EQ(panel->getCodeLabel()->getString(), code);
    EXPECT_EQ(panel->getCodeLabel()->getColor(), orv::Color3B(255, 0, 0));

    // Not yet signed in to the social network: its sign-in comes first, then
    // the share; on the desktop the share is the clipboard.
    tapAt(centreOf(panel->getButton(UserRankLayer::kShareTag)));
    // The window is looked up directly after the tap with no frame run between, so it has to be on
    // the stage by the time the tap returns.
    SocialSignInWindow* window = signInWindow();
    ASSERT_NE(window, nullptr);
    tapAt(centreOf(window->getButton(SocialSignInWindow::Answer::SignedIn)));
    EXPECT_EQ(panel->getNoticeLabel()->getString(), "消息：新浪微博分享成功");
    EXPECT_EQ(desktop()->getClipboardText(), UserRankLayer::invitationText(code));
    // Checked apart from the line above, which would still pass if invitationText itself left the
    // code out.
    EXPECT_NE(desktop()->getClipboardText().find(code), std::string::npos);

    panel->getCodeBox()->setText(doraCode);
    tapAt(centreOf(panel->getButton(UserRankLayer::kAddFriendTag)));
    // The notice still holds the share's message, so waiting for any text would end at once; the
    // wait needs a text that is neither empty nor that one.
    ASSERT_TRUE(runUntil([&panel] {
        return !panel->getNoticeLabel()->getString().empty() &&
               panel->getNoticeLabel()->getString() != "消息：新浪微博分享成功";
    }));
    EXPECT_EQ(panel->getNoticeLabel()->getString(), "好友申请已发送");
    orv::Dictionary* asks = post(301, doraToken, "");
    EXPECT_EQ(asks->dictionaryForKey("askForFriends")->arrayForKey("friendsAskFor")->count(), 1u)
        << "dora has the application";
    panel->removeFromParent();
}

}  // namespace
