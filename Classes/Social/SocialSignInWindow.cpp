/*
 * Shows a small sign-in page with three buttons and passes the chosen answer to one callback. A
 * button press and a direct call both go through answer(), which takes the window off the stage
 * before it calls back. The answers double as button tags, which is how a button is found again.
 */
#include "Social/SocialSignInWindow.h"

#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/RefPtr.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/LabelTTF.h"
#include "orv/widgets/Menu.h"
#include "orv/widgets/MenuItemLabel.h"

namespace {

const char* const kFont = "Helvetica Bold";

// Maps SignedIn, Failed and Cancelled to the tags 10, 11 and 12; initWithCallback() and
// getButton() must both use it to agree.
int tagOf(SocialSignInWindow::Answer answer) {
    return 10 + static_cast<int>(answer);
}

}  // namespace

SocialSignInWindow* SocialSignInWindow::create(Callback callback) {
    return orv::createAutoreleased(new (std::nothrow) SocialSignInWindow(),
                                   &SocialSignInWindow::initWithCallback, std::move(callback));
}

bool SocialSignInWindow::initWithCallback(Callback callback) {
    if (!Layer::init())
        return false;
    callback_ = std::move(callback);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    addChild(orv::ColorLayer::create(orv::Color4B(0, 0, 0, 160), 480, 320), 0);
    orv::ColorLayer* page = orv::ColorLayer::create(orv::Color4B(245, 245, 240, 255), 260, 180);
    // A page of 260 x 180 placed here is centred on the 480 x 320 stage: 110 + 130 = 240 and 70 +
    // 90 = 160.
    page->setPosition(110, 70);
    addChild(page, 1);
    orv::LabelTTF* title = orv::LabelTTF::create("社交网络登录（测试）", kFont, 15);
    title->setColor(orv::Color3B(200, 40, 40));
    title->setPosition(240, 225);
    addChild(title, 2);

    orv::Menu* menu = orv::Menu::create();
    menu->setPosition(0, 0);
    menu->setHandlerPriority(kMenuTouchPriority);
    addChild(menu, 3);
    const struct {
        const char* text;
        Answer answer;
        float y;
    } buttons[] = {{"以测试身份登录", Answer::SignedIn, 185},
                   {"登录失败", Answer::Failed, 140},
                   {"取消", Answer::Cancelled, 95}};
    for (const auto& b : buttons) {
        orv::LabelTTF* label = orv::LabelTTF::create(b.text, kFont, 14);
        label->setColor(orv::Color3B(40, 40, 60));
        // Copied for the lambda to capture by value, as `b` refers to a local array that is gone
        // when the button is pressed.
        const Answer answer = b.answer;
        orv::MenuItemLabel* item =
            orv::MenuItemLabel::create(label, [this, answer](orv::Ref*) { this->answer(answer); });
        item->setTag(tagOf(b.answer));
        item->setPosition(240, b.y);
        menu->addChild(item);
    }
    return true;
}

// The menu is not kept in a field, so it is looked up by type among the children; null when there
// is none.
orv::Node* SocialSignInWindow::getButton(Answer answer) const {
    for (orv::Node* child : getChildren()) {
        if (auto* menu = dynamic_cast<orv::Menu*>(child))
            return menu->getChildByTag(tagOf(answer));
    }
    return nullptr;
}

void SocialSignInWindow::answer(Answer answer) {
    if (answered_)
        return;
    // Set before anything else, so that a second press, or a call from within the callback, does
    // not answer twice.
    answered_ = true;
    // Holds the window through its removal, since callback_ is a member and is still needed
    // afterwards.
    orv::RefPtr<SocialSignInWindow> keep(this);
    removeFromParent();
    if (callback_)
        callback_(answer);
}

bool SocialSignInWindow::onTouchBegan(orv::Touch* touch) {
    static_cast<void>(touch);
    return true;
}
