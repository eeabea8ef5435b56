#pragma once

namespace orv {
class Touch;
}

class TutorialObject;

// Which guided game the player is in; while the player is new it equals the
// player's current task level.
enum TutorialStepIndex {
    kTutorialNone = -5,
    kTutorialFirstGame = -4,
    kTutorialSecondGame = -3,
    kTutorialProps = -2,
    kTutorialKey = -1,
    kTutorialLast = 0,
};

// What the running step waits for from the player; the table bot and the
// flow driver read it to play a guided game.
enum TutorialExpectedMove {
    kTutorialExpectNothing = 0,
    kTutorialExpectConfirm = 1,
    kTutorialExpectCollect = 2,
    kTutorialExpectFlop = 3,
    kTutorialExpectSwipe = 4,
    // Ordinary play.
    kTutorialExpectAnyMove = 5,
};

// Where a new player stands in the tutorial, and which touches reach the
// game while a guided game runs. Lives across scenes; the game scene's
// guide layer registers itself here.
// Invariants:
// - StepIndex is kTutorialNone until the data is loaded and for a player
//   with no guided game left.
// - Within a guided game TutorialIndex only grows.
// - While TouchValid is false no touch reaches the table (only the guide's
//   confirm button, served first, works).
// Does not retain the guide layer.
class TutorialManager {
public:
    static TutorialManager* getInstance();
    static void destroyInstance();
    // True while a manager exists, without making one.
    static bool hasInstance();

    // The guided game for the player's current task level: index 1, touches
    // held, counters cleared.
    static void preloadTutorialData();

    virtual ~TutorialManager() = default;

    virtual int getStepIndex() const { return stepIndex_; }
    virtual void setStepIndex(int step) { stepIndex_ = step; }
    virtual int getTutorialIndex() const { return tutorialIndex_; }
    virtual void setTutorialIndex(int index) { tutorialIndex_ = index; }
    virtual int getTutorialCount() const { return tutorialCount_; }
    virtual void setTutorialCount(int count) { tutorialCount_ = count; }
    virtual bool getTouchValid() const { return touchValid_; }
    virtual void setTouchValid(bool valid) { touchValid_ = valid; }
    virtual TutorialObject* getTutorialObject() const { return tutorialObject_; }
    virtual void setTutorialObject(TutorialObject* guide) { tutorialObject_ = guide; }
    virtual bool getIsCompleteKeyTutorial() const { return completeKeyTutorial_; }
    virtual void setIsCompleteKeyTutorial(bool complete) { completeKeyTutorial_ = complete; }
    virtual int getCollectionCards() const { return collectionCards_; }
    virtual void setCollectionCards(int count) { collectionCards_ = count; }

    // The first step of the current guided game.
    void tutorialStart();
    // The guide's touch handler: true claims the touch for the guide.
    bool tutorialTouchBegan(orv::Touch* touch);
    void tutorialTouchMoved(orv::Touch* touch);
    void tutorialTouchEnded(orv::Touch* touch);
    // The running step has been confirmed: the game goes on.
    void tutorialFinishedCallback();

    // What the running step waits for.
    TutorialExpectedMove expectedMove() const;
    // Whether the step takes this touch: the move it asks for and nothing
    // else (a touch on a collectable card for a collect step, the stock for
    // a flop step).
    bool stepTakesTouch(orv::Touch* touch) const;

    static int tutorialCountFor(int step);

private:
    TutorialManager() = default;

    int stepIndex_ = kTutorialNone;
    int tutorialIndex_ = 1;
    int tutorialCount_ = 0;
    bool touchValid_ = false;
    TutorialObject* tutorialObject_ = nullptr;
    bool completeKeyTutorial_ = false;
    int collectionCards_ = 0;
    // The guide claimed the running touch and passes it on.
    bool passingTouch_ = false;
    // ... and its end too (a collect or a tap on the stock).
    bool passEnd_ = false;
};
