#pragma once

// GameManager runs one game: it owns the seven bundles and the flop, turns
// touches into flops and collects, and takes the game from its start through
// pause, restart and return to its end, writing the result into the game
// record. It drives the feature objects of the game scene (timer, score,
// genie, hints, props, HUD, scenery, music, end panel, ...) through the
// operations named after each feature.
//
// Where the code lives:
//   GameManager.cpp            lifetime, objects, states, touches, game end
//   GameManagerCollect.cpp     the collect flow, the flop, the card rule and
//                              the queries over the table
//   GameManager<Feature>.cpp   one file per feature: every call the
//                              controller makes into that feature's object.
//                              Each call is safe while the object is absent
//                              and then does what keeps a game running
//                              without the feature (see docs/table.md).
//
// Invariants:
// - The bundle array holds the bundles by index (0..6) and is retained; the
//   flop and every feature object are children of the game layer, which owns
//   them; the manager keeps plain pointers and drops them all when the layer
//   goes.
// - Only the game scene makes the manager; once the game has returned it is
//   gone and nothing brings it back.
// - Player input reaches the table only while the game is neither ended nor
//   paused, input is not locked and auto-play is off.
// - gameStateEnd runs once per game.
// - The cards-in-flight counter counts collected or exploded cards still
//   flying to the flop; it never goes below 0.

#include <functional>

#include "GameScene/HudObject/GameNewAlterNodeDelegate.h"
#include "UserManager/UserObject/PropsObjectV2Delegate.h"
#include "orv/base/Geometry.h"
#include "orv/base/Ref.h"

namespace orv {
class Array;
class Node;
class Touch;
}  // namespace orv

class AdditionalPropsObject;
class AutomatorObject;
class BundleObject;
class Card;
class CardCollectModel;
// Defined in GameObject/CardCollectModel.h.
enum CardCollectType : int;
class EndObject;
class EnvironmentObjectV2;
class FlopObject;
class GamePropsItem;
class GameDisasterObject;
class GameHudObject;
class GameLayer;
class GameMusicObject;
class ImmortalObject;
class ImmortalSkillObject;
class LineObject;
class PropsGameObject;
class PropsObjectV2;
class ScoreObject;
class TimeObject;
class TipObject;
class TutorialObject;

// How a game ended, as stored in the game record.
enum GameEndType {
    kGameEndTimeOver = 1,
    kGameEndNoMove = 2,
    kGameEndVictory = 3,
    kGameEndLeave = 4,
};

// What the extra-props offer sells when the game would end: more time when
// the time has run out, more cards when the stock has.
enum AdditionalPropsKind {
    kAdditionalPropsTime = 0,
    kAdditionalPropsCards = 1,
};

// What the running touch started on.
enum TouchObject {
    kTouchObjectNone = 0,
    kTouchObjectFlop = 1,
    kTouchObjectBundle = 2,
    kTouchObjectProps = 4,
    // The finger has moved more than 10 points sideways.
    kTouchObjectMoved = 100,
};

class GameManager : public orv::Ref, public GameNewAlterNodeDelegate, public PropsObjectV2Delegate {
public:
    // The table: seven bundles and three flop slots.
    static constexpr int kBundleCount = 7;
    static constexpr int kSlotCount = 3;

    // Made on first use. Only the game scene calls this, as its layer is
    // built: anything else that made the manager would bring a finished game
    // back to life.
    static GameManager* sharedGameManager();
    // The manager when one exists, without making one; null once the game
    // has returned. Every caller but the game scene uses this.
    static GameManager* sharedGameManagerIfAny();
    // Releases the manager; the next game gets a fresh one.
    static void cleanGameManager();
    ~GameManager() override;

    virtual bool init();

    // --- held objects ------------------------------------------------------
    // Not retained.
    virtual GameLayer* getGameLayer() const { return gameLayer_; }
    virtual void setGameLayer(GameLayer* layer) { gameLayer_ = layer; }
    // The game layer is being freed: when it is this game's, the manager
    // forgets it, the bundles and every feature object it held.
    void gameLayerWillBeFreed(GameLayer* layer);
    virtual PropsObjectV2* getPropsObjectV2() const { return propsObjectV2_; }
    virtual void setPropsObjectV2(PropsObjectV2* panel) { propsObjectV2_ = panel; }
    virtual FlopObject* getFlopObject() const { return flopObject_; }
    virtual void setFlopObject(FlopObject* flop) { flopObject_ = flop; }
    virtual TimeObject* getTimeObject() const { return timeObject_; }
    virtual void setTimeObject(TimeObject* timer) { timeObject_ = timer; }
    virtual ScoreObject* getScoreObject() const { return scoreObject_; }
    virtual void setScoreObject(ScoreObject* score) { scoreObject_ = score; }
    virtual LineObject* getLineObject() const { return lineObject_; }
    virtual void setLineObject(LineObject* line) { lineObject_ = line; }
    virtual TipObject* getTipObject() const { return tipObject_; }
    virtual void setTipObject(TipObject* tips) { tipObject_ = tips; }
    virtual EndObject* getEndObject() const { return endObject_; }
    virtual void setEndObject(EndObject* panel) { endObject_ = panel; }
    virtual PropsGameObject* getPropsGameObject() const { return propsGameObject_; }
    virtual void setPropsGameObject(PropsGameObject* bar) { propsGameObject_ = bar; }
    virtual AutomatorObject* getAutomatorObject() const { return automatorObject_; }
    virtual void setAutomatorObject(AutomatorObject* automator) { automatorObject_ = automator; }
    virtual GameHudObject* getGameHudObject() const { return gameHudObject_; }
    virtual void setGameHudObject(GameHudObject* hud) { gameHudObject_ = hud; }
    virtual EnvironmentObjectV2* getEnvironmentObjectV2() const { return environmentObjectV2_; }
    virtual void setEnvironmentObjectV2(EnvironmentObjectV2* scenery) {
        environmentObjectV2_ = scenery;
    }
    virtual AdditionalPropsObject* getAdditionalPropsObject() const {
        return additionalPropsObject_;
    }
    virtual void setAdditionalPropsObject(AdditionalPropsObject* offer) {
        additionalPropsObject_ = offer;
    }
    virtual ImmortalSkillObject* getImmortalSkillObject() const { return immortalSkillObject_; }
    virtual void setImmortalSkillObject(ImmortalSkillObject* skills) {
        immortalSkillObject_ = skills;
    }
    virtual ImmortalObject* getImmortalObject() const { return immortalObject_; }
    virtual void setImmortalObject(ImmortalObject* genie) { immortalObject_ = genie; }
    // Null outside the tutorial.
    virtual TutorialObject* getTutorialObject() const { return tutorialObject_; }
    virtual void setTutorialObject(TutorialObject* tutorial) { tutorialObject_ = tutorial; }
    virtual GameMusicObject* getMusicObject() const { return musicObject_; }
    virtual void setMusicObject(GameMusicObject* music) { musicObject_ = music; }
    virtual GameDisasterObject* getDisasterObject() const { return disasterObject_; }
    virtual void setDisasterObject(GameDisasterObject* monster) { disasterObject_ = monster; }
    // The seven bundles by index. Borrowed.
    virtual orv::Array* getBundleObjects() const { return bundleObjects_; }
    // Retains the array and releases the previous one.
    virtual void setBundleObjects(orv::Array* bundles);
    virtual bool getGamePause() const { return gamePause_; }
    virtual void setGamePause(bool paused) { gamePause_ = paused; }
    virtual bool getGameEnd() const { return gameEnd_; }
    virtual void setGameEnd(bool ended) { gameEnd_ = ended; }
    virtual int getTouchObject() const { return touchObject_; }
    virtual void setTouchObject(int target) { touchObject_ = target; }
    virtual bool getForceDisableTouch() const { return forceDisableTouch_; }
    virtual void setForceDisableTouch(bool locked) { forceDisableTouch_ = locked; }
    virtual bool getCanClickFlopObject() const { return canClickFlopObject_; }
    virtual void setCanClickFlopObject(bool touchable) { canClickFlopObject_ = touchable; }
    virtual bool getIsCollectionMissonTreasure() const { return isCollectionMissonTreasure_; }
    virtual void setIsCollectionMissonTreasure(bool taken) { isCollectionMissonTreasure_ = taken; }
    virtual int getCollectionCardNum() const { return collectionCardNum_; }
    virtual void setCollectionCardNum(int count) { collectionCardNum_ = count; }

    // --- touches (forwarded by the game layer) -------------------------------
    // Claims every touch while input is enabled.
    virtual bool touchBegan(orv::Touch* touch);
    virtual void touchMoved(orv::Touch* touch);
    virtual void touchEnded(orv::Touch* touch);
    // The props choice panel's two buttons (the props lessons of the
    // tutorial): start builds the game and slides the scenery in; close
    // leaves.
    void propsObjectV2ClickStartCallBack(PropsObjectV2* panel) override;
    void propsObjectV2ClickBackCallBack(PropsObjectV2* panel) override;
    // The prompts' delegate operations: the clock stands still while one is
    // up and restarts when an information prompt closes.
    void gameNewAlterNodeAppeared() override;
    void gameNewAlterNodeDisappeared(int type, bool flag, int error) override;

    // --- the card rule ---------------------------------------------------------
    // A card number for a kind: kind 14 gives 53; 1..13 a random suit, each
    // with a one-in-four chance; anything else -1 (with an assertion failure).
    static int cardObjectAppendSuit(int kind);
    // False when either kind is 0; true when either is 14 (the joker);
    // otherwise true exactly when the kinds are one apart, King and Ace
    // adjacent.
    static bool cardObjectTogetherForCardKind(int a, int b);
    static bool cardObjectTogetherForCardNumber(int m, int n);
    static bool cardObjectTogetherForCardObject(const Card* first, const Card* second);
    static int cardKindForNumber(int number);

    // --- objects and states ----------------------------------------------------
    // Creates the game's objects: HUD, flop, bundles, then every feature.
    void initGameObject();
    void flopObjectInit();
    void bundleObjectInit();
    // Empties the bundle array, forgets every object, pauses the game layer's
    // tree and unloads the game's atlases.
    void cleanGameObject();
    void gameStateStart();
    void commonShowStartGameNotification();
    void commonStartGameActionFinished();
    void gameStatePause();
    void gameStateResume();
    void gameStateRestart();
    void gameStateReturn();
    // Frees the game and the manager, then opens the game loading scene.
    // The manager may be gone when this returns.
    void gameStateGoLoadingScene();

    // --- input -----------------------------------------------------------------
    bool commonInterfaceIsEnableUserGameLogicHandle() const;
    // Locks input when `enable` is false.
    void commonInterfaceHandleUserTouch(bool enable);

    // --- game end ----------------------------------------------------------------
    void gameStateEnd(int type);
    void gameEndNotification();
    void gameEndNotificationFinished();
    void gameEndLoss();
    void gameEndVictory();
    // Calls endObjectRunAppearActionEnd after `delay`.
    void endObjectRunAppearActionStart(float delay);
    void endObjectRunAppearActionEnd();
    // The score converted into coins, and score and coins stored in the record.
    void endObjectHaveSchedulePlayerCollectAllTreasuresCallBack();
    // True once the end sequence has stored the game's score and coins.
    bool getGameEndResultStored() const { return gameEndResultStored_; }

    // --- table: creation and queries (GameManagerCollect.cpp) --------------------
    void bundleObjectBeginMoveDown(float step);
    // Hides a prop (2 grenade, 4 bomb) or a consecutive pair (16) in the
    // bundles. Returns the bundle chosen for a prop, -1 for a pair or when no
    // bundle can take it.
    int bundleObjectGenerateCardFuncton(int flag, int data);
    BundleObject* bundleObjectForTouch(orv::Touch* touch) const;
    // Null, with an assertion failure, outside 0..6.
    BundleObject* bundleObjectForBundleIndex(int index) const;
    bool bundleObjectCanCollectCard() const;
    bool bundleObjectCanCollectCard(int index) const;
    bool bundleObjectIsSingleBundleCardsCleanup(int index) const;
    bool bundleObjectIsAllBundleCardsCleanup() const;
    int bundleObjectCanCollectionCount() const;
    // Indexes of the bundles that still hold cards, as "%d" strings, in index
    // order or shuffled. Returns an autoreleased array.
    orv::Array* bundleObjectCanCollectionAllIndex(bool shuffle) const;
    int bundleObjectCurAllCardCount() const;
    bool bundleObjectHaveClearForCardIndex(int position) const;
    orv::Point bundleObjectPositionForCardIndex(int position) const;
    BundleObject* bundleObjectGetHaveKeyBundle() const;
    // Returns an autoreleased array.
    orv::Array* getSlotKeyBundleObjects() const;
    bool bundleObjectTreasureAppearComplete() const;
    bool bundleObjectWhetherClearTreasures() const;
    bool commonIsFlopObjectAndBundleObjectRunningAnimation() const;
    void bundleObjectCollectAllTreasures();
    void bundleObjectCollectTreasureCallBack(bool isMission, int treasureTag, int coins);
    void bundleObjectRandomSetTaskTreasure();

    // --- collect flow (GameManagerCollect.cpp) -------------------------------------
    bool cardObjectCanCollect(const Card* card) const;
    // Returns an autoreleased object, or null for a missing bundle or slot.
    CardCollectModel* commonInterfaceGetCardCollectModel(int bundleIndex, int slot,
                                                         CardCollectType type) const;
    void cardObjectCollect(BundleObject* bundle, int slot);
    void cardObjectExplode(BundleObject* bundle);
    void cardObjectHandleCardCollect(CardCollectModel* model);
    void bundleObjectHandleCardCollectLogic(CardCollectModel* model);
    void cardObjectMoveToCollectionPlaceFinished(Card* card);
    void bundleObjectAppearJokerCard(BundleObject* bundle);
    void bundleObjectOpenPropsCard(BundleObject* bundle);

    // --- flop (GameManagerCollect.cpp) ------------------------------------------------
    void flopObjectFlopCard();
    void flopObjectFlopOneCard(int slot);
    int flopObjectGetRemainCardCount() const;
    void flopObjectUserOverCards();
    void flopObjectIsNeedChangeAndChangeForCardCollect(CardCollectModel* model);
    void flopObjectAddScoreForCards(int count);

    // ============================================================================
    // Feature seams. Each group lives in its own file and is the only place
    // the controller reaches that feature's object. With the object absent
    // each call does what is written beside it.
    // ============================================================================

    // --- HUD, scenery, music (GameManagerScenery.cpp) ------------------------------
    void gameHudObjectInit();
    // The node that carries notifications; the game layer without a HUD.
    orv::Node* gameHudObjectGetNode() const;
    // Unlocks input after `delay`; without a HUD the controller does it.
    void gameHudObjectRunHandleUserTouchEnableActionStart(float delay, bool flag);
    void gameHudObjectRemoveLineAddTimeEffect();
    // Marks the game started in the record and builds the scenery.
    void environmentObjectInit();
    // Starts the slide; without scenery the slide ends at once.
    void environmentObjectStartMove();
    float environmentObjectGetScreenOffset() const;
    // The slide has ended: the game starts (a new player's tutorial instead).
    void environmentObjectMoveEnd();
    void musicObjectInit();
    void musicObjectBeginPlayBgMusic();
    void musicObjectStopAllMusic();
    void musicObjectPlayLineMusic();
    // One of the random collect sounds.
    void musicObjectPlayNextBundleCardMusic();

    // --- timer (GameManagerTime.cpp) --------------------------------------------------
    void timeObjectInit();
    // The timer comes in; without one the start goes on after `delay`.
    void timeObjectRunAppearActionStart(float delay);
    // The timer is in place: the features come in and the start caption shows.
    void timeObjectStartScheduleCallBack();
    void timeObjectAddTime(int seconds);
    void timeObjectSubTime(int seconds);
    void timeObjectStop();
    void timeObjectResumeTime();
    void timeObjectRunDisappearActionStart(float delay);
    // Seconds the count-up takes; 0 without a timer.
    float timeObjectRunAddScoreActionStart(float delay);
    // Seconds left when the game ended; 0 without a timer.
    int timeObjectGetLeaveTime() const;
    // The time ran out (called by the timer).
    void timeObjectUseOverTime();
    // World position of the time digits; the game layer's origin without a
    // timer.
    orv::Point timeObjectGetTimePosition() const;
    // The timer's pause button.
    void timeObjectClickPauseMenuCallBack();
    // Points for `seconds` seconds left (1200 each), at a victory.
    void timeObjetAddScoreForTime(int seconds);
    // Seconds left and the game's starting time; 0 without a timer.
    int timeObjectGetRemainTime() const;
    int timeObjectGetOriginTime() const;

    // --- score and time-bonus line (GameManagerScore.cpp) ---------------------------
    void scoreObjectInit();
    void scoreObjectHandleOneScoreLogic(CardCollectModel* model);
    void scoreObjectInterruptCombo();
    // 1 without a score panel.
    int scoreObjectGetCurMulti() const;
    void scoreObjectAddScore(int points);
    void scoreObjectAddCoin(int coins);
    int scoreObjectGetCurScore() const;
    int scoreObjectGetCoinCount() const;
    int scoreObjectGetMaxCombo() const;
    int scoreObjectGetMaxMulti() const;
    int scoreObjectGetConvertCoinForScore() const;
    void scoreObjectRunAppearActionStart(float delay);
    void scoreObjectRunDisappearActionStart(float delay);
    // Seconds each part of the victory sequence takes; 0 without a panel.
    float scoreObjectRunGameEndActionGoStart(float delay);
    float scoreObjectRunGameEndActionBackStart(float delay);
    void lineObjectInit();
    void lineObjectRunAppearActionStart(float delay);
    void lineObjectRunDisappearActionStart(float delay);
    // A multiplier badge has reached the panel.
    void scoreObjectSetMultiDisplay();
    // A time-bonus line is completed: its sound, 20 seconds, the line goes.
    void lineObjectRunComplishActionStart();
    // The bonus flies from the line (world position) to the clock on the HUD.
    void lineObjectAddLineBonusEffectStart(const orv::Point& from);
    void lineObjectAddLineBonusEffectEnd();

    // --- hints (GameManagerTip.cpp) ---------------------------------------------------
    static const char* const kJokerReminderText;
    void tipObjectInit();
    // The card to hint: the first bundle top card, in bundle order, that can
    // be collected now, else the stock's top card while the stock lasts;
    // null when nothing can move.
    Card* tipObjectGetTipCard() const;
    Card* tipObjectGetCollectTipCard() const;
    Card* tipObjectGetFlopTipCard() const;
    // The bundle top card playing its hint, else the stock's top card.
    Card* tipObjectGetBeTipStateCard() const;
    void tipObjectRunAppearActionStart(float delay);
    void tipObjectClearTipCard();
    // A touch restarts the hint timer.
    void tipObjectInterrupt();
    void tipObjectScheduleTipEnd();
    // The hint is cleared and the hints and the clock stand still; then both
    // go on again (a grenade's blast, the HUD's delayed switch).
    void tipObjectPause();
    void tipObjectResume();
    // Whether the joker reminder is due: not yet shown in this game, a level
    // tag of 1..4, and a joker on a bundle's top or on the flop.
    bool CheckGameStartGhostCard();
    // The information prompt with the reminder after `delay`, once per game.
    void remindGhostCardFunc(float delay);
    bool getGhostCardReminderShown() const { return ghostCardReminderShown_; }

    // --- props and extra props (GameManagerProps.cpp) --------------------------------
    void propsGameObjectInit();
    void propsGameObjectRunAppearActionStart(float delay);
    void propsGameObjectRunDisappearActionStart(float delay);
    // Whether the touch lies on the prop bar; false without one.
    bool propsGameObjectContainsTouch(orv::Touch* touch) const;
    // Fires the bar's button under the touch.
    void propsGameObjectHandleTouch(orv::Touch* touch);
    void propsGameObjectShowGameProps(int flag, int data, float y);
    // Fires a button of the bar; with none given, the first one that shows.
    void propsGameObjectLaunchPropsItem(GamePropsItem* item);
    // The grenade hidden in `bundleIndex` blasts the top cards of `count`
    // neighbouring bundles, 0.3 s apart, with input and hints held meanwhile.
    void propsGameObjectLaunchGrenade(int bundleIndex, int count);
    // The detonator of `bundleIndex` blasts `cards` cards down its bundle
    // (the whole bundle when it holds no more).
    void propsGameObjectLaunchDetonator(int bundleIndex, int cards);
    void additionalPropsObjectInit();
    // Whether the extra-props offer may still be made; false without the
    // offer object, so the game ends instead of waiting for an offer.
    bool addtionalPropsObjectCanUse() const;
    // `type` is an AdditionalPropsKind.
    void additionalPropsObjectAppear(int type);
    // The offer has gone: `tag` is the bought extra prop (-1 closed); its
    // time or cards are given and the game resumes.
    void additionalPropsObjectDisappearCallBack(int tag);
    int additionalCardsObjectGetRemainCardsCount() const;

    // --- genie, skills, auto-play (GameManagerImmortal.cpp) ------------------------
    void automatorObjectInit();
    bool automatorObjectIsActive() const;
    void automatorObjectCloseAutomator();
    void immortalSkillObjectInit();
    void immortalSkillObjectRunAppearActionStart(float delay);
    void immortalSkillObjectRunDisappearActionStart(float delay);
    void immortalObjectInit();
    void immortalObjectRunAppearActionStart(float delay);
    // A genie reaction. Without the genie a one-shot reaction counts as
    // finished at once, so the end sequence goes on.
    void immortalObjectUpdateState(int type);
    // A one-shot reaction has finished; opening the treasures and the game
    // over and game won reactions drive the end sequence.
    void immortalObjectUpdataFinished(int type);
    void immortalObjectCollectionFinished();
    // A genie skill from the skill bar: auto-play or the magnet
    // (ImmortalSkillObject::kAutoPlaySkill, kMagnetSkill).
    void immortalSkillObjectLanchImmortalSkill(int skill);
    // Auto-play for `moves` moves.
    void propsGameObjectLanchAI(int moves);

    // --- end panel (GameManagerEnd.cpp) ------------------------------------------------
    void endObjectInit();
    // The end panel comes in after `delay`; without one the result is stored
    // then.
    void endObjectShowPanel(float delay);
    void endObjectCollectionOneTreasure();
    // The genie's collect or leave animation has ended after the treasures.
    void endObjectAllTreasuresCollectedFinish();

    // --- tutorial (GameManagerTutorial.cpp) ------------------------------------------
    // The guide layer on the game layer, registered with the tutorial.
    void tutorialObjectInit();
    // A new player's game: a guided one when the tutorial has one for the
    // player's level, else the ordinary start.
    void tutorialStartGame();
    // The scenery has slid in during a guided game.
    void tutorialSceneryArrived();
    // A step has been confirmed (TutorialManager::tutorialFinishedCallback).
    void tutorialComplete(int step, int index);
    // The timer has come in: true when the first guided game took over the
    // start (only the score panel and the hints come in).
    bool tutorialTimerCameIn();
    // The player's own collect and flop, for the guide's steps; `index` is
    // the step that ran when the move was made (a move may itself bring on
    // a step, like the joker's).
    int tutorialIndexBeforeMove() const;
    void tutorialObjectAfterCollect(int index);
    void tutorialObjectAfterFlop(int index, bool swipe);
    // A collected card has reached the flop.
    void tutorialObjectCardLanded();
    // The time ran out: early in the second guided game it is played again.
    void tutorialObjectTimeRanOut();
    // At the game end, the tutorial's key step may be complete.
    void tutorialCheckKeyTutorialComplete();
    void tutorialObjectJokerAppeared(BundleObject* bundle);
    // At a victory's stars, the tutorial's treasure highlight.
    void tutorialObjectShowTreasureHighlight();
    // Whether a guided game of `step` runs in this scene.
    bool isTutorialStep(int step) const;

    // --- monster (GameManagerDisaster.cpp) ----------------------------------------------
    void timeObjectCallbackPerSecond(int costTime);
    void mosnterAppear();
    void monsterDisappear();
    // The flop's last ghost hand has gone.
    void disasterObjectHideMonster();

protected:
    GameManager() = default;

private:
    // Runs `action` after `delay` seconds on the game layer, so it pauses
    // with the game; keeps the manager alive until then. Without a game layer
    // it runs at once.
    void runAfter(float delay, std::function<void()> action);
    // The caption with the start notification's scale sequence; `finished`
    // runs when it has played.
    void showCaption(orv::Node* parent, const char* frame, int zOrder, int tag,
                     std::function<void()> finished);
    // Empties the bundle array and forgets the game layer and every object
    // on it.
    void forgetGameObjects();
    void scoldIfCollectWasPossible();
    void handleBundleTouchEnded(orv::Touch* touch);
    // Shows or hides the layers over the game (prompt, monster, guide).
    void showOverlays(bool shown);
    void tutorialDealTable(float step);
    void tutorialStartClock(float timerDelay);

    GameLayer* gameLayer_ = nullptr;
    PropsObjectV2* propsObjectV2_ = nullptr;
    FlopObject* flopObject_ = nullptr;
    TimeObject* timeObject_ = nullptr;
    ScoreObject* scoreObject_ = nullptr;
    LineObject* lineObject_ = nullptr;
    TipObject* tipObject_ = nullptr;
    EndObject* endObject_ = nullptr;
    PropsGameObject* propsGameObject_ = nullptr;
    AutomatorObject* automatorObject_ = nullptr;
    GameHudObject* gameHudObject_ = nullptr;
    EnvironmentObjectV2* environmentObjectV2_ = nullptr;
    AdditionalPropsObject* additionalPropsObject_ = nullptr;
    ImmortalSkillObject* immortalSkillObject_ = nullptr;
    ImmortalObject* immortalObject_ = nullptr;
    TutorialObject* tutorialObject_ = nullptr;
    GameMusicObject* musicObject_ = nullptr;
    GameDisasterObject* disasterObject_ = nullptr;
    orv::Array* bundleObjects_ = nullptr;
    bool gamePause_ = false;
    bool gameEnd_ = false;
    int touchObject_ = kTouchObjectNone;
    bool forceDisableTouch_ = true;
    orv::Point touchStart_;
    bool canClickFlopObject_ = true;
    bool isCollectionMissonTreasure_ = false;
    int collectionCardNum_ = 0;
    bool ghostCardReminderShown_ = false;
    bool swipeDone_ = false;
    bool gameEndResultStored_ = false;
};
