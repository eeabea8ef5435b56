/*
 * Opens the props panel on a started game, taps its tiles and buttons, and checks the coin
 * balance, the chosen bits and which button ended it. The user data has to be written first, then
 * the game dealt and started, and only then the panel opened, because the panel is added to that
 * game's layer. Results are read from two sides: the panel owner's counters tell how it ended, and
 * the user manager tells what was paid.
 */
#include "features/FeatureGameFixture.h"

#include "Store/StoreObject.h"
#include "UserManager/UserObject/PropsInfoNode.h"
#include "UserManager/UserObject/PropsObjectV2.h"
#include "UserManager/UserObject/PropsObjectV2Delegate.h"

namespace {

// Hears which button ended the panel.
struct PanelOwner : PropsObjectV2Delegate {
    // Counts instead of flags, so that a test can require exactly one start and no close.
    int started = 0;
    int closed = 0;
    void propsObjectV2ClickStartCallBack(PropsObjectV2*) override { ++started; }
    void propsObjectV2ClickBackCallBack(PropsObjectV2*) override { ++closed; }
};

class PropsPanelTest : public FeatureGameFixture {
protected:
    // A player with `coins`, three props (bits 1, 2, 4 at 30, 50 and 80
    // coins) and the props used last time.
    void givePlayerProps(int coins, int lastUsed) {
        orv::Dictionary* info = orv::Dictionary::create();
        info->setObject(orv::String::createWithFormat("%d", coins), "UserCoin");
        // A bit mask of props tags: 1 | 4 = 5 names the 30 and the 80 coin props.
        info->setObject(orv::String::createWithFormat("%d", lastUsed), "LastUseProps");
        info->setObject(orv::String::create("5"), "CurTaskLevel");
        orv::Array* props = orv::Array::create();
        const int rows[][2] = {{1, 30}, {2, 50}, {4, 80}};
        for (const auto& row : rows) {
            orv::Dictionary* prop = orv::Dictionary::create();
            prop->setObject(orv::String::createWithFormat("%d", row[0]), "PropsTag");
            prop->setObject(orv::String::createWithFormat("%d", row[1]), "PropsGoldCount");
            prop->setObject(orv::String::create("1"), "PropsLevel");
            props->addObject(prop);
        }
        info->setObject(props, "userPropsItem");
        UserManager::sharedUserManager()->userManagerSetUserInfoData(info);
    }

    // Needs a started game, whose layer takes the panel. The delegate is set before the panel
    // appears, so no callback comes without a listener. The wait ends when the flight does or
    // after 3 seconds, and the panel is returned in both cases.
    PropsObjectV2* openPanel() {
        PropsObjectV2* panel = PropsObjectV2::create();
        panel->setDelegate(&owner);
        layer()->addChild(panel, 1000);
        panel->runAppearActionStart();
        runUntil([panel] { return !panel->isFlying(); }, 3.0f);
        return panel;
    }

    // Half the content size is the item's middle in its own coordinates, (40, 20) for an item of
    // 80 x 40. The conversion to world space makes the tap land wherever the parents have moved
    // it.
    void tapItem(const orv::MenuItem* item) {
        tapAt(item->convertToWorldSpace(
            orv::Point(item->getContentSize().width / 2, item->getContentSize().height / 2)));
    }
    // Looks at the panel's direct children only. Null means that no store is open, which the tests
    // also use to wait for its closing.
    static StoreObject* storeOver(PropsObjectV2* panel) {
        for (orv::Node* child : panel->getChildren()) {
            if (auto* store = dynamic_cast<StoreObject*>(child))
                return store;
        }
        return nullptr;
    }
    // The index is the tile's place, not its props tag: index 2 is the tile of tag 4.
    void tapTile(PropsObjectV2* panel, int index) {
        tapItem(panel->getTiles()[static_cast<std::size_t>(index)]->getButton());
        stepFrames(1);
    }
    int coins() const { return UserManager::sharedUserManager()->userModelGetUserCoin(); }

    // The panel is given this object's address, so it lives in the fixture and not in a helper.
    // Each test gets a new fixture, and with it counts of 0.
    PanelOwner owner;
};

TEST_F(PropsPanelTest, TilesAreChargedWhenChosenAndRefundedWhenUnchosen) {
    givePlayerProps(100, 1 | 4);
    dealLayout(layoutWith({5, 11}, {{9, 9}}, 9));
    startGame();
    PropsObjectV2* panel = openPanel();
    ASSERT_EQ(panel->getTiles().size(), 3u);
    // Last time's props come again while they can be paid: the 30 is, the
    // 80 no longer fits the 70 left.
    EXPECT_EQ(panel->getChosenMask(), 1);
    EXPECT_EQ(coins(), 70);
    EXPECT_TRUE(panel->getTiles()[0]->getIsSelected());
    EXPECT_FALSE(panel->getTiles()[2]->getIsSelected());

    struct Row {
        int tile;
        int mask, coins;
    };
    const Row rows[] = {
        {1, 1 | 2, 20},  // chosen: 50 taken
        {0, 2, 50},      // unchosen: 30 back
        {2, 2, 50},      // 80 is more than the 50 left: nothing taken
    };
    // The rows build on each other and cannot be reordered: 70 - 50 = 20, then 20 + 30 = 50, then
    // 50 < 80 leaves mask and coins alone.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tile);
        tapTile(panel, row.tile);
        EXPECT_EQ(panel->getChosenMask(), row.mask);
        EXPECT_EQ(coins(), row.coins);
        ASSERT_TRUE(runUntil([panel] { return !panel->isFlying(); }, 5.0f));
    }
    // Without the coins the panel went to the store on the coins tab;
    // closing it brings the panel back, and the preselection does not run
    // again.
    StoreObject* store = storeOver(panel);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getCurTab(), 1);
    ASSERT_TRUE(runUntil([store] { return store->isShown(); }, 3.0f));
    tapItem(store->getCloseButton());
    ASSERT_TRUE(runUntil([panel] { return !storeOver(panel) && !panel->isFlying(); }, 5.0f));
    // A second preselection would show here: tag 1 at 30 coins fits the 50 left, which would give
    // mask 3 and 20 coins.
    EXPECT_EQ(panel->getChosenMask(), 2);
    EXPECT_EQ(coins(), 50);

    tapItem(panel->getStartItem());
    ASSERT_TRUE(runUntil([this] { return owner.started == 1; }, 3.0f));
    EXPECT_EQ(record()->getGamePropsInfo(), 2);
    EXPECT_EQ(owner.closed, 0);
}

TEST_F(PropsPanelTest, CloseTellsTheOwnerAndGivesTheCoinsBack) {
    givePlayerProps(100, 2);
    dealLayout(layoutWith({5, 11}, {{9, 9}}, 9));
    startGame();
    PropsObjectV2* panel = openPanel();
    // The preselected tag 2 has already cost 50 of the 100 coins, before any tap.
    EXPECT_EQ(coins(), 50);
    tapItem(panel->getCloseItem());
    ASSERT_TRUE(runUntil([this] { return owner.closed == 1; }, 3.0f));
    EXPECT_EQ(owner.started, 0);
    EXPECT_EQ(coins(), 100) << "no game takes the props";
}

}  // namespace
