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
    unschedule(orv_schedule_selector(AutomatorObject::waitForTick));
    unschedule(kReplanKey);
    // A plan still being made is of no use now (its worker is let finish).
    planning_ = {};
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
    // The worker owns its copy of the table and its own planner; a plan
    // started before (auto-play closed and opened again) is finished first.
    planning_ = std::async(std::launch::async, [table, moves = remainAutomatorStep_] {
        AutomatorPlanner planner;
        return planner.plan(table, moves);
    });
}

// The worker has had a tick (0.3 s) or a frame since the plan started, far
// longer than the bounded search takes, so this does not wait in play; it
// does wait when the machine is slower than that, which keeps the genie's
// moves on the same ticks on every machine.
void AutomatorObject::takePlan() {
    if (!planning_.valid())
        return;
    std::vector<AutomatorMove> moves = planning_.get();
    longestPlan_ = static_cast<int>(moves.size());
    // A stack: the first move on top.
    plan_.assign(moves.rbegin(), moves.rend());
}

std::vector<AutomatorMove> AutomatorObject::pendingMoves() {
    takePlan();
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

bool AutomatorObject::topCardTurning(int bundle) const {
    GameManager* manager = game();
    BundleObject* object = manager ? manager->bundleObjectForBundleIndex(bundle) : nullptr;
    BundleCard* top = object ? object->getTopCard() : nullptr;
    return top && !top->canCollectBundleCard();
}

AutomatorObject::TickResult AutomatorObject::playNextMove() {
    takePlan();
    if (plan_.empty())
        return TickResult::Nothing;
    const AutomatorMove move = plan_.back();
    // The card under the last one taken is still turning over: a player
    // could not take it yet either.
    if (topCardTurning(move.bundle))
        return TickResult::Wait;
    // A key card's follow-up collect or a blast may have changed the table
    // since the plan was made: never play a card onto a slot it does not fit.
    if (!moveStillPlayable(move)) {
        caculateAIOperation();
        return TickResult::Wait;
    }
    plan_.pop_back();
    game()->cardObjectCollect(game()->bundleObjectForBundleIndex(move.bundle), move.slot);
    return TickResult::Played;
}

void AutomatorObject::scheduleAutomator(float dt) {
    if (runTick(dt) == TickResult::Wait) {
        stopTicking();
        schedule(orv_schedule_selector(AutomatorObject::waitForTick), 0.0f,
                 orv::Node::kRepeatForever, 0.0f);
    }
}

// A put-off tick tries again every frame and, once it has played, the
// ticks go on 0.3 s apart from there.
void AutomatorObject::waitForTick(float dt) {
    if (!planning_.valid() && !plan_.empty() && topCardTurning(plan_.back().bundle))
        return;
    if (runTick(dt) == TickResult::Wait)
        return;
    unschedule(orv_schedule_selector(AutomatorObject::waitForTick));
    // Unless auto-play ended or a flop's new plan is due first.
    if (automatorState_ && !isScheduled(kReplanKey))
        startTicking(kTickSeconds);
}

AutomatorObject::TickResult AutomatorObject::runTick(float dt) {
    static_cast<void>(dt);
    GameManager* manager = game();
    if (!automatorState_ || !manager || manager->getGameEnd()) {
        closeAutomator();
        return TickResult::Nothing;
    }
    bool replanAfterFlop = false;
    const TickResult played = playNextMove();
    if (played == TickResult::Wait)
        return played;
    if (played == TickResult::Nothing) {
        FlopObject* flop = manager->getFlopObject();
        if (!flop || flop->getCurFlopCardCount() <= 0) {
            closeAutomator();
            return played;
        }
        manager->flopObjectFlopCard();
        replanAfterFlop = true;
    }
    // The move may have ended the game, which closes auto-play.
    if (!automatorState_)
        return played;
    if (--remainAutomatorStep_ <= 0) {
        closeAutomator();
        return played;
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
    return played;
}
