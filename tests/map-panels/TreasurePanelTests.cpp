// The level treasure panel: its buttons, the scroll to the first treasure
// not collected, the buttons that react, and choosing or closing.

#include "HelperClass/MenuItemScaleSprite.h"
#include "WorldMap/LevelTreasureInfoNode.h"
#include "WorldMap/LevelTreasureInfoNodeDelegate.h"
#include "WorldMap/TreasureButtonNode.h"
#include "map-panels/PanelTestSupport.h"
#include "orv/base/RefPtr.h"
#include "orv/scene/ProgressTimer.h"
#include "orv/widgets/ScrollView.h"

namespace {

class EndCounter : public LevelTreasureInfoNodeDelegate {
public:
    void levelTreasureInfoNodeShowEnd() override { ++shown; }
    void levelTreasureInfoNodehideEnd() override { ++hidden; }
    int shown = 0;
    int hidden = 0;
};

class TreasurePanelTest : public PanelTest {
protected:
    // The panel of the test level, opened from a level node near the left.
    LevelTreasureInfoNode* openPanel(const std::vector<PanelTreasure>& treasures) {
        givePlayer(100, {});
        loadLevel(treasures);
        levelNode_ = orv::Node::create();
        levelNode_->setPosition(80, 60);
        stage()->addChild(levelNode_);
        LevelTreasureInfoNode* panel =
            LevelTreasureInfoNode::showOnMap(stage(), kLevel, levelNode_, &ends, &host);
        EXPECT_TRUE(runUntil(
            [panel] { return panel->getListView() && panel->getListView()->isVisible(); }, 2.0f));
        step(0.3f);  // the scroll to the first uncollected treasure
        return panel;
    }

    static std::vector<PanelTreasure> collectedFirst(int count, int collected) {
        std::vector<PanelTreasure> list;
        for (int i = 0; i < count; ++i)
            list.push_back({i + 1, i < collected, "1-1-0"});
        return list;
    }

    static std::vector<bool> enabled(LevelTreasureInfoNode* panel) {
        std::vector<bool> result;
        for (TreasureButtonNode* b : panel->getTreasureButtons())
            result.push_back(b->isMenuItemEnabled());
        return result;
    }

    PanelHost host;
    EndCounter ends;
    orv::Node* levelNode_ = nullptr;
};

TEST_F(TreasurePanelTest, OnlyCollectedTreasuresShowTheirStars) {
    LevelTreasureInfoNode* panel = openPanel({{1, true, "1-0-1"}, {2, false, "1-1-1"}});
    const auto& buttons = panel->getTreasureButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_TRUE(buttons[0]->getIsComplete());
    EXPECT_EQ(buttons[0]->getStarCount(), 2);
    EXPECT_FALSE(buttons[1]->getIsComplete());
    EXPECT_EQ(buttons[1]->getStarCount(), 0) << "an uncollected treasure shows no stars";
    EXPECT_EQ(ends.shown, 1);
    EXPECT_EQ(panel->getScrollBack()->getPercentage(), 100);
    EXPECT_EQ(timesPlayed("map_scroll_spread.mp3"), 1u);
    EXPECT_TRUE(orv::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
}

// Where the list opens, by how many treasures the level has and how many of
// the first ones are collected.
struct Opening {
    const char* name;
    int count;
    int collected;
    float offset;
    std::vector<bool> enabled;
};

class OpeningTest : public TreasurePanelTest, public ::testing::WithParamInterface<Opening> {};

TEST_P(OpeningTest, TheListOpensOnTheFirstTreasureNotCollected) {
    const Opening& c = GetParam();
    LevelTreasureInfoNode* panel = openPanel(collectedFirst(c.count, c.collected));
    EXPECT_FLOAT_EQ(panel->getListView()->getContentOffset().x, c.offset);
    EXPECT_EQ(enabled(panel), c.enabled);
    // The arrows show while more lies to either side.
    EXPECT_EQ(panel->getMenuButton(LevelTreasureInfoNode::kLeftArrowTag)->isVisible(),
              c.offset < 0);
    EXPECT_EQ(panel->getMenuButton(LevelTreasureInfoNode::kRightArrowTag)->isVisible(),
              c.count > 3 && c.offset > 300 - (90.0f * c.count + 30));
}

const Opening kOpenings[] = {
    {"threeTreasures", 3, 2, 0, {true, true, true}},
    // The fourth one lies half outside the view: it does not react.
    {"fiveNoneCollected", 5, 0, 0, {true, true, true, false, false}},
    {"fiveFirstFourCollected", 5, 4, -180, {false, false, true, true, true}},
};

INSTANTIATE_TEST_SUITE_P(Levels, OpeningTest, ::testing::ValuesIn(kOpenings),
                         [](const ::testing::TestParamInfo<Opening>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(TreasurePanelTest, AButtonHalfOutsideTheListDoesNotChoose) {
    LevelTreasureInfoNode* panel = openPanel(collectedFirst(5, 0));
    tapAt(centreOf(panel->getTreasureButtons()[3]->getButton()));
    step(1.0f);
    EXPECT_EQ(panel->getParent(), stage());
    EXPECT_TRUE(host.propsViews.empty());
}

TEST_F(TreasurePanelTest, TheRightArrowScrollsOnAndTheButtonsFollow) {
    LevelTreasureInfoNode* panel = openPanel(collectedFirst(5, 0));
    tapAt(centreOf(panel->getMenuButton(LevelTreasureInfoNode::kRightArrowTag)));
    step(0.5f);
    EXPECT_FLOAT_EQ(panel->getListView()->getContentOffset().x, -90);
    EXPECT_EQ(enabled(panel), (std::vector<bool>{false, true, true, true, false}));
    EXPECT_TRUE(panel->getMenuButton(LevelTreasureInfoNode::kLeftArrowTag)->isVisible());
}

TEST_F(TreasurePanelTest, LiftingADraggingFingerOnAButtonChoosesNothing) {
    LevelTreasureInfoNode* panel = openPanel(collectedFirst(5, 0));
    const orv::Point on = centreOf(panel->getTreasureButtons()[1]->getButton());
    // From the button's right half to its left: the list follows the finger, which
    // still rests on the button when it lifts.
    dragBy(on + orv::Point(12, 0), orv::Point(-24, 0));
    EXPECT_LT(panel->getListView()->getContentOffset().x, -10);
    step(1.0f);
    EXPECT_EQ(panel->getParent(), stage());
    EXPECT_TRUE(host.propsViews.empty());
    EXPECT_EQ(ends.hidden, 0);
}

// A tap on a treasure or on the close button: the scroll rolls up, flies
// back to its level and the entry panel opens only for a treasure.
struct ScrollLeaving {
    const char* name;
    bool chooses;
};

class ScrollLeavingTest : public TreasurePanelTest,
                          public ::testing::WithParamInterface<ScrollLeaving> {};

TEST_P(ScrollLeavingTest, TheScrollFliesBackAndOpensTheEntryPanelForAChoice) {
    LevelTreasureInfoNode* panel = openPanel({{5, true, "1-0-0"}, {8, false}});
    orv::RefPtr<LevelTreasureInfoNode> keep(panel);
    tapAt(GetParam().chooses ? centreOf(panel->getTreasureButtons()[1]->getButton())
                             : centreOf(panel->getMenuButton(LevelTreasureInfoNode::kCloseTag)));
    stepFrames(1);
    EXPECT_FALSE(orv::Director::getInstance()->getTouchDispatcher()->isDispatchEvents())
        << "no touch while the scroll rolls up";
    ASSERT_TRUE(runUntil([panel] { return panel->getParent() == nullptr; }, 2.0f));
    EXPECT_TRUE(orv::Director::getInstance()->getTouchDispatcher()->isDispatchEvents());
    EXPECT_EQ(ends.hidden, 1);
    EXPECT_EQ(panel->getCard()->getPosition(), orv::Point(80, 60)) << "back in its level node";
    if (GetParam().chooses) {
        EXPECT_EQ(host.propsViews, (std::vector<PanelHost::LevelAndTag>{{kLevel, 8}}));
        EXPECT_EQ(timesPlayed("UI_ClickBtn_1.mp3"), 1u);
    } else {
        EXPECT_TRUE(host.propsViews.empty());
    }
}

const ScrollLeaving kScrollLeavings[] = {{"aTreasure", true}, {"theCloseButton", false}};

INSTANTIATE_TEST_SUITE_P(Taps, ScrollLeavingTest, ::testing::ValuesIn(kScrollLeavings),
                         [](const ::testing::TestParamInfo<ScrollLeaving>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
