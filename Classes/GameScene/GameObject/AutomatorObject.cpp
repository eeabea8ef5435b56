#include "GameScene/GameObject/AutomatorObject.h"

#include <algorithm>
#include <new>

#include "GameScene/GameManager.h"
#include "GameScene/GameObject/BundleCard.h"
#include "GameScene/GameObject/BundleObject.h"
#include "GameScene/GameObject/FlopObject.h"
#include "GameScene/GameObject/SlotCard.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"

namespace {

const char* const kReplanKey = "automator_replan";

GameManager* game() {
    return GameManager::sharedGameManagerIfAny();
}

}  // namespace

AutomatorObject* AutomatorObject::automatorObject() {
    return orv::createAutoreleased(new (std::nothrow) AutomatorObject(), &AutomatorObject::init);
}

bool AutomatorObject::init() {
    return Node::init();
}

void AutomatorObject::openAutomator(int moves) {
    if (moves < 1 || automatorState_)
        return;
    originAutomatorStep_ = moves;
    remainAutomatorStep_ = moves;
    automatorState_ = true;
    caculateAIOperation();
    startTicking(kTickSeconds);
}

void AutomatorObject::closeAutomator() {
    originAutomatorStep_ = 0;
    remainAutomatorStep_ = 0;
    automatorState_ = false;
    stopTicking();
    unschedule(kReplanKey);
    cleanAIOperationData();
}

void AutomatorObject::startTicking(float delay) {
    schedule(orv_schedule_selector(AutomatorObject::scheduleAutomator), kTickSeconds,
             orv::Node::kRepeatForever, delay);
}

void AutomatorObject::stopTicking() {
    unschedule(orv_schedule_selector(AutomatorObject::scheduleAutomator));
}

void AutomatorObject::cleanAIOperationData() {
    plan_.clear();
    longestPlan_ = 0;
}

void AutomatorObject::resetFlopCardsArray() {
    slotKinds_.fill(0);
    GameManager* manager = game();
    FlopObject* flop = manager ? manager->getFlopObject() : nullptr;
    if (!flop)
        return;
    for (int i = 0; i < AutomatorTable::kSlotCount; ++i) {
        SlotCard* slot = flop->getSlotCard(i);
        // A locked slot, or one still waiting for its card, takes nothing.
        slotKinds_[static_cast<std::size_t>(i)] =
            slot && i < flop->getCurUnlockSlotCount() ? slot->getCardKind() : 0;
    }
}

void AutomatorObject::resetBundleCardsArray() {
    bundleKinds_.fill(0);
    GameManager* manager = game();
    for (int j = 0; manager && j < AutomatorTable::kBundleCount; ++j) {
        BundleObject* bundle = manager->bundleObjectForBundleIndex(j);
        BundleCard* top = bundle ? bundle->getTopCard() : nullptr;
        bundleKinds_[static_cast<std::size_t>(j)] = top ? top->getCardKind() : 0;
    }
}

void AutomatorObject::setCardsConnection(AutomatorTable& table) const {
    table.slotKinds = slotKinds_;
    GameManager* manager = game();
    for (int j = 0; j < AutomatorTable::kBundleCount; ++j) {
        auto& kinds = table.bundleKinds[static_cast<std::size_t>(j)];
        kinds.clear();
        BundleObject* bundle = manager ? manager->bundleObjectForBundleIndex(j) : nullptr;
        orv::Array* cards = bundle ? bundle->getCardsArray() : nullptr;
        for (std::size_t t = 0; cards && t < cards->count(); ++t)
            kinds.push_back(static_cast<BundleCard*>(cards->data()[t])->getCardKind());
    }
}

void AutomatorObject::caculateAIOperation() {
    cleanAIOperationData();
    resetFlopCardsArray();
    resetBundleCardsArray();
    AutomatorTable table;
    setCardsConnection(table);
    std::vector<AutomatorMove> moves = planner_.plan(table, remainAutomatorStep_);
    longestPlan_ = static_cast<int>(moves.size());
    // A stack: the first move on top.
    plan_.assign(moves.rbegin(), moves.rend());
}

std::vector<AutomatorMove> AutomatorObject::pendingMoves() const {
    return std::vector<AutomatorMove>(plan_.rbegin(), plan_.rend());
}

bool AutomatorObject::moveStillPlayable(const AutomatorMove& move) const {
    GameManager* manager = game();
    FlopObject* flop = manager ? manager->getFlopObject() : nullptr;
    BundleObject* bundle = manager ? manager->bundleObjectForBundleIndex(move.bundle) : nullptr;
    BundleCard* top = bundle ? bundle->getTopCard() : nullptr;
    SlotCard* slot = flop ? flop->getSlotCard(move.slot) : nullptr;
    if (!top || !slot || move.slot >= flop->getCurUnlockSlotCount() ||
        bundle->isRunningBundleAnimation())
        return false;
    return GameManager::cardObjectTogetherForCardKind(slot->getCardKind(), top->getCardKind());
}

bool AutomatorObject::playNextMove() {
    if (plan_.empty())
        return false;
    AutomatorMove move = plan_.back();
    // A key card's follow-up collect or a blast may have changed the table
    // since the plan was made: never play a card onto a slot it does not fit.
    if (!moveStillPlayable(move)) {
        caculateAIOperation();
        if (plan_.empty())
            return false;
        move = plan_.back();
    }
    plan_.pop_back();
    game()->cardObjectCollect(game()->bundleObjectForBundleIndex(move.bundle), move.slot);
    return true;
}

void AutomatorObject::scheduleAutomator(float dt) {
    static_cast<void>(dt);
    GameManager* manager = game();
    if (!automatorState_ || !manager || manager->getGameEnd()) {
        closeAutomator();
        return;
    }
    bool replanAfterFlop = false;
    if (!playNextMove()) {
        FlopObject* flop = manager->getFlopObject();
        if (!flop || flop->getCurFlopCardCount() <= 0) {
            closeAutomator();
            return;
        }
        manager->flopObjectFlopCard();
        replanAfterFlop = true;
    }
    // The move may have ended the game, which closes auto-play.
    if (!automatorState_)
        return;
    if (--remainAutomatorStep_ <= 0) {
        closeAutomator();
        return;
    }
    if (replanAfterFlop) {
        stopTicking();
        scheduleOnce(
            [this](float) {
                caculateAIOperation();
                startTicking(kTickSeconds);
            },
            kReplanKey, kTickSeconds);
    }
}
