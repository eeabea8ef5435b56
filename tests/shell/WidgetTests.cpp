// The shared buttons and message layers: how they look while pressed, what
// they load, and which touches they let through.

#include "HelperClass/GameAlterView.h"
#include "HelperClass/MenuItemColorSprite.h"
#include "HelperClass/MenuItemScaleSprite.h"
#include "HelperClass/MenuItemSrpite_Card.h"
#include "UserManager/UserObject/StoreNetShieldLayer.h"
#include "orv/actions/ActionManager.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/scene/Scene.h"
#include "orv/scene/Sprite.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/widgets/Menu.h"
#include "shell/ShellTestSupport.h"

namespace {

// Puts the shared buttons, the alert view and the shield on a running scene, works them by direct
// calls or injected touches, and reads back their look, their loaded frames and their timing. The
// scene starts with a counting layer, and widgets are added after it, so below->began tells how
// many touches a widget let through. Time passes only through play() and mainLoop(), which lets a
// test stop just before and just after a change is due.
class WidgetTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        scene = orv::Scene::create();
        below = CountingLayer::create();
        scene->addChild(below);
        runScene(scene);
    }
    orv::Scene* scene = nullptr;
    CountingLayer* below = nullptr;
};

orv::Sprite* picture() {
    // No art is loaded; the explicit size is what gives an item made from this sprite its 80 x 40
    // area.
    orv::Sprite* sprite = orv::Sprite::create();
    sprite->setContentSize(orv::Size(80, 40));
    return sprite;
}

}  // namespace

TEST_F(WidgetTest, ScaleItemSpringsBackFromWhereThePressHadGot) {
    MenuItemScaleSprite* item = MenuItemScaleSprite::create(picture(), nullptr, nullptr);
    EXPECT_EQ(item->getContentSize(), orv::Size(80, 40));
    // Half of 80 x 40, the middle of the item, so scaling keeps the picture centred.
    EXPECT_EQ(item->getNormalSprite()->getPosition(), orv::Point(40, 20));
    scene->addChild(orv::Menu::create({item}));
    play(0.05f);
    item->selected();
    // Short enough to catch the press while its scaling is still under way.
    play(0.2f);
    const float pressed = item->getNormalSprite()->getScale();
    EXPECT_LT(pressed, 1.0f);
    EXPECT_NE(pressed, MenuItemScaleSprite::kPressedScale) << "the press finished at once";
    item->unselected();
    // A single frame after the release: the scale may have moved only a little from where the
    // press left it.
    director()->mainLoop(1.0f / 60);
    EXPECT_NEAR(item->getNormalSprite()->getScale(), pressed, 0.1f)
        << "the release jumped instead of starting where the press was";
    play(1.0f);
    EXPECT_FLOAT_EQ(item->getNormalSprite()->getScale(), 1.0f);
    EXPECT_EQ(item->getNormalSprite()->getColor(), orv::Color3B::white());
}

TEST_F(WidgetTest, ColorItemGreysWhilePressedOrDisabled) {
    MenuItemColorSprite* item = MenuItemColorSprite::create(picture(), nullptr, nullptr);
    const orv::Color3B grey(166, 166, 166);
    item->selected();
    EXPECT_EQ(item->getNormalImage()->getColor(), grey);
    item->unselected();
    EXPECT_EQ(item->getNormalImage()->getColor(), orv::Color3B::white());
    item->setEnabled(false);
    // A disabled item takes the same grey as a pressed one, and enabling it brings back white.
    EXPECT_EQ(item->getNormalImage()->getColor(), grey);
    item->setEnabled(true);
    EXPECT_EQ(item->getNormalImage()->getColor(), orv::Color3B::white());
}

TEST_F(WidgetTest, CardItemsHoldTheEffectFramesWhileAnyLives) {
    writeAtlas(MenuItemSrpite_Card::kEffectFrames, {"btn_circle_1.png"});
    orv::SpriteFrameCache* frames = orv::SpriteFrameCache::getInstance();
    // The count is shared by all card items, so one left alive elsewhere would upset the checks
    // below.
    ASSERT_EQ(MenuItemSrpite_Card::liveCount(), 0);
    // The second round shows that the frames load again after the last item of the first round let
    // them go.
    for (int round = 0; round < 2; ++round) {
        orv::RefPtr<MenuItemSrpite_Card> first(
            MenuItemSrpite_Card::create("pausenode_resume.png", nullptr, nullptr));
        orv::RefPtr<MenuItemSrpite_Card> second(
            MenuItemSrpite_Card::create(picture(), picture(), nullptr, nullptr));
        EXPECT_TRUE(frames->isLoaded(MenuItemSrpite_Card::kEffectFrames));
        first.reset();
        EXPECT_TRUE(frames->isLoaded(MenuItemSrpite_Card::kEffectFrames));
        second.reset();
        // A reference still waiting in the autorelease pool would keep an item alive after its
        // RefPtr is reset, so the pool is emptied before the count is read.
        orv::AutoreleasePool::getInstance()->clear();
        EXPECT_EQ(MenuItemSrpite_Card::liveCount(), 0);
        EXPECT_FALSE(frames->isLoaded(MenuItemSrpite_Card::kEffectFrames)) << "round " << round;
    }
}

TEST_F(WidgetTest, CardItemSpinsItsEffectOnlyWhilePressed) {
    int pressed = 0;
    MenuItemSrpite_Card* item = MenuItemSrpite_Card::create(picture(), picture(), nullptr, nullptr);
    item->setCallback([&](orv::Ref*) { ++pressed; });
    orv::Menu* menu = orv::Menu::create({item});
    // Places the menu where the touches land, so that they hit the item.
    menu->setPosition(240, 160);
    scene->addChild(menu);
    touches()->touchBegan(1, orv::Point(240, 160));
    // Stops the test if there is no effect sprite, since the lines below use it.
    ASSERT_NE(item->getEffectSprite(), nullptr);
    EXPECT_TRUE(item->getEffectSprite()->isVisible());
    touches()->touchEnded(1, orv::Point(240, 160));
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(item->isActivated());
    EXPECT_FALSE(item->getEffectSprite()->isVisible());
    // A second press builds the animation again.
    touches()->touchBegan(2, orv::Point(240, 160));
    play(0.5f);
    EXPECT_TRUE(item->getEffectSprite()->isVisible());
    // Being visible does not prove that the effect moves; a running action on it does.
    EXPECT_GT(
        director()->getActionManager()->numberOfRunningActionsInTarget(item->getEffectSprite()),
        0u);
    // A cancelled touch has to hide the effect just as a lifted one does.
    touches()->touchCancelled(2, orv::Point(240, 160));
    EXPECT_FALSE(item->getEffectSprite()->isVisible());
}

TEST_F(WidgetTest, AlertViewBlocksTouchesOnlyWhenAskedTo) {
    struct Case {
        bool swallow;
        int reachingBelow;
    };
    for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
        // The count would otherwise carry over from the case before.
        below->began = 0;
        GameAlterView* view = GameAlterView::create("体力不足", 0, c.swallow, nullptr, nullptr);
        view->showInScene(scene, 0);
        // A zero-length frame lets the view take its place on the stage before the tap, without
        // using up any of its time.
        director()->mainLoop(0);
        touches()->injectTap(orv::Point(100, 100));
        EXPECT_EQ(below->began, c.reachingBelow) << "swallow " << c.swallow;
        // Taken away so that it cannot stand in the way of the next case's tap.
        view->remove();
    }
}

TEST_F(WidgetTest, AlertViewShowsAfterItsDelayAndLeavesAfterItsTime) {
    struct Listener : orv::Ref {
        void removed() { ++calls; }
        int calls = 0;
    } listener;
    GameAlterView* view =
        GameAlterView::create("x", 2, true, &listener, orv_callfunc_selector(Listener::removed));
    // Keeps the view alive after it leaves the scene, so that its parent can still be asked for.
    orv::RefPtr<GameAlterView> watch(view);
    view->showInScene(scene, 0.5f);
    EXPECT_EQ(view->getZOrder(), GameAlterView::kShownZOrder);
    EXPECT_FALSE(view->isVisible());
    play(0.6f);
    EXPECT_TRUE(view->isVisible());
    // This makes 2.4 s since showInScene, just short of the 0.5 s delay plus 2 s shown; the next
    // 0.2 s passes 2.5 s.
    play(1.8f);
    EXPECT_NE(view->getParent(), nullptr) << "left before seconds + delay";
    play(0.2f);
    EXPECT_EQ(view->getParent(), nullptr);
    // Exactly one call: the listener hears of the removal once.
    EXPECT_EQ(listener.calls, 1);
}

TEST_F(WidgetTest, ShieldShowsAMessageAndHidesAfterItsDelay) {
    StoreNetShieldLayer* shield = StoreNetShieldLayer::create();
    scene->addChild(shield, 10);
    EXPECT_FALSE(shield->isVisible());
    shield->updateInfomation("有效字符为中文,英文和数字,\n请重新输入!", false);
    play(0.15f);
    EXPECT_TRUE(shield->isVisible());
    EXPECT_FALSE(shield->getButtonMenu()->isVisible());
    touches()->injectTap(orv::Point(100, 100));
    EXPECT_EQ(below->began, 1) << "the shield blocks only while its flag is set";
    shield->runDisappearAction(2);
    // The 2 s count from runDisappearAction, not from when the message appeared: still shown at
    // 1.9 s, gone by 2.1 s.
    play(1.9f);
    EXPECT_TRUE(shield->isVisible());
    play(0.2f);
    EXPECT_FALSE(shield->isVisible());
}
