/*
 * Runs a clipped text strip as a chain of actions: the rise ends in a callback that starts the
 * first pass, and each pass ends in a callback that asks for the next. The count of passes left
 * decides whether that request scrolls the text again or sends the strip back down.
 */
#include "GameScene/GameObject/TextTipNode.h"

#include <new>

#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/ClippingNode.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Sprite.h"

namespace {
const orv::Point kHidden(240, -20);
const orv::Point kShown(240, 10);
constexpr float kElasticPeriod = 0.7f;
constexpr float kWindowWidth = 379;
constexpr float kWindowHeight = 22;
// The window spans x from -189.5 to 189.5, so text whose left edge is at 200 waits just outside
// it. At rest the left edge is at -181, 8.5 inside the window. The last move covers 379, one
// window width, and hides text up to 370.5 wide.
constexpr float kTextStartX = 200;
constexpr float kTextRestX = -181;
constexpr float kTextGoneX = -560;
}  // namespace

const char* const TextTipNode::kRuleText =
    "扑克牌可以与自己大1或者小1的牌进行搭配。K可以和Q与A进行配对";

TextTipNode* TextTipNode::create() {
    return orv::createAutoreleased(new (std::nothrow) TextTipNode(), &TextTipNode::init);
}

bool TextTipNode::init() {
    if (!Layer::init())
        return false;
    setContentSize(orv::Size(0, 0));
    setPosition(kHidden);
    window_ = orv::ClippingNode::create(
        orv::Rect(-kWindowWidth / 2, -kWindowHeight / 2, kWindowWidth, kWindowHeight));
    addChild(window_);
    orv::Sprite* back = orv::Sprite::createWithSpriteFrameName("GameTextTipsBg.png");
    back->setScaleX(1.1f);
    back->setScaleY(1.3f);
    window_->addChild(back, 0);
    label_ = orv::LabelTTF::create(kRuleText, "Helvetica Bold", 12);
    label_->setAnchorPoint(orv::Point(0, 0.5f));
    label_->setPosition(kTextStartX, 0);
    label_->setVisible(false);
    window_->addChild(label_, 1);
    return true;
}

void TextTipNode::showTextTip() {
    runAction(orv::Sequence::create(
        orv::EaseElasticOut::create(orv::MoveTo::create(1.0f, kShown), kElasticPeriod),
        orv::CallFunc::create([this] { showNextTextTips(); })));
}

void TextTipNode::showNextTextTips() {
    // Counting down before the test gives exactly kPasses passes: 3 becomes 2, 1 and 0 for the
    // three scrolls, and the fourth call reaches -1 and lowers the strip. A pass takes 2.5 + 3 + 1
    // + 1.5 = 8 seconds.
    --passesLeft_;
    if (passesLeft_ < 0) {
        label_->setVisible(false);
        runAction(orv::EaseElasticIn::create(orv::MoveTo::create(1.0f, kHidden), kElasticPeriod));
        return;
    }
    label_->setVisible(true);
    label_->setPosition(kTextStartX, 0);
    label_->runAction(orv::Sequence::create({
        orv::MoveTo::create(2.5f, orv::Point(kTextRestX, 0)),
        orv::DelayTime::create(3.0f),
        orv::MoveTo::create(1.0f, orv::Point(kTextGoneX, 0)),
        orv::DelayTime::create(1.5f),
        orv::CallFunc::create([this] { showNextTextTips(); }),
    }));
}
