/*
 * Drives a menu with simulated touches and follows them through the dispatcher to the item's
 * callback or to the layer underneath. The fixture builds a scene with a touch-claiming floor
 * layer and a one-button menu; activations_ counts callbacks and the floor counts touches the menu
 * let through, so together they show who received a touch. The tests at the end use no fixture:
 * they cover target-and-selector callbacks, alignment and creation from an array, and each
 * destroys the Director itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/StageTest.h"
#include "orv/base/Array.h"
#include "orv/base/String.h"
#include "orv/director/Director.h"
#include "orv/input/Touch.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/scene/Layer.h"
#include "orv/scene/Scene.h"
#include "orv/widgets/Menu.h"
#include "orv/widgets/MenuItemSprite.h"

using namespace orv;

namespace {

// A full-screen layer under the menu that claims whatever reaches it.
class FloorLayer : public Layer {
public:
    static FloorLayer* create() {
        auto* layer = new FloorLayer();
        layer->init();
        layer->autorelease();
        layer->setTouchEnabled(true);
        return layer;
    }
    // Claiming the touch is harmless to the menu's tests because the count rises only when the
    // menu has not swallowed the touch first.
    bool onTouchBegan(Touch*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

// A menu at the screen centre with one 60 x 30 button on it, covering
// (210, 145) to (270, 175) on the screen.
class MenuTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        scene_ = Scene::create();
        floor_ = FloorLayer::create();
        scene_->addChild(floor_);
        // The callback reads item_ through this when it fires, not when it is created, so
        // comparing the sender with item_ works although create has not returned yet.
        item_ = MenuItemSprite::create(box(60, 30), box(60, 30), box(60, 30), [this](Ref* sender) {
            ++activations_;
            EXPECT_EQ(sender, item_);
        });
        menu_ = Menu::create({item_});
        scene_->addChild(menu_);
        stage(scene_);
    }

    FloorLayer* floor_ = nullptr;
    MenuItemSprite* item_ = nullptr;
    Menu* menu_ = nullptr;
    int activations_ = 0;
};

const Point kOnItem(240, 160);
// Well outside the button's rectangle, whose right edge is at x = 270 and upper edge at y = 175.
const Point kOffItem(400, 300);

}  // namespace

TEST_F(MenuTest, PressSelectsTheItemAndShowsItsSelectedImage) {
    touches()->touchBegan(0, kOnItem);
    EXPECT_TRUE(item_->isSelected());
    EXPECT_EQ(menu_->getSelectedItem(), item_);
    EXPECT_TRUE(item_->getSelectedImage()->isVisible());
    EXPECT_FALSE(item_->getNormalImage()->isVisible());
    touches()->touchEnded(0, kOnItem);
    EXPECT_FALSE(item_->isSelected());
    EXPECT_TRUE(item_->getNormalImage()->isVisible());
    EXPECT_EQ(activations_, 1);
}

TEST_F(MenuTest, OnlyAReleaseOnTheItemActivatesIt) {
    struct Case {
        // The first point begins the touch, the last ends or cancels it, and those between are
        // moves. In "drag off and back" the press leaves the button and returns to (215, 150),
        // just inside its corner at (210, 145), so it is selected again and activates.
        const char* name;
        std::vector<Point> path;  // began, moves..., ended
        bool cancelled;
        int activations;
        bool selectedBeforeEnd;
    } cases[] = {
        {"tap", {kOnItem, kOnItem}, false, 1, true},
        {"drag off and release", {kOnItem, kOffItem, kOffItem}, false, 0, false},
        {"drag off and back",
         {kOnItem, kOffItem, Point(215, 150), Point(215, 150)},
         false,
         1,
         true},
        {"cancelled", {kOnItem, kOnItem}, true, 0, true},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so the count starts afresh for each of them.
        activations_ = 0;
        touches()->touchBegan(0, c.path.front());
        // The condition i + 1 < size leaves the last point for the end of the touch; a two-point
        // path therefore sends no moves.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i)
            touches()->touchMoved(0, c.path[i]);
        // Checked before the touch ends, because afterwards the item is unselected in every case.
        EXPECT_EQ(item_->isSelected(), c.selectedBeforeEnd) << c.name;
        if (c.cancelled) {
            touches()->touchCancelled(0, c.path.back());
        } else {
            touches()->touchEnded(0, c.path.back());
        }
        EXPECT_EQ(activations_, c.activations) << c.name;
        EXPECT_FALSE(item_->isSelected()) << c.name;
        EXPECT_FALSE(menu_->isTrackingTouch()) << c.name;
    }
    // The menu keeps a touch it has claimed even while the finger is off the item, so nothing
    // reaches the floor.
    EXPECT_EQ(floor_->touches, 0);
}

TEST_F(MenuTest, IgnoredTapsFallThroughToTheLayerBelow) {
    struct Case {
        const char* name;
        Point at;
        // Puts the menu in the state under test; undo reverses it, so that the next case starts
        // from a working menu.
        std::function<void()> setUp;
        std::function<void()> undo;
    } cases[] = {
        {"outside the item", kOffItem, [] {}, [] {}},
        {"disabled item", kOnItem, [this] { item_->setEnabled(false); },
         [this] { item_->setEnabled(true); }},
        {"disabled menu", kOnItem, [this] { menu_->setEnabled(false); },
         [this] { menu_->setEnabled(true); }},
        {"hidden item", kOnItem, [this] { item_->setVisible(false); },
         [this] { item_->setVisible(true); }},
        {"hidden ancestor", kOnItem, [this] { scene_->setVisible(false); },
         [this] { scene_->setVisible(true); }},
    };
    for (const Case& c : cases) {
        floor_->touches = 0;
        c.setUp();
        touches()->injectTap(c.at);
        EXPECT_EQ(activations_, 0) << c.name;
        // Exactly one touch on the floor shows that the menu declined the tap at its beginning
        // instead of claiming it and doing nothing.
        EXPECT_EQ(floor_->touches, 1) << c.name;
        c.undo();
    }
    item_->setEnabled(false);
    EXPECT_TRUE(item_->getDisabledImage()->isVisible());
    EXPECT_FALSE(item_->getNormalImage()->isVisible());
}

TEST_F(MenuTest, MenuAtItsPriorityIsServedBeforeALayerAtZeroAndSwallows) {
    EXPECT_EQ(touches()->getPriority(menu_), Menu::kHandlerPriority);
    EXPECT_EQ(touches()->getPriority(floor_), 0);
    touches()->injectTap(kOnItem);
    EXPECT_EQ(activations_, 1);
    EXPECT_EQ(floor_->touches, 0);
}

TEST_F(MenuTest, PriorityChangeDuringAPressKeepsThePress) {
    touches()->touchBegan(0, kOnItem);
    // The priority changes between begin and end, so moving the handler in the dispatcher must not
    // lose the touch it has claimed. The later tap shows that the menu still gets new touches at
    // its new priority.
    menu_->setHandlerPriority(-143);
    touches()->touchEnded(0, kOnItem);
    EXPECT_EQ(activations_, 1);
    EXPECT_EQ(touches()->getPriority(menu_), -143);
    touches()->injectTap(kOnItem);
    EXPECT_EQ(activations_, 2);
}

TEST_F(MenuTest, CallbackThatRemovesTheMenuRunsOnceAndLeavesNothingBehind) {
    // The menu leaves the scene from inside its own item's callback, while the touch that caused
    // it is still being delivered.
    item_->setCallback([this](Ref*) {
        ++activations_;
        menu_->removeFromParent();
    });
    touches()->injectTap(kOnItem);
    Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(activations_, 1);
    EXPECT_FALSE(touches()->isRegistered(menu_));
}

TEST_F(MenuTest, RemovingThePressedItemEndsThePress) {
    touches()->touchBegan(0, kOnItem);
    // The menu must forget the item as it goes: the release that follows comes where the button
    // was, yet must not activate it.
    menu_->removeChild(item_);
    touches()->touchEnded(0, kOnItem);
    EXPECT_EQ(activations_, 0);
    EXPECT_EQ(menu_->getSelectedItem(), nullptr);
}

TEST(MenuSelectors, SelectorFormCallsTheTargetWithTheItem) {
    struct Target : Ref {
        void pressed(Ref* sender) { senders.push_back(sender); }
        std::vector<Ref*> senders;
    };
    // Lives on the stack and outlasts the Director destroyed at the end, so the item never holds a
    // dead target.
    Target target;
    Scene* scene = Scene::create();
    MenuItemSprite* item =
        MenuItemSprite::create(box(60, 30), nullptr, &target, orv_menu_selector(Target::pressed));
    scene->addChild(Menu::create({item}));
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoop(1.0f / 60);
    Director::getInstance()->getTouchDispatcher()->injectTap(kOnItem);
    EXPECT_EQ(target.senders, std::vector<Ref*>{item});
    Director::destroyInstance();
}

TEST(MenuLayout, AlignLinesItemsUpAroundTheOriginByScaledSize) {
    MenuItemSprite* small = MenuItemSprite::create(box(40, 20), nullptr);
    MenuItemSprite* large = MenuItemSprite::create(box(80, 20), nullptr);
    large->setScale(2);
    Menu* menu = Menu::create({small, large});
    // The first item goes on top. The column runs from 35 down to -35: small is centred at 35 - 10
    // = 25, and large starts at 35 - 20 - 10 = 5 and is centred at 5 - 20 = -15.
    menu->alignItemsVerticallyWithPadding(10);
    // 20 + 10 + 40 = 70 high, centred on y = 0.
    EXPECT_EQ(small->getPosition(), Point(0, 25));
    EXPECT_EQ(large->getPosition(), Point(0, -15));
    menu->alignItemsHorizontallyWithPadding(10);
    // 40 + 10 + 160 = 210 wide.
    EXPECT_EQ(small->getPosition(), Point(-85, 0));
    // The row starts at -105: small is centred at -105 + 20 = -85, and large starts at -55 and is
    // centred at -55 + 80 = 25. Both y values return to 0.
    EXPECT_EQ(large->getPosition(), Point(25, 0));
    // Aligning moves the items within the menu, not the menu, which stays at the screen centre.
    EXPECT_EQ(menu->getPosition(), Point(240, 160));
    Director::destroyInstance();
}

TEST(MenuLayout, CreateWithArrayTakesOnlyMenuItems) {
    Array* items = Array::create();
    items->addObject(MenuItemSprite::create(box(10, 10), nullptr));
    items->addObject(String::create("not an item"));
    items->addObject(MenuItemSprite::create(box(10, 10), nullptr));
    // The string in the middle is left out and the item after it is still added.
    EXPECT_EQ(Menu::createWithArray(items)->getChildrenCount(), 2u);
    Director::destroyInstance();
}
