/*
 * Shows a red text over a dimmed layer for a set time and then reports back through a target and
 * method pair. showInScene puts the view on a parent and starts the removal timer. Timer and
 * outside callers both end in remove, which makes the callback and detaches the view.
 */
#include "HelperClass/GameAlterView.h"

#include <new>

#include "orv/actions/DelayTime.h"
#include "orv/actions/Sequence.h"
#include "orv/actions/Visibility.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/RefPtr.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/LabelTTF.h"

namespace {
constexpr std::uint8_t kShadeOpacity = 180;
constexpr float kFontSize = 25;
}  // namespace

GameAlterView* GameAlterView::create(const std::string& text, int seconds, bool swallow,
                                     orv::Ref* target, orv::SEL_CallFunc method) {
    return orv::createAutoreleased(new (std::nothrow) GameAlterView(), &GameAlterView::initWithText,
                                   text, seconds, swallow, target, method);
}

bool GameAlterView::initWithText(const std::string& text, int seconds, bool swallow,
                                 orv::Ref* target, orv::SEL_CallFunc method) {
    if (!Layer::init())
        return false;
    text_ = text;
    seconds_ = seconds;
    swallow_ = swallow;
    target_ = target;
    method_ = method;
    addChild(orv::ColorLayer::create(orv::Color4B(0, 0, 0, kShadeOpacity)), -1);
    orv::LabelTTF* label = orv::LabelTTF::create(text, "Helvetica Bold", kFontSize);
    label->setColor(orv::Color3B(255, 0, 0));
    label->setPosition(240, 160);
    addChild(label);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void GameAlterView::showInScene(orv::Node* parent, float delay) {
    if (!parent)
        return;
    parent->addChild(this, kShownZOrder);
    // The timer starts when the view is added, not when it becomes visible, so the delay is added:
    // 3 seconds with a delay of 0.5 removes it after 3.5.
    if (seconds_ > 0)
        scheduleOnce([this](float) { remove(); }, "remove", static_cast<float>(seconds_) + delay);
    if (delay > 0) {
        setVisible(false);
        runAction(orv::Sequence::create(orv::DelayTime::create(delay), orv::Show::create()));
    }
}

void GameAlterView::remove() {
    // The parent may hold the last reference; keep the view alive to the end.
    orv::RefPtr<GameAlterView> keep(this);
    unschedule("remove");
    orv::Ref* target = target_;
    orv::SEL_CallFunc method = method_;
    // The pair is cleared before the call, so a callback that calls remove() again finds nothing
    // left to call.
    target_ = nullptr;
    method_ = nullptr;
    if (target && method)
        (target->*method)();
    removeFromParent(true);
}

bool GameAlterView::onTouchBegan(orv::Touch* touch) {
    static_cast<void>(touch);
    // Claiming the touch is what blocks it; an unclaimed one passes on although swallowing is
    // switched on.
    return swallow_;
}
