#pragma once

#include <string>

#include "orv/base/Geometry.h"
#include "orv/scene/Node.h"

namespace orv {
class Sprite;
class Touch;
}  // namespace orv

class CardCollectModel;
class CardDelegate;

// A card as a number: -1 no card (shown as the back), 0 unset, 1..52 the
// ordinary cards (suit = (n - 1) div 13, kind = n - 13 x suit), 53 and 54 the
// jokers (suit 4, kind 14).
struct CardStruct {
    int number = 0;
    int suit = -1;
    int kind = 0;
};

// The numbering above, and the joker, which the card rule matches with every
// kind. A joker is dealt as the first joker's number.
constexpr int kKindsPerSuit = 13;
constexpr int kOrdinaryCardCount = 52;
constexpr int kJokerNumber = 53;
constexpr int kSecondJokerNumber = 54;
constexpr int kJokerSuit = 4;
constexpr int kJokerKind = 14;

// What a card is used as.
enum CardObjectType {
    kCardObjectPlain = 0,
    kCardObjectBundle = 1,
    kCardObjectSlot = 2,
    kCardObjectStock = 3,
};

// Functions a card can carry, as bit flags; a card may carry several.
enum CardFunction {
    kCardFunctionGrenade = 2,
    kCardFunctionBomb = 4,
    kCardFunctionConsecutive = 16,
    kCardFunctionKey = 32,
};

// The function data of a consecutive pair: the upper card carries this, the
// lower card the next value, and uncovering the upper card opens both.
constexpr int kConsecutivePairUpperData = 10;

// One card on the table: a node holding the card face (a sprite) and the
// marks drawn on it.
// Invariants:
// - The face is the card's child at (0, 0), centred; every mark (key, joker,
//   blur, hint) is a child of the face.
// - suit and kind always follow from the stored number (-1 and 0 for an
//   unset card); setting -1 shows the back and keeps the stored number.
// - While the flip flag or the move flag is set the card is animating, and a
//   table card refuses to be collected.
class Card : public orv::Node {
public:
    // Each returns an autoreleased object; card() is card(-1, false).
    static Card* card(int number, bool faceUp);
    static Card* card();
    ~Card() override;

    virtual bool init(int number, bool faceUp);

    // Does not retain the delegate.
    virtual CardDelegate* getCardDelegate() const { return cardDelegate_; }
    virtual void setCardDelegate(CardDelegate* delegate) { cardDelegate_ = delegate; }
    // The face is a child of the card; setting one does not re-parent it.
    virtual orv::Sprite* getCardSprite() const { return cardSprite_; }
    virtual void setCardSprite(orv::Sprite* sprite) { cardSprite_ = sprite; }
    virtual orv::Sprite* getJokerSprite() const { return jokerSprite_; }
    virtual void setJokerSprite(orv::Sprite* sprite) { jokerSprite_ = sprite; }
    virtual CardStruct getCardStruct() const { return cardStruct_; }
    virtual void setCardStruct(const CardStruct& value) { cardStruct_ = value; }
    virtual int getCardInstanceType() const { return instanceType_; }
    virtual void setCardInstanceType(int type) { instanceType_ = type; }
    virtual bool getFrontDisplay() const { return frontDisplay_; }
    // Stores the side only; setDisplayFront redraws.
    virtual void setFrontDisplay(bool faceUp) { frontDisplay_ = faceUp; }
    virtual bool getFlopAnimation() const { return flopAnimation_; }
    virtual void setFlopAnimation(bool running) { flopAnimation_ = running; }
    virtual bool getMoveAnimation() const { return moveAnimation_; }
    virtual void setMoveAnimation(bool running) { moveAnimation_ = running; }
    virtual int getCardFunction() const { return cardFunction_; }
    virtual void setCardFunction(int flags) { cardFunction_ = flags; }
    virtual int getCardFuncData() const { return cardFuncData_; }
    virtual void setCardFuncData(int data) { cardFuncData_ = data; }
    // Whether the touch lies on the card face (rotation and scale included).
    virtual bool containsTouchLocation(orv::Touch* touch) const;
    virtual int getCardTornadoActionTag() const { return tornadoActionTag_; }
    virtual void setCardTornadoActionTag(int tag) { tornadoActionTag_ = tag; }
    virtual orv::Sprite* getpBlurSprite() const { return blurSprite_; }
    virtual void setpBlurSprite(orv::Sprite* sprite) { blurSprite_ = sprite; }
    virtual orv::Sprite* getTipSprite() const { return tipSprite_; }
    virtual void setTipSprite(orv::Sprite* sprite) { tipSprite_ = sprite; }
    virtual orv::Sprite* getExplodeSprite() const { return explodeSprite_; }
    virtual void setExplodeSprite(orv::Sprite* sprite) { explodeSprite_ = sprite; }

    // --- number -------------------------------------------------------------
    int getCardKind() const { return cardStruct_.kind; }
    int getCardNumber() const { return cardStruct_.number; }
    int getCardSuit() const { return cardStruct_.suit; }
    // setCardNumber(n) = setCardNumber(n, true, 0). The number, suit and kind
    // are stored at once; the face is redrawn at once when `immediately` is
    // true or the delay is 0 (negative counts as 0), else after the delay.
    // -1 shows the back and keeps the stored number. A number outside
    // -1..54 is refused with an assertion failure.
    void setCardNumber(int number);
    void setCardNumber(int number, bool immediately, float delay);
    // Draws the face for the stored number and side.
    void updateCardNumber();
    // Redraws only when the side changes.
    void setDisplayFront(bool faceUp);
    // The back of the flop's additional stock ("card_back_Addition.png").
    void updateCardBackImage(bool addition);

    // --- functions ------------------------------------------------------------
    // For each flag bit the card does not carry yet: adds it; the key (32)
    // adds its mark and sets the data to -1, the others set the data.
    void addCardFunction(int flags, int data);
    // Clears each flag bit the card carries and removes the face's mark whose
    // tag is that flag.
    void removeCardFunction(int flags);
    bool hasCardFunction(int flag) const { return (cardFunction_ & flag) != 0; }

    // --- geometry -------------------------------------------------------------
    // The face's size centred on the card, in the card's own space.
    orv::Rect getCardRect() const;
    orv::Point getCardWorldPos() const;

    // --- animations -------------------------------------------------------------
    // Each starts timed work on the card and returns its length in seconds.
    // The flip: only when face down.
    float runFlopCardStart(float delay);
    // From the stock to a slot at `target` (in the card's parent space); the
    // card removes itself 0.5 s after it started.
    float runFlopCardToSlotStart(const orv::Point& target);
    float runMoveActionStart(const orv::Point& from, const orv::Point& to, float delay,
                             float duration);
    // A collected (type 0) or exploded (type 1) card flying to its slot; the
    // flight time is written into the model. The card removes itself when it
    // arrives, after telling the controller.
    float runCardCollectAction(CardCollectModel* model);
    // The wrong-touch shake; ignored while a blur shows or a flip runs.
    void runErrorClickActionStart();
    // The "-n秒" penalty label over the card.
    void showErrorClickSubTimeBegin(int seconds);
    void runTipActionStart();
    void runTipActionEnd();
    bool beTipState() const { return tipSprite_ != nullptr; }

    const orv::Point& getMoveTarget() const { return moveTarget_; }
    float getMoveDuration() const { return moveDuration_; }

    // The flight time of a card travelling `distance` points to its slot.
    static float collectDurationForDistance(float distance);

protected:
    Card() = default;

    // The face frame for the stored number and side.
    std::string faceFrameName() const;

private:
    void showJokerMark();
    void removeJokerMark();
    void finishFlip();
    void removeBlur();
    orv::Point worldToParent(const orv::Point& world) const;

    CardDelegate* cardDelegate_ = nullptr;
    orv::Sprite* cardSprite_ = nullptr;
    orv::Sprite* jokerSprite_ = nullptr;
    CardStruct cardStruct_;
    int instanceType_ = kCardObjectPlain;
    bool frontDisplay_ = false;
    bool flopAnimation_ = false;
    bool moveAnimation_ = false;
    int cardFunction_ = 0;
    int cardFuncData_ = -1;
    int tornadoActionTag_ = 0;
    orv::Sprite* blurSprite_ = nullptr;
    orv::Sprite* tipSprite_ = nullptr;
    orv::Point moveTarget_;
    float moveDuration_ = 0;
    orv::Sprite* explodeSprite_ = nullptr;
    bool additionBack_ = false;
};
