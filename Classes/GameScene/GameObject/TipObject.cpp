/*
 * Hints run off one repeating schedule: scheduleTip either spends a pending touch, or asks
 * GameManager for a card, starts that card's hint movement and pauses itself. Resume and clear
 * both go through scheduleTipStart, which does nothing before the wake-up or after the end. A
 * resume that comes too early or too late is therefore harmless to the timing.
 */
#include "GameScene/GameObject/TipObject.h"

#include <new>

#include "GameScene/GameManager.h"
#include "GameScene/GameObject/Card.h"
#include "GameScene/GameObject/TextTipNode.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"

TipObject* TipObject::tipObject(bool withTicker) {
    return orv::createAutoreleased(new (std::nothrow) TipObject(), &TipObject::initTipObject,
                                   withTicker);
}

bool TipObject::initTipObject(bool withTicker) {
    if (!Node::init())
        return false;
    if (withTicker) {
        textTip_ = TextTipNode::create();
        if (textTip_)
            addChild(textTip_);
    }
    return true;
}

void TipObject::runAppearActionStart(float delay) {
    if (textTip_)
        textTip_->showTextTip();
    runAction(orv::Sequence::create(orv::DelayTime::create(delay < 0 ? 0 : delay),
                                    orv::CallFunc::create([this] {
                                        woken_ = true;
                                        scheduleTipStart();
                                    })));
}

void TipObject::scheduleTipStart() {
    if (ended_ || !woken_)
        return;
    tipPause_ = false;
    // Removing the old schedule first lets a repeated resume count a full interval from now.
    unschedule(orv_schedule_selector(TipObject::scheduleTip));
    schedule(orv_schedule_selector(TipObject::scheduleTip), kTipInterval);
}

void TipObject::scheduleTip(float dt) {
    static_cast<void>(dt);
    if (tipPause_ || ended_)
        return;
    // A touch costs one tick: with ticks at 5, 10 and 15 s, a touch at 7 s is spent at 10 s and
    // the hint can come at 15 s.
    if (tipInterrupt_) {
        tipInterrupt_ = false;
        return;
    }
    GameManager* manager = GameManager::sharedGameManagerIfAny();
    Card* card = manager ? manager->tipObjectGetTipCard() : nullptr;
    // Without a card the schedule stays, so the next tick asks again.
    if (!card)
        return;
    card->runTipActionStart();
    tipObjectPause();
}

void TipObject::scheduleTipEnd() {
    ended_ = true;
    tipPause_ = true;
    unschedule(orv_schedule_selector(TipObject::scheduleTip));
}

void TipObject::tipObjectInterrupt() {
    tipInterrupt_ = true;
}

void TipObject::tipObjectPause() {
    tipPause_ = true;
    unschedule(orv_schedule_selector(TipObject::scheduleTip));
}

void TipObject::tipObjectResume() {
    // Before the wake-up the timing waits for it.
    scheduleTipStart();
}

void TipObject::tipObjectClear() {
    tipObjectResume();
}
