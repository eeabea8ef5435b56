/*
 * Builds a modal payment window whose three buttons all end in answer(), each with its own result.
 * answer() takes the window off the scene and then hands the result to the platform bridge, which
 * carries it on to the game. A window is normally made through showOverRunningScene(), whose null
 * return tells the caller that no player will answer.
 */
#include "VideoManager/DesktopPayWindow.h"

#include <new>
#include <string>

#include "VideoManager/PlatformBridge.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/director/Director.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Scene.h"
#include "orv/widgets/Menu.h"
#include "orv/widgets/MenuItemLabel.h"

namespace {
constexpr int kZOrder = 100000;

orv::MenuItemLabel* button(const char* text, const orv::MenuCallback& callback) {
    orv::LabelTTF* label = orv::LabelTTF::create(text, "Helvetica Bold", 18);
    label->setColor(orv::Color3B(255, 255, 255));
    return orv::MenuItemLabel::create(label, callback);
}
}  // namespace

DesktopPayWindow* DesktopPayWindow::create(int product) {
    return orv::createAutoreleased(new (std::nothrow) DesktopPayWindow(),
                                   &DesktopPayWindow::initWithProduct, product);
}

DesktopPayWindow* DesktopPayWindow::showOverRunningScene(int product) {
    orv::Scene* scene = orv::Director::getInstance()->getRunningScene();
    DesktopPayWindow* window = scene ? create(product) : nullptr;
    if (window)
        scene->addChild(window, kZOrder);
    return window;
}

bool DesktopPayWindow::initWithProduct(int product) {
    if (!Layer::init())
        return false;
    addChild(orv::ColorLayer::create(orv::Color4B(0, 0, 0, 160), 480, 320));
    orv::ColorLayer* box = orv::ColorLayer::create(orv::Color4B(40, 52, 90, 255), 300, 150);
    // Centres the 300 by 150 box on the 480 by 320 screen: (480 - 300) / 2 = 90 and (320 - 150) /
    // 2 = 85.
    box->setPosition(90, 85);
    addChild(box);
    // Products count from 0 but are shown from 1, so product 0 reads as 1.
    orv::LabelTTF* title = orv::LabelTTF::create(
        "话费支付 (桌面测试)\n商品 " + std::to_string(product + 1), "Helvetica Bold", 16);
    title->setPosition(240, 195);
    addChild(title);
    payItem_ = button("支付", [this](orv::Ref*) { answer(kPaid); });
    cancelItem_ = button("取消", [this](orv::Ref*) { answer(kCancelled); });
    failItem_ = button("失败", [this](orv::Ref*) { answer(kFailed); });
    orv::Menu* menu = orv::Menu::create({payItem_, cancelItem_, failItem_});
    menu->alignItemsHorizontallyWithPadding(30);
    menu->setPosition(240, 120);
    // At -5001 the buttons come ahead of the window's own -5000, which would otherwise swallow
    // their touches.
    menu->setTouchPriority(kTouchPriority - 1);
    addChild(menu);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void DesktopPayWindow::answer(int result) {
    if (answered_)
        return;
    answered_ = true;
    // Leaving the parent may drop the last reference, so the window holds itself until the report
    // is done. The bridge is called with the window already gone, and no member may be used after
    // release().
    retain();
    removeFromParent(true);
    if (PlatformBridge* bridge = PlatformBridge::peekInstance())
        bridge->payOrderFinishCallback(result);
    release();
}

bool DesktopPayWindow::onTouchBegan(orv::Touch* touch) {
    static_cast<void>(touch);
    return true;
}
