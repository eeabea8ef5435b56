/*
 * Covers the screen with a message and, when asked, a retry and a cancel button.
 * updateInfomation() starts each message, and runDisappearAction() can follow it to take the
 * message away. Blocking touches is separate from being visible: the owner sets it with
 * setTouchValid(), and cancel clears it. Retry only tells the delegate, which decides what happens
 * to the layer next.
 */
#include "UserManager/UserObject/StoreNetShieldLayer.h"

#include <new>

#include "UserManager/UserObject/StoreNetShieldLayerDelegate.h"
#include "orv/actions/DelayTime.h"
#include "orv/actions/Sequence.h"
#include "orv/actions/Visibility.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/LabelTTF.h"
#include "orv/widgets/Menu.h"
#include "orv/widgets/MenuItemLabel.h"

namespace {
constexpr float kShowDelay = 0.1f;
const orv::Color3B kOrange(255, 127, 0);

orv::MenuItemLabel* button(const char* text, int tag, const orv::MenuCallback& callback) {
    orv::LabelTTF* label = orv::LabelTTF::create(text, "Helvetica", 18);
    label->setColor(kOrange);
    orv::MenuItemLabel* item = orv::MenuItemLabel::create(label, callback);
    item->setTag(tag);
    return item;
}
}  // namespace

StoreNetShieldLayer* StoreNetShieldLayer::create() {
    return orv::createAutoreleased(new (std::nothrow) StoreNetShieldLayer(),
                                   &StoreNetShieldLayer::init);
}

bool StoreNetShieldLayer::init() {
    if (!Layer::init())
        return false;
    addChild(orv::ColorLayer::create(orv::Color4B(0, 0, 0, 180)));
    label_ = orv::LabelTTF::create("", "Helvetica Bold", 25);
    label_->setColor(orv::Color3B(255, 0, 0));
    label_->setPosition(240, 160);
    addChild(label_);
    auto pressed = [this](orv::Ref* sender) { buttonPressed(sender); };
    menu_ = orv::Menu::create(
        {button("重试", kRetryTag, pressed), button("取消", kCancelTag, pressed)});
    menu_->alignItemsHorizontallyWithPadding(20);
    menu_->setPosition(240, 80);
    // The buttons need the earlier priority, or the layer, which swallows what it claims, would
    // take their touches while it blocks.
    menu_->setHandlerPriority(kButtonPriority);
    menu_->setVisible(false);
    addChild(menu_);
    setVisible(false);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void StoreNetShieldLayer::updateInfomation(const std::string& text, bool withButtons) {
    menu_->setVisible(false);
    label_->setString(text);
    // Drops a hide still waiting from an earlier message, which would otherwise take the new one
    // away too early.
    stopAllActions();
    runAction(orv::Sequence::create(orv::DelayTime::create(kShowDelay), orv::Show::create()));
    if (withButtons)
        menu_->setVisible(true);
}

// Call it after updateInfomation(), which cancels waiting actions. Both sequences run side by
// side, so the delay should be longer than the 0.1 s before the show: with 0.05 the hide would
// come first and the layer would stay.
void StoreNetShieldLayer::runDisappearAction(float delay) {
    runAction(orv::Sequence::create(orv::DelayTime::create(delay), orv::Hide::create()));
}

const std::string& StoreNetShieldLayer::getMessage() const {
    return label_->getString();
}

// The flag decides, not the visibility, so touches can be blocked even before the message appears.
bool StoreNetShieldLayer::onTouchBegan(orv::Touch* touch) {
    static_cast<void>(touch);
    return touchValid_;
}

void StoreNetShieldLayer::buttonPressed(orv::Ref* sender) {
    auto* item = static_cast<orv::Node*>(sender);
    if (item->getTag() == kRetryTag) {
        if (delegate_)
            delegate_->storeNetShieldLayerRetryRequest();
        return;
    }
    // Any tag other than retry lands here as cancel, and the screen beneath gets its touches back.
    touchValid_ = false;
    setVisible(false);
}
