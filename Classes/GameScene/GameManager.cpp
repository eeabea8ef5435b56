// Lifetime, objects, states, touches and the end of a game. The collect flow
// and the table queries are in GameManagerCollect.cpp, the calls into each
// feature in GameManager<Feature>.cpp.

#include "GameScene/GameManager.h"

#include <cmath>
#include <new>

#include "GameScene/GameLayer.h"
#include "GameScene/GameObject/BundleCard.h"
#include "GameScene/GameObject/BundleObject.h"
#include "GameScene/GameObject/FlopObject.h"
#include "GameScene/GameObject/GameDisasterObject.h"
#include "GameScene/GameObject/ImmortalAnimationType.h"
#include "GameScene/GameObject/TimeObject.h"
#include "GameScene/HudObject/GameNewAlterNode.h"
#include "HelperClass/Date.h"
#include "HelperClass/NodeStrong.h"
#include "TutorialManager/TutorialObject.h"
#include "UserManager/UserManager.h"
#include "WorldMap/GameWorldMapManager.h"
#include "orv/actions/Actions.h"
#include "orv/base/Array.h"
#include "orv/base/Log.h"
#include "orv/base/RefPtr.h"
#include "orv/input/Touch.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/services/TextureCache.h"

namespace {

// Null before the first game and again after cleanGameManager. While set, it holds the one
// reference that came with new.
GameManager* instance = nullptr;

// The end handlers find and remove these nodes by tag on the HUD node, so the three values must
// stay distinct among that node's children.
constexpr int kStartCaptionTag = 1111;
constexpr int kStreakCaptionTag = 1112;
constexpr int kStreakShadeTag = 1113;
// Sideways movement that turns a touch into a swipe, and the rightward
// distance that flops.
constexpr float kMoveThreshold = 10.0f;
constexpr float kSwipeDistance = 50.0f;
// A wrong touch costs this many seconds, from this map on (the first map is
// forgiving).
constexpr int kWrongTouchPenaltySeconds = 1;
constexpr int kFirstMapWithWrongTouchPenalty = 2;

UserManager* user() {
    return UserManager::sharedUserManager();
}

long nowSeconds() {
    return Date::nowDate()->getTime_t();
}

}  // namespace

// --- lifetime -----------------------------------------------------------------------

GameManager* GameManager::sharedGameManager() {
    // A failed allocation gives null through nothrow, and a failed init is deleted at once. Either
    // way the caller gets null and the next call tries again.
    if (!instance) {
        instance = new (std::nothrow) GameManager();
        if (instance && !instance->init()) {
            delete instance;
            instance = nullptr;
        }
    }
    return instance;
}

GameManager* GameManager::sharedGameManagerIfAny() {
    return instance;
}

// The static pointer is cleared before the release, so code running during destruction already
// finds no manager. The object itself can outlive this call: delayed actions from runAfter and
// showCaption hold their own references to it.
void GameManager::cleanGameManager() {
    GameManager* old = instance;
    instance = nullptr;
    ORV_SAFE_RELEASE(old);
}

// The bundle array is the only member the manager retains. The other objects belong to the game
// layer and must not be released here.
GameManager::~GameManager() {
    ORV_SAFE_RELEASE(bundleObjects_);
}

bool GameManager::init() {
    return true;
}

// Retaining the new array before releasing the old one keeps it alive when both are the same
// array. Null is accepted and simply drops the current one.
void GameManager::setBundleObjects(orv::Array* bundles) {
    ORV_SAFE_RETAIN(bundles);
    ORV_SAFE_RELEASE(bundleObjects_);
    bundleObjects_ = bundles;
}

// A negative delay counts as 0. Without a game layer the action has already run when this returns,
// so callers must not rely on it happening later.
void GameManager::runAfter(float delay, std::function<void()> action) {
    if (!gameLayer_) {
        action();
        return;
    }
    // The actions passed in capture a plain `this`. This reference, held by the callback, keeps
    // that pointer valid even if cleanGameManager runs before the delay is over.
    orv::RefPtr<GameManager> self(this);
    gameLayer_->runAction(
        orv::Sequence::create(orv::DelayTime::create(delay < 0 ? 0 : delay),
                              orv::CallFunc::create([self, action] { action(); })));
}

// --- objects --------------------------------------------------------------------------

void GameManager::initGameObject() {
    // Needs setGameLayer first, because the flop and the bundles are added to that layer. The end
    // panel is not built here; gameEndNotificationFinished makes it once the game is over.
    gameHudObjectInit();
    flopObjectInit();
    bundleObjectInit();
    timeObjectInit();
    scoreObjectInit();
    lineObjectInit();
    tipObjectInit();
    automatorObjectInit();
    immortalSkillObjectInit();
    immortalObjectInit();
    additionalPropsObjectInit();
    propsGameObjectInit();
    musicObjectInit();
}

void GameManager::flopObjectInit() {
    if (!ORV_CHECK(gameLayer_ != nullptr, "游戏层不存在"))
        return;
    FlopObject* flop = FlopObject::createFlopObject(user()->gameModelGetFlopModel());
    if (!flop)
        return;
    // The flop at z-order 3 draws above the bundles at 1. The layer owns it as a child;
    // setFlopObject only stores the pointer.
    gameLayer_->addChild(flop, 3);
    setFlopObject(flop);
}

void GameManager::bundleObjectInit() {
    if (!ORV_CHECK(gameLayer_ != nullptr, "游戏层不存在"))
        return;
    setBundleObjects(orv::Array::createWithCapacity(kBundleCount));
    for (int i = 0; i < kBundleCount; ++i) {
        // Bundles stand 68 points apart at y 50: index 0 at x 35, index 1 at 103, and index 6 at
        // 35 + 6 * 68 = 443.
        BundleObject* bundle =
            BundleObject::createBundleObject(user()->gameModelGetBundleModelForBundleIndex(i),
                                             orv::Point(35.0f + 68.0f * static_cast<float>(i), 50));
        if (!ORV_CHECK(bundle != nullptr, "卡牌束创建失败"))
            continue;
        gameLayer_->addChild(bundle, 1);
        bundleObjects_->addObject(bundle);
    }
}

void GameManager::cleanGameObject() {
    // forgetGameObjects clears gameLayer_, so the pointer is saved first for the pause that
    // follows.
    GameLayer* layer = gameLayer_;
    forgetGameObjects();
    isCollectionMissonTreasure_ = false;
    // Nothing of the old game may run on while the scene hands over.
    NodeStrong::pauseSchedulerAndActionsRecursive(layer);
    orv::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("GameLayer.plist");
    orv::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("GameCard.plist");
    orv::TextureCache::getInstance()->removeTextureForKey("GameLayer.pvr.ccz");
    orv::TextureCache::getInstance()->removeTextureForKey("GameCard.pvr.ccz");
}

// Compares pointers, so a layer freed late, after another one has been set, leaves the current
// game's objects alone.
void GameManager::gameLayerWillBeFreed(GameLayer* layer) {
    if (layer && layer == gameLayer_)
        forgetGameObjects();
}

// Clears pointers only. Flags such as gameEnd_ and gamePause_ keep their values, so a game that
// has ended still refuses input afterwards. The array is emptied before it is released, so another
// holder of it would not see the old bundles either.
void GameManager::forgetGameObjects() {
    if (bundleObjects_)
        bundleObjects_->removeAllObjects();
    setBundleObjects(nullptr);
    gameLayer_ = nullptr;
    propsObjectV2_ = nullptr;
    flopObject_ = nullptr;
    timeObject_ = nullptr;
    scoreObject_ = nullptr;
    lineObject_ = nullptr;
    tipObject_ = nullptr;
    endObject_ = nullptr;
    propsGameObject_ = nullptr;
    automatorObject_ = nullptr;
    gameHudObject_ = nullptr;
    environmentObjectV2_ = nullptr;
    additionalPropsObject_ = nullptr;
    immortalSkillObject_ = nullptr;
    immortalObject_ = nullptr;
    tutorialObject_ = nullptr;
    musicObject_ = nullptr;
    disasterObject_ = nullptr;
}

// --- states -------------------------------------------------------------------------------

void GameManager::gameStateStart() {
    user()->gameModelSetGameTimeStart(nowSeconds());
    bundleObjectBeginMoveDown(0.15f);
    if (flopObject_)
        flopObject_->runAppearActionStart(0.5f);
    timeObjectRunAppearActionStart(0.5f);
    immortalObjectRunAppearActionStart(0.1f);
}

// The caption grows from nothing to 1.2, settles through 0.85 to full size, holds, then swells
// while fading out: 0.6 + 0.3 + 0.1 + 0.5 + 0.8 = 2.3 seconds. It stays a child of `parent` after
// that; the `finished` handler has to remove it by its tag.
void GameManager::showCaption(orv::Node* parent, const char* frame, int zOrder, int tag,
                              std::function<void()> finished) {
    orv::Sprite* caption = orv::Sprite::createWithSpriteFrameName(frame);
    caption->setPosition(240, 160);
    caption->setScale(0);
    parent->addChild(caption, zOrder, tag);
    // `finished` captures a plain `this`, so the manager has to stay alive until the sequence has
    // played.
    orv::RefPtr<GameManager> self(this);
    caption->runAction(orv::Sequence::create({
        orv::ScaleTo::create(0.6f, 1.2f),
        orv::ScaleTo::create(0.3f, 0.85f),
        orv::ScaleTo::create(0.1f, 1.0f),
        orv::DelayTime::create(0.5f),
        orv::Spawn::create(orv::ScaleTo::create(0.8f, 2.2f), orv::FadeOut::create(0.8f)),
        orv::CallFunc::create([self, finished] { finished(); }),
    }));
}

void GameManager::commonShowStartGameNotification() {
    if (orv::Node* hud = gameHudObjectGetNode())
        showCaption(hud, "game_start.png", 10000, kStartCaptionTag,
                    [this] { commonStartGameActionFinished(); });
    // Input is asked to open after 0.35 seconds while the caption plays for 2.3, so the player
    // need not wait for the caption to go.
    gameHudObjectRunHandleUserTouchEnableActionStart(0.35f, true);
    if (flopObject_)
        flopObject_->flopFirstCard(0.3f);
}

void GameManager::commonStartGameActionFinished() {
    if (orv::Node* hud = gameHudObjectGetNode())
        hud->removeChildByTag(kStartCaptionTag);
    if (CheckGameStartGhostCard())
        remindGhostCardFunc(0.1f);
}

// Setting gamePause_ closes the table to touches. Pausing the layer's tree also holds actions
// started through runAfter, so a delayed step of the game waits for gameStateResume.
void GameManager::gameStatePause() {
    gamePause_ = true;
    orv::AudioEngine::getInstance()->pauseAllEffects();
    NodeStrong::pauseSchedulerAndActionsRecursive(gameLayer_);
    showOverlays(false);
}

void GameManager::gameStateResume() {
    gamePause_ = false;
    orv::AudioEngine::getInstance()->resumeAllEffects();
    NodeStrong::resumeSchedulerAndActionsRecursive(gameLayer_);
    showOverlays(true);
}

void GameManager::showOverlays(bool shown) {
    if (!gameLayer_)
        return;
    // The prompt, the monster and the guide stand still with the game; while
    // it is paused they step aside, so the pause panel is seen and answers.
    for (orv::Node* child : gameLayer_->getChildren()) {
        // Matching by type reaches prompts too, for which the manager keeps no pointer.
        if (dynamic_cast<GameNewAlterNode*>(child) || dynamic_cast<GameDisasterObject*>(child) ||
            dynamic_cast<TutorialObject*>(child))
            child->setVisible(shown);
    }
}

// Differs from gameStateReturn only by the restart flag in the record. Both mark the end in the
// record, not in gameEnd_, and leave through the layer's loading animation without passing through
// gameStateEnd.
void GameManager::gameStateRestart() {
    orv::AudioEngine::getInstance()->stopBackgroundMusic();
    user()->gameModelSetGameRestart(true);
    user()->gameModelSetGameEnd(true);
    if (gameLayer_)
        gameLayer_->runLoadingAppearAction();
}

void GameManager::gameStateReturn() {
    orv::AudioEngine::getInstance()->stopBackgroundMusic();
    user()->gameModelSetGameEnd(true);
    if (gameLayer_)
        gameLayer_->runLoadingAppearAction();
}

// The objects are forgotten and the layer paused while gameLayer_ is still known. Opening the
// scene is a static call, so it works although the pointer is null by then. No member may be
// touched after the last call.
void GameManager::gameStateGoLoadingScene() {
    cleanGameObject();
    GameLayer::goGameLoadingScene();
    // Last: this may free the manager.
    cleanGameManager();
}

void GameManager::propsObjectV2ClickStartCallBack(PropsObjectV2* panel) {
    static_cast<void>(panel);
    propsObjectV2_ = nullptr;
    initGameObject();
    environmentObjectStartMove();
}

void GameManager::propsObjectV2ClickBackCallBack(PropsObjectV2* panel) {
    static_cast<void>(panel);
    propsObjectV2_ = nullptr;
    // Stored before gameStateReturn, which sets the end flag but no end type.
    user()->gameModelSetGameEndType(kGameEndLeave);
    gameStateReturn();
}

void GameManager::gameNewAlterNodeAppeared() {
    if (timeObject_)
        timeObject_->pauseTime();
}

void GameManager::gameNewAlterNodeDisappeared(int type, bool flag, int error) {
    static_cast<void>(flag);
    static_cast<void>(error);
    // For any other prompt type the clock is not restarted here, so whoever handles that prompt
    // has to do it.
    if (type == kGameAlterNodeInformation && timeObject_)
        timeObject_->resumeTime();
}

// --- input --------------------------------------------------------------------------------

bool GameManager::commonInterfaceIsEnableUserGameLogicHandle() const {
    // Each of the four conditions locks the table by itself. forceDisableTouch_ starts out true,
    // so a new manager takes no touches until input is unlocked.
    return !gameEnd_ && !gamePause_ && !forceDisableTouch_ && !automatorObjectIsActive();
}

void GameManager::commonInterfaceHandleUserTouch(bool enable) {
    // This is a single flag, not a counter: one unlock undoes any number of earlier locks.
    forceDisableTouch_ = !enable;
}

// --- touches ----------------------------------------------------------------------------

bool GameManager::touchBegan(orv::Touch* touch) {
    if (!commonInterfaceIsEnableUserGameLogicHandle())
        return false;
    // State left by the previous touch must go first: a stale swipeDone_ would make touchMoved
    // ignore this whole touch.
    touchObject_ = kTouchObjectNone;
    swipeDone_ = false;
    touchStart_ = gameLayer_ ? gameLayer_->convertTouchToNodeSpace(touch) : touch->getLocation();
    // The first hit wins: flop, then prop bar, then bundles. With canClickFlopObject_ off, a touch
    // on the flop falls through to the other two.
    if (canClickFlopObject_ && flopObject_ && flopObject_->containsTouchLocation(touch)) {
        touchObject_ = kTouchObjectFlop;
    } else if (propsGameObjectContainsTouch(touch)) {
        touchObject_ = kTouchObjectProps;
    } else if (bundleObjectForTouch(touch)) {
        touchObject_ = kTouchObjectBundle;
    }
    // Claimed even when nothing was hit, because a flop swipe may start on an empty part of the
    // table.
    return true;
}

// Has to be called before the flop, while the cards the player passed over are still the ones on
// the table.
void GameManager::scoldIfCollectWasPossible() {
    if (bundleObjectCanCollectCard())
        immortalObjectUpdateState(kImmortalClickWrong);
}

void GameManager::touchMoved(orv::Touch* touch) {
    if (swipeDone_ || !commonInterfaceIsEnableUserGameLogicHandle())
        return;
    const orv::Point now =
        gameLayer_ ? gameLayer_->convertTouchToNodeSpace(touch) : touch->getLocation();
    // Measured from where the touch began, not from the last move, so slow swipes add up. The sign
    // matters: leftward movement is negative and can cancel a tap but never flops.
    const float dx = now.x - touchStart_.x;
    // Once set, this lasts for the touch. Moving 11 points either way and coming back still does
    // not count as a tap in touchEnded.
    if (std::fabs(dx) > kMoveThreshold)
        touchObject_ = kTouchObjectMoved;
    if (dx <= kSwipeDistance)
        return;
    // A rightward swipe anywhere on the table flops, once per touch.
    swipeDone_ = true;
    // swipeDone_ is already set here, so a swipe made while the flop cannot be used is spent as
    // well; the player has to lift the finger and try again.
    if (canClickFlopObject_ && flopObject_ && flopObject_->canFlopCard()) {
        scoldIfCollectWasPossible();
        const int step = tutorialIndexBeforeMove();
        flopObjectFlopCard();
        tutorialObjectAfterFlop(step, true);
    }
}

void GameManager::touchEnded(orv::Touch* touch) {
    // Input may have been locked since the touch began, for example by the end of the game, so it
    // is checked again.
    if (!commonInterfaceIsEnableUserGameLogicHandle())
        return;
    switch (touchObject_) {
        case kTouchObjectFlop:
            // The finger must also lift on the flop. Vertical movement does not set
            // kTouchObjectMoved, so this test is what cancels a tap dragged up or down off it.
            if (flopObject_ && flopObject_->containsTouchLocation(touch) &&
                flopObject_->canFlopCard()) {
                scoldIfCollectWasPossible();
                const int step = tutorialIndexBeforeMove();
                flopObjectFlopCard();
                tutorialObjectAfterFlop(step, false);
            }
            break;
        case kTouchObjectBundle:
            handleBundleTouchEnded(touch);
            break;
        case kTouchObjectProps:
            user()->gameModelSetIsCostEnergy(true);
            propsGameObjectHandleTouch(touch);
            break;
        default:
            break;
    }
    // Reached for every touch that ends while input is open, swipes and touches on empty table
    // included.
    tipObjectInterrupt();
}

void GameManager::handleBundleTouchEnded(orv::Touch* touch) {
    // The bundle under the lifting finger counts, which may be a neighbour of the one first
    // touched. Lifting outside the bundles or on an empty one costs nothing.
    BundleObject* bundle = bundleObjectForTouch(touch);
    BundleCard* top = bundle ? bundle->getTopCard() : nullptr;
    if (!top)
        return;
    // A negative slot means that no flop slot takes the card, or that there is no flop; the touch
    // is then treated as wrong.
    const int slot = flopObject_ ? flopObject_->indexForCollectCard(top) : -1;
    if (top->canCollectBundleCard() && slot >= 0) {
        user()->gameModelSetIsCostEnergy(true);
        const int step = tutorialIndexBeforeMove();
        cardObjectCollect(bundle, slot);
        tutorialObjectAfterCollect(step);
        return;
    }
    // A wrong touch: the card shakes, the combo breaks and, from the second
    // map on, it costs a second.
    top->runErrorClickActionStart();
    immortalObjectUpdateState(kImmortalClickWrong);
    scoreObjectInterruptCombo();
    if (user()->gameModelGetGameMapTag() >= kFirstMapWithWrongTouchPenalty) {
        // The shown penalty and the one taken from the clock use the same constant so that they
        // agree.
        top->showErrorClickSubTimeBegin(kWrongTouchPenaltySeconds);
        timeObjectSubTime(kWrongTouchPenaltySeconds);
    }
}

// --- game end -------------------------------------------------------------------------------

void GameManager::gameStateEnd(int type) {
    // The first end wins: if time runs out after a victory was declared, the stored type stays
    // victory.
    if (gameEnd_)
        return;
    tutorialCheckKeyTutorialComplete();
    if (flopObject_)
        flopObject_->scheduleGameOverStop();
    timeObjectStop();
    musicObjectStopAllMusic();
    immortalObjectUpdateState(kImmortalLeaveScreenLeft);
    gameEnd_ = true;
    user()->gameModelSetGameEnd(true);
    // Must precede gameEndNotification, which reads the type back from the record.
    user()->gameModelSetGameEndType(type);
    gameEndNotification();
}

void GameManager::gameEndNotification() {
    const int type = user()->gameModelGetGameEndType();
    orv::Node* hud = gameHudObjectGetNode();
    // The broken-streak caption is shown only when there is a streak to lose and the game ended by
    // time or lack of moves. Other endings go straight on. The streak read here is still the old
    // one; gameEndNotificationFinished changes it.
    if (!hud || user()->userModelGetUserWinStreak() <= 0 ||
        (type != kGameEndTimeOver && type != kGameEndNoMove)) {
        gameEndNotificationFinished();
        return;
    }
    // The win streak breaks.
    orv::ColorLayer* shade = orv::ColorLayer::create(orv::Color4B(0, 0, 0, 180), 480, 320);
    shade->setPosition(0, 0);
    hud->addChild(shade, 10000, kStreakShadeTag);
    showCaption(hud, "break_multi.png", 10001, kStreakCaptionTag,
                [this] { gameEndNotificationFinished(); });
}

void GameManager::gameEndNotificationFinished() {
    if (orv::Node* hud = gameHudObjectGetNode()) {
        hud->removeChildByTag(kStreakCaptionTag);
        hud->removeChildByTag(kStreakShadeTag);
    }
    gameHudObjectRemoveLineAddTimeEffect();
    const bool victory = user()->gameModelGetGameEndType() == kGameEndVictory;
    // A victory turns a streak of 3 into 4; every other end type resets it to 0.
    user()->userModelSetUserWinStreak(victory ? user()->userModelGetUserWinStreak() + 1 : 0);
    user()->gameModelSetGameTimeEnd(nowSeconds());
    user()->gameModelSetGameMaxCombo(scoreObjectGetMaxCombo());
    user()->gameModelSetGameMaxMulti(scoreObjectGetMaxMulti());
    // Each emptied bundle is recorded as having earned its treasure. The count test keeps the
    // query within the array when bundles are missing.
    for (int i = 0; i < kBundleCount; ++i) {
        if (bundleObjects_ && static_cast<std::size_t>(i) < bundleObjects_->count() &&
            bundleObjectIsSingleBundleCardsCleanup(i))
            user()->gameModelSetGameBundleHavelCollectTreasure(i);
    }
    // Times, combo, multiplier and treasures are in the record before the panel is made. Score and
    // coins follow later, in endObjectHaveSchedulePlayerCollectAllTreasuresCallBack.
    endObjectInit();
    lineObjectRunDisappearActionStart(0.1f);
    tipObjectScheduleTipEnd();
    propsGameObjectRunDisappearActionStart(0);
    immortalSkillObjectRunDisappearActionStart(0);
    automatorObjectCloseAutomator();
    if (victory) {
        gameEndVictory();
    } else {
        gameEndLoss();
    }
}

void GameManager::gameEndLoss() {
    orv::AudioEngine* audio = orv::AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->playEffect("GameMusic/game_music_failed.mp3");
    timeObjectRunDisappearActionStart(0);
    if (flopObject_)
        flopObject_->runDisappearActionStart(0.5f);
    scoreObjectRunDisappearActionStart(0.5f);
    if (bundleObjects_) {
        // The bundles leave 0.2 seconds apart, the seventh starting at 1.2, well before the end
        // step at 3.5.
        for (std::size_t i = 0; i < bundleObjects_->count(); ++i)
            static_cast<BundleObject*>(bundleObjects_->data()[i])
                ->runBundleDisappearActionStart(0.2f * static_cast<float>(i));
    }
    endObjectRunAppearActionStart(3.5f);
}

void GameManager::gameEndVictory() {
    orv::AudioEngine* audio = orv::AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->playEffect("GameMusic/game_music_win.mp3");
    user()->gameModelSetIsCostEnergy(false);
    // Each part of the count-up starts when the one before has ended.
    float t = scoreObjectRunGameEndActionGoStart(0) + 0.5f;
    // Each call returns how long its part lasts, 0 when its object is absent, and `t` gathers
    // these into the next start time. With no durations at all, `t` goes 0.5, 1.5, 4.5, `back` is
    // 5.0 and the end step comes at 5.5.
    t = t + timeObjectRunAddScoreActionStart(t) + 1.0f;
    t = t + (flopObject_ ? flopObject_->runAddScoreActionStart(t) : 0.0f) + 3.0f;
    const float back = t + scoreObjectRunGameEndActionBackStart(t) + 0.5f;
    scoreObjectRunDisappearActionStart(back + 0.3f);
    endObjectRunAppearActionStart(back + 0.5f);
}

void GameManager::endObjectRunAppearActionStart(float delay) {
    runAfter(delay, [this] { endObjectRunAppearActionEnd(); });
}

void GameManager::endObjectRunAppearActionEnd() {
    if (!user()->userModelGetUserIsNew() && user()->gameModelGetGameEndType() == kGameEndVictory) {
        user()->gameModelSetIsCostEnergy(false);
        // Stars are applied only for a victory by a player who is no longer new. A positive result
        // puts the task treasure on a bundle, which has to happen before the treasure check below
        // so that it is counted.
        const int marked = GameWorldMapManager::getInstance()->applyGameEndStars(
            user()->gameModelGetGameLevelTag(), user()->gameModelGetGameTaskTreasureTag(),
            scoreObjectGetCurScore(), timeObjectGetLeaveTime(), scoreObjectGetMaxCombo());
        if (marked > 0)
            bundleObjectRandomSetTaskTreasure();
    }
    // With no treasure left to open, the panel comes straight in. Otherwise the genie's reaction
    // carries the sequence on.
    if (bundleObjectWhetherClearTreasures()) {
        endObjectShowPanel(0.2f);
        return;
    }
    // Treasures wait on the emptied bundles: the genie opens them and the end
    // panel takes over.
    tutorialObjectShowTreasureHighlight();
    immortalObjectUpdateState(kImmortalOpenTreasure);
}

void GameManager::endObjectHaveSchedulePlayerCollectAllTreasuresCallBack() {
    // The converted coins must be added before the coin count is read: 30 coins won plus 12
    // converted are stored as 42. Run this once per game, since each call adds the conversion
    // again.
    scoreObjectAddCoin(scoreObjectGetConvertCoinForScore());
    user()->gameModelSetGameGetScore(scoreObjectGetCurScore());
    user()->gameModelSetGameGetCoin(scoreObjectGetCoinCount());
    // Set last, so that a true value means both score and coins are already in the record.
    gameEndResultStored_ = true;
}
