/*
 * Plays the genie's states on one child sprite. A request enters through updateImmortalAnimation,
 * which picks the operation for the state; that operation calls enterState, which swaps sounds,
 * cancels leftovers of the previous state and starts the new frames. When a one-shot state has
 * played, changeAnimationFinished starts the next state, schedules the return to idle or reports
 * to the GameManager. The stored animationType_ links these steps, as repeats, the nervous filter
 * and the finish handling all read it. Requests have no effect until animationValid_ is set, which
 * runAppearActionStart does after its delay.
 */
#include "GameScene/GameObject/ImmortalObject.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "GameScene/GameManager.h"
#include "HelperClass/AnimationStrong.h"
#include "orv/actions/Actions.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/SpriteFrameCache.h"

namespace {

constexpr int kAtlasCount = 4;
// Shared by idleAfter, which schedules under this key, and enterState, which cancels by it.
const char* const kPendingIdleKey = "immortal_pending_idle";

// How a state looks and sounds. A null sound means that enterState plays no one-off effect; the
// nervous state has null here because its looping sound is started separately.
struct StateLook {
    const char* frames;
    int frameCount;
    const char* sound;
};

// Indexed by state 0..17; the idle family uses entry 0.
const StateLook kLooks[] = {
    {"Immortal_15", 13, nullptr},
    {"Immortal_15", 13, nullptr},
    {"Immortal_13", 26, nullptr},
    {"Immortal_11", 16, nullptr},
    {"Immortal_12", 11, nullptr},
    {"Immortal_1", 16, "GameMusic/immortal_clickWrong.mp3"},
    {"Immortal_2", 11, nullptr},
    {"Immortal_9", 14, "GameMusic/immortal_oneclick.mp3"},
    {"Immortal_3", 9, "GameMusic/Immortal_moveScene.mp3"},
    {"Immortal_10", 9, "GameMusic/Immortal_moveScene.mp3"},
    {"Immortal_4", 26, "GameMusic/immortal_combo.mp3"},
    {"Immortal_5", 11, nullptr},
    {"Immortal_14", 11, nullptr},
    {"Immortal_6", 25, nullptr},
    {"Immortal_7", 11, "GameMusic/immortal_false.mp3"},
    {"Immortal_16", 16, "GameMusic/immortal_win.mp3"},
    {"Immortal_8", 16, "GameMusic/immortal_surprise.mp3"},
    {"Immortal_17", 17, nullptr},
};

std::string atlasName(int n) {
    char name[40];
    std::snprintf(name, sizeof name, "ImmortalObjectFrames%d.plist", n);
    return name;
}

// Does nothing when no GameManager exists, so the genie can finish a state without one.
void tellController(int type) {
    if (GameManager* manager = GameManager::sharedGameManagerIfAny())
        manager->immortalObjectUpdataFinished(type);
}

}  // namespace

ImmortalObject* ImmortalObject::create(int type) {
    return orv::createAutoreleased(new (std::nothrow) ImmortalObject(),
                                   &ImmortalObject::initImmortalObject, type);
}

// The nervous effect loops in the shared audio engine, so it has to be stopped here or it would
// play on after the genie is gone.
ImmortalObject::~ImmortalObject() {
    stopNervousLoop();
    for (int n = 1; n <= kAtlasCount; ++n)
        orv::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(atlasName(n));
}

bool ImmortalObject::initImmortalObject(int type) {
    // The genie starts in the idle family whatever the creator passes; it
    // shows nothing of a state before it has appeared.
    static_cast<void>(type);
    if (!Layer::init())
        return false;
    for (int n = 1; n <= kAtlasCount; ++n)
        orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlasName(n));
    // This is the first frame of the appear state, looked up by name, so the atlases have to be
    // loaded before this line.
    sprite_ = orv::Sprite::createWithSpriteFrameName("Immortal_13_1.png");
    addChild(sprite_);
    return true;
}

// The result is always a valid index into kLooks: -3, 1 and 18 all give 0, while 2 to 17 come back
// unchanged.
int ImmortalObject::stateOf(int type) {
    if (type < kImmortalAppearStage || type > kImmortalGatherCards)
        return kImmortalIdle;
    return type;
}

bool ImmortalObject::isLoopingState(int type) {
    const int state = stateOf(type);
    return state == kImmortalIdle || state == kImmortalFailIdle || state == kImmortalWinIdle ||
           state == kImmortalTimeOut;
}

orv::Animation* ImmortalObject::animateWithType(int type) {
    const StateLook& look = kLooks[stateOf(type)];
    // The appear state runs slower than the rest: its 26 frames take about 1.73 s at 1/15 s each,
    // where 1/18 s would give about 1.44 s.
    const float delay = stateOf(type) == kImmortalAppearStage ? 1.0f / 15.0f : 1.0f / 18.0f;
    return AnimationStrong::animationWithFrameString(look.frames, 1, look.frameCount, delay, false);
}

void ImmortalObject::updateImmortalAnimation(int type, float delay) {
    if (!animationValid_)
        return;
    // Idle has no case of its own: stateOf turns 0, 1 and out-of-range values into 0, which lands
    // in the default branch.
    switch (stateOf(type)) {
        case kImmortalAppearStage:
            runAppearStageAction(delay);
            break;
        case kImmortalLightFire:
            runLightFireAction(delay);
            break;
        case kImmortalDearCards:
            runDearCardsAction(delay);
            break;
        case kImmortalClickWrong:
            runClickWrongAction(delay);
            break;
        case kImmortalOpenTreasure:
            runOpenTreasureAction(delay);
            break;
        case kImmortalCollectionTreasures:
            runCollectionTreasuresAction(delay);
            break;
        case kImmortalLeaveScreenLeft:
            runLeaveScreen_LeftAction(delay);
            break;
        case kImmortalLeaveScreenMiddle:
            runLeaveScreen_MiddelAction(delay);
            break;
        case kImmortalDoubleHit:
            runDoubleHitAction(delay);
            break;
        case kImmortalFailIdle:
            runFail_IdleAction(delay);
            break;
        case kImmortalWinIdle:
            runWin_IdleAction(delay);
            break;
        case kImmortalTimeOut:
            runTimeOutAction(delay);
            break;
        case kImmortalGameOver:
            runGameOverAction(delay);
            break;
        case kImmortalGameWin:
            runGameWinAction(delay);
            break;
        case kImmortalMeetKing:
            runMeetKingAction(delay);
            break;
        case kImmortalGatherCards:
            runGatherCardsAction(delay);
            break;
        default:
            runIdleAction(delay);
            break;
    }
}

// Expects a type already reduced by stateOf, because it indexes kLooks directly; the callers pass
// enum constants. The delay holds back only the frames of a one-shot state: the sound starts at
// once, and looping states ignore the delay.
void ImmortalObject::enterState(int type, float delay) {
    if (animationType_ == type)
        return;
    // The nervous sound stops only when another state really takes over: a
    // reaction the nervous genie ignores leaves it playing.
    if (type != kImmortalTimeOut)
        stopNervousLoop();
    // A return to idle may still be waiting from the previous reaction. Left in place, it would
    // cut the new state short, for example one entered 0.05 s after a wrong-touch reaction ended.
    unschedule(kPendingIdleKey);
    const StateLook& look = kLooks[type];
    orv::AudioEngine* audio = orv::AudioEngine::getInstance();
    if (type == kImmortalTimeOut) {
        // The id is kept because stopNervousLoop needs it to end this looping effect.
        nervousSoundId_ = audio->playEffect("GameMusic/immortal_nervous.mp3", true);
        nervousLoopPlaying_ = true;
    } else if (look.sound) {
        audio->playEffect(look.sound);
    }
    // Has to be stored before the one-shot ends, since changeAnimationFinished reads it to decide
    // what follows.
    animationType_ = type;
    // This also drops the finish callback of an interrupted one-shot, so a state that is replaced
    // midway never reaches changeAnimationFinished and is not reported to the controller.
    sprite_->stopAllActions();
    orv::Animate* animate = orv::Animate::create(animateWithType(type));
    if (!animate)
        return;
    if (isLoopingState(type)) {
        sprite_->runAction(orv::RepeatForever::create(animate));
        return;
    }
    // The callback comes last in the sequence, so the finish handling runs after the delay and the
    // full animation.
    sprite_->runAction(orv::Sequence::create({
        orv::DelayTime::create(std::max(delay, 0.0f)),
        animate,
        orv::CallFunc::create([this] { changeAnimationFinished(); }),
    }));
}

// May be called at any time: the flag, not the sound id, tells whether there is a loop to stop, so
// a second call does nothing.
void ImmortalObject::stopNervousLoop() {
    if (!nervousLoopPlaying_)
        return;
    orv::AudioEngine::getInstance()->stopEffect(nervousSoundId_);
    nervousLoopPlaying_ = false;
    nervousSoundId_ = 0;
}

// The return goes through updateImmortalAnimation like any other request, and enterState cancels
// it when another state begins first.
void ImmortalObject::idleAfter(float delay) {
    scheduleOnce([this](float) { updateImmortalAnimation(kImmortalIdle, 0); }, kPendingIdleKey,
                 delay);
}

void ImmortalObject::changeAnimationFinished() {
    const int type = animationType_;
    switch (type) {
        case kImmortalAppearStage:
            // Appearing leads straight into lighting the fire, with a 0.2 s pause before its
            // frames start.
            updateImmortalAnimation(kImmortalLightFire, 0.2f);
            break;
        case kImmortalLightFire:
            orv::AudioEngine::getInstance()->playEffect("GameMusic/immortal_fire.mp3");
            tellController(type);
            idleAfter(0.1f);
            break;
        case kImmortalClickWrong:
        case kImmortalDoubleHit:
        case kImmortalMeetKing:
            // These reactions return to idle by themselves and are not reported to the controller.
            idleAfter(0.1f);
            break;
        case kImmortalOpenTreasure:
        case kImmortalCollectionTreasures:
        case kImmortalLeaveScreenMiddle:
        case kImmortalGameOver:
        case kImmortalGameWin:
            // These states are reported but schedule no return to idle. The genie stays in them
            // until another request arrives, and until then enterState ignores a repeat of the
            // same state.
            tellController(type);
            break;
        // The dear-cards, leave-left and gather-cards states end here, with neither a report nor a
        // return to idle. Looping states have no finish callback.
        default:
            break;
    }
}

// The waiting runs on the layer rather than on the sprite, so the stopAllActions in enterState
// cannot cancel it. The appearAnimation_ flag covers only this wait, not the appear frames that
// follow.
void ImmortalObject::runAppearActionStart(float delay) {
    appearAnimation_ = true;
    runAction(orv::Sequence::create(orv::DelayTime::create(std::max(delay, 0.0f)),
                                    orv::CallFunc::create([this] {
                                        appearAnimation_ = false;
                                        // Must come before the request below, which
                                        // updateImmortalAnimation would otherwise drop.
                                        animationValid_ = true;
                                        updateImmortalAnimation(kImmortalAppearStage, 0);
                                    })));
}

// --- one operation per state
// -------------------------------------------------------------------------

void ImmortalObject::runIdleAction(float delay) {
    // Idle is not filtered by the nervous state, so an idle request ends it and its sound. The
    // delay has no effect, as idle loops.
    enterState(kImmortalIdle, delay);
}

void ImmortalObject::runAppearStageAction(float delay) {
    enterState(kImmortalAppearStage, delay);
}

void ImmortalObject::runLightFireAction(float delay) {
    enterState(kImmortalLightFire, delay);
}

void ImmortalObject::runDearCardsAction(float delay) {
    enterState(kImmortalDearCards, delay);
}

void ImmortalObject::runClickWrongAction(float delay) {
    // A reaction refused here is dropped, not queued: it will not play once the nervous state
    // ends.
    if (animationType_ != kImmortalTimeOut)
        enterState(kImmortalClickWrong, delay);
}

void ImmortalObject::runOpenTreasureAction(float delay) {
    enterState(kImmortalOpenTreasure, delay);
}

void ImmortalObject::runCollectionTreasuresAction(float delay) {
    enterState(kImmortalCollectionTreasures, delay);
}

void ImmortalObject::runLeaveScreen_LeftAction(float delay) {
    enterState(kImmortalLeaveScreenLeft, delay);
}

void ImmortalObject::runLeaveScreen_MiddelAction(float delay) {
    enterState(kImmortalLeaveScreenMiddle, delay);
}

void ImmortalObject::runDoubleHitAction(float delay) {
    // Same filter as for a wrong touch; enterState is not reached, so neither the combo sound nor
    // the frames start.
    if (animationType_ != kImmortalTimeOut)
        enterState(kImmortalDoubleHit, delay);
}

void ImmortalObject::runFail_IdleAction(float delay) {
    enterState(kImmortalFailIdle, delay);
}

void ImmortalObject::runWin_IdleAction(float delay) {
    enterState(kImmortalWinIdle, delay);
}

void ImmortalObject::runTimeOutAction(float delay) {
    // Entering this state starts the looping sound, and the next different state that enterState
    // accepts stops it.
    enterState(kImmortalTimeOut, delay);
}

void ImmortalObject::runGameOverAction(float delay) {
    enterState(kImmortalGameOver, delay);
}

void ImmortalObject::runGameWinAction(float delay) {
    // The end states skip the nervous filter, so a win or a loss takes over from a nervous genie
    // at once.
    enterState(kImmortalGameWin, delay);
}

void ImmortalObject::runMeetKingAction(float delay) {
    // The third and last reaction that a nervous genie ignores.
    if (animationType_ != kImmortalTimeOut)
        enterState(kImmortalMeetKing, delay);
}

void ImmortalObject::runGatherCardsAction(float delay) {
    enterState(kImmortalGatherCards, delay);
}
