/*
 * Exercises the three kinds of menu item: which image a sprite item shows, how a label item zooms
 * and changes colour, and how a toggle steps through its items. The fixture stages a scene, and
 * show() puts an item in a menu at the screen centre, so that touches sent to kCentre land on it.
 * Tests of images and colours alone call the item directly and need no menu.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/StageTest.h"
#include "orv/base/Log.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/scene/Scene.h"
#include "orv/widgets/Menu.h"
#include "orv/widgets/MenuItemLabel.h"
#include "orv/widgets/MenuItemSprite.h"
#include "orv/widgets/MenuItemToggle.h"

using namespace orv;

namespace {

class MenuItemTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        stage();
    }
    // Puts the item alone in a menu at the screen centre.
    void show(MenuItem* item) { scene_->addChild(Menu::create({item})); }
};

const Point kCentre(240, 160);

}  // namespace

TEST_F(MenuItemTest, SpriteItemShowsTheImageForItsStateWithFallbacks) {
    struct Case {
        bool withSelected;
        bool withDisabled;
        bool enabled;
        bool selected;
        int shown;  // 0 normal, 1 selected, 2 disabled
    } cases[] = {
        {true, true, true, false, 0},   {true, true, true, true, 1},
        {true, true, false, false, 2},  {false, false, true, true, 0},
        {true, false, false, false, 0},
    };
    // A state without its own image falls back to the normal one: the fourth row is selected and
    // the fifth disabled, both lack that image, and both show image 0.
    for (const Case& c : cases) {
        Node* images[] = {box(50, 20), c.withSelected ? box(50, 20) : nullptr,
                          c.withDisabled ? box(50, 20) : nullptr};
        MenuItemSprite* item = MenuItemSprite::create(images[0], images[1], images[2]);
        item->setEnabled(c.enabled);
        if (c.selected)
            item->selected();
        for (int i = 0; i < 3; ++i) {
            if (images[i]) {
                EXPECT_EQ(images[i]->isVisible(), i == c.shown) << i;
            }
        }
        EXPECT_EQ(item->getContentSize(), Size(50, 20));
    }
    std::vector<std::string> asserts;
    setAssertHandler([&](const std::string& message) { asserts.push_back(message); });
    // The selected image given here cannot stand in for the missing normal one; create returns
    // null and reports the failure once.
    EXPECT_EQ(MenuItemSprite::create(nullptr, box(1, 1)), nullptr);
    resetAssertHandler();
    EXPECT_EQ(asserts, std::vector<std::string>{"a sprite menu item needs a normal image"});
}

TEST_F(MenuItemTest, LabelZoomsWhilePressedAndActivatesAtItsNormalScale) {
    float scaleSeen = 0;
    // Declared before create because the callback captures the variable by reference and reads it
    // when the item fires, by which time it is set.
    MenuItemLabel* item = nullptr;
    item = MenuItemLabel::create(box(80, 20), [&](Ref*) { scaleSeen = item->getScale(); });
    show(item);
    touches()->touchBegan(0, kCentre);
    // The zoom takes time, so the clock has to run before the full scale can be seen.
    Director::getInstance()->runFor(0.2f);
    EXPECT_FLOAT_EQ(item->getScale(), MenuItemLabel::kZoomScale);
    touches()->touchEnded(0, kCentre);
    // No time passes between the release and the callback, so the scale must be put back at once,
    // before the callback runs.
    EXPECT_FLOAT_EQ(scaleSeen, 1.0f);

    // Dragging off unzooms over the same time.
    touches()->touchBegan(0, kCentre);
    Director::getInstance()->runFor(0.05f);
    touches()->touchMoved(0, Point(0, 0));
    Director::getInstance()->runFor(0.2f);
    EXPECT_FLOAT_EQ(item->getScale(), 1.0f);
    touches()->touchEnded(0, Point(0, 0));
}

TEST_F(MenuItemTest, DisabledLabelTakesTheDisabledColourAndGetsItsOwnBack) {
    Node* label = box(80, 20);
    label->setColor(Color3B(255, 185, 132));
    MenuItemLabel* item = MenuItemLabel::create(label);
    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), Color3B(126, 126, 126));
    // Changing the disabled colour of an item that is already disabled recolours the label at
    // once. Enabling it must then restore the first colour, not the grey that red replaced.
    item->setDisabledColor(Color3B::red());
    EXPECT_EQ(label->getColor(), Color3B::red());
    item->setEnabled(true);
    EXPECT_EQ(label->getColor(), Color3B(255, 185, 132));
}

TEST_F(MenuItemTest, ToggleCyclesThroughItsItemsOnEachPress) {
    std::vector<unsigned int> indexes;
    MenuItemToggle* toggle = nullptr;
    MenuItem* on = MenuItemSprite::create(box(40, 40), nullptr);
    MenuItem* off = MenuItemSprite::create(box(60, 30), nullptr);
    toggle = MenuItemToggle::create(
        [&](Ref* sender) {
            EXPECT_EQ(sender, toggle);
            indexes.push_back(toggle->getSelectedIndex());
        },
        {on, off});
    show(toggle);
    for (int i = 0; i < 3; ++i)
        touches()->injectTap(kCentre);
    // The index starts at 0 and has already moved when the callback reads it, so three taps over
    // two items record 1, 0, 1.
    EXPECT_EQ(indexes, (std::vector<unsigned int>{1, 0, 1}));
    EXPECT_EQ(toggle->getSelectedItem(), off);
    // The shown item is the toggle's sole child, and the toggle takes its size, here 60 x 30 from
    // off.
    ASSERT_EQ(toggle->getChildrenCount(), 1u);
    EXPECT_EQ(toggle->getChildren()[0], off);
    EXPECT_EQ(toggle->getContentSize(), Size(60, 30));

    toggle->setEnabled(false);
    // Disabling the toggle reaches its items too, including on, which is not being shown.
    EXPECT_FALSE(on->isEnabled());
    touches()->injectTap(kCentre);
    EXPECT_EQ(indexes.size(), 3u);
}
