#pragma once

#include "orv/base/Geometry.h"
#include "orv/scene/Node.h"

namespace orv {
class Array;
class LabelBMFont;
class Sprite;
class Touch;
}  // namespace orv

class Card;
class CardCollectModel;
class FlopModel;
class SlotCard;

// The top row of the table: a face-down stock and three slots for open
// cards. One flop deals a fresh stock card onto every unlocked slot; key
// cards unlock the second and third slots. The flop also brings in the
// level's additional stock when the stock first runs out, takes extra cards
// on top of the stock, watches for the moment no move is left, and turns the
// stock into points after a victory.
// Invariants:
// - The stock array holds the face-down stock cards, the last one on top;
//   stock left equals its length.
// - Slots 0 .. unlocked count - 1 are unlocked and stay so; an unlocked slot
//   counts from the moment it is unlocked, before its card arrives.
// - Only stock cards that can show are visible (updateStockVisibility).
// - While cooling (one flop interval after each card dealt), appearing or
//   leaving, the flop refuses to flop.
class FlopObject : public orv::Node {
public:
    // Returns an autoreleased object, or null without a model.
    static FlopObject* createFlopObject(FlopModel* model);
    ~FlopObject() override;

    virtual bool initFlopObject(FlopModel* model);

    virtual int getOrgFlopCardCount() const { return orgFlopCardCount_; }
    virtual void setOrgFlopCardCount(int count) { orgFlopCardCount_ = count; }
    virtual int getCurFlopCardCount() const { return curFlopCardCount_; }
    virtual void setCurFlopCardCount(int count) { curFlopCardCount_ = count; }
    virtual int getOrgUnlockSlotCount() const { return orgUnlockSlotCount_; }
    virtual void setOrgUnlockSlotCount(int count) { orgUnlockSlotCount_ = count; }
    virtual int getCurUnlockSlotCount() const { return curUnlockSlotCount_; }
    virtual void setCurUnlockSlotCount(int count) { curUnlockSlotCount_ = count; }
    virtual orv::Node* getFlopNode() const { return flopNode_; }
    virtual void setFlopNode(orv::Node* node) { flopNode_ = node; }
    // Borrowed; the last card is the top of the stock.
    virtual orv::Array* getFlopCardsArray() const { return flopCardsArray_; }
    // Retains the array and releases the previous one.
    virtual void setFlopCardsArray(orv::Array* cards);
    virtual orv::Node* getSlotNode() const { return slotNode_; }
    virtual void setSlotNode(orv::Node* node) { slotNode_ = node; }
    // Borrowed; the three slots in order.
    virtual orv::Array* getSlotCardsArray() const { return slotCardsArray_; }
    // Retains the array and releases the previous one.
    virtual void setSlotCardsArray(orv::Array* slots);
    virtual bool getRemainCardLabelVisible() const { return remainCardLabelVisible_; }
    // Shows or hides the stock count label, creating it when first shown.
    virtual void setRemainCardLabelVisible(bool visible);
    virtual orv::LabelBMFont* getRremainCardLabel() const { return remainCardLabel_; }
    virtual void setRremainCardLabel(orv::LabelBMFont* label) { remainCardLabel_ = label; }
    virtual bool getHaveScheduleGameOver() const { return haveScheduleGameOver_; }
    virtual void setHaveScheduleGameOver(bool running) { haveScheduleGameOver_ = running; }
    virtual float getFlopIterval() const { return flopIterval_; }
    virtual void setFlopIterval(float seconds) { flopIterval_ = seconds; }
    virtual bool getFlopCardIcing() const { return flopCardIcing_; }
    virtual void setFlopCardIcing(bool cooling) { flopCardIcing_ = cooling; }
    virtual bool getUseAdditionalProps() const { return useAdditionalProps_; }
    virtual void setUseAdditionalProps(bool pending) { useAdditionalProps_ = pending; }
    // Borrowed; card kinds as strings.
    virtual orv::Array* getAdditionCardsArray() const { return additionCardsArray_; }
    // Retains the array and releases the previous one.
    virtual void setAdditionCardsArray(orv::Array* kinds);
    virtual bool getIsFirstFlopCard() const { return isFirstFlopCard_; }
    virtual void setIsFirstFlopCard(bool pending) { isFirstFlopCard_ = pending; }
    virtual bool getAppearAnimation() const { return appearAnimation_; }
    virtual void setAppearAnimation(bool running) { appearAnimation_ = running; }
    virtual bool getDisappearAnimation() const { return disappearAnimation_; }
    virtual void setDisappearAnimation(bool running) { disappearAnimation_ = running; }
    virtual float getAddScoreInterval() const { return addScoreInterval_; }
    virtual void setAddScoreInterval(float seconds) { addScoreInterval_ = seconds; }
    virtual bool getIsHideSlotCards() const { return isHideSlotCards_; }
    virtual void setIsHideSlotCards(bool hidden) { isHideSlotCards_ = hidden; }
    virtual bool getIsGhostHandAffectSlot2() const { return ghostHandAffectSlot2_; }
    virtual void setIsGhostHandAffectSlot2(bool covered) { ghostHandAffectSlot2_ = covered; }
    virtual bool getIsGhostHandAffectSlot3() const { return ghostHandAffectSlot3_; }
    virtual void setIsGhostHandAffectSlot3(bool covered) { ghostHandAffectSlot3_ = covered; }

    // --- stock ---------------------------------------------------------------
    // A face-down stock card at the stock's place, slightly turned. Returns an
    // autoreleased object.
    Card* newOneCard(int number);
    Card* getTopCard() const;
    // Shows the stock cards that can be seen and hides those lying under
    // enough cards of their own tilt; called whenever the stock changes.
    void updateStockVisibility();
    void removeTopCard();
    void removeOneCard(int index);
    bool containsTouchLocation(orv::Touch* touch) const;
    bool isFlopOjectRunningAnimation() const;
    bool canFlopCard() const { return !isFlopOjectRunningAnimation(); }
    // A new face-down card on top of the stock.
    void insertOneCard(int number);
    // One card per kind in array order, so the last kind is dealt first.
    void insertCards(orv::Array* kinds);

    // --- dealing ---------------------------------------------------------------
    // The top stock card flies to the slot, which shows it 0.4 s later.
    void runFlopCardToSlot(int slot);
    // One card onto each unlocked slot, in order, while the stock lasts.
    void runFlopCardStart();
    // Opens the next slot. With `fromStock` the top stock card is dealt onto
    // it; with an empty stock, or with `fromStock` false and number -1, it
    // opens showing a card back and takes the next card dealt or collected.
    void unlockCardSlotStart(int slot, float delay, bool fromStock, int number);
    void flopFirstCard(float delay);

    // --- slots -------------------------------------------------------------------
    SlotCard* getSlotCard(int slot) const;
    // The slot that receives `card`, or -1: a matching ordinary open card
    // first, else the last matching joker; a slot covered by the ghost hand
    // refuses the card and cancels a joker remembered before it.
    int indexForCollectCard(const Card* card) const;
    // The next locked slot, or -1 when all three are open.
    int indexForReadyUnlock() const;
    bool flopObjectHasGhostCard() const;
    orv::Point getSlotPosition(int slot) const;
    void changeCard(CardCollectModel* model);
    void changeCard(int slot, int number, float delay);
    void addScoreEffect(int slot, int points);
    void hideSomeSlotCards(int from);
    void showSomeSlotCards(int from);
    // `which` 1 covers slot 2, 2 covers slot 3, for `seconds`.
    void affectSlotCardByGhostHand(int which, float seconds);

    // --- no-move check -------------------------------------------------------------
    void scheduleGameOverStart();
    void scheduleGameOverStop();
    // One run of the check (every second while it runs).
    void scheduleGameOverCheck(float dt);
    void showAdditionCards();

    // --- entrance, exit, victory -------------------------------------------------
    // Each returns the seconds its animation takes.
    float runAppearActionStart(float delay);
    float runDisappearActionStart(float delay);
    float runAddScoreActionStart(float delay);

protected:
    FlopObject() = default;

private:
    void startCooling();
    void updateRemainLabel();
    void addScoreStep();
    void registerJokerAnimation();
    bool slotCoveredByGhostHand(int slot) const;
    void removeGhostHand(int which);

    int orgFlopCardCount_ = 40;
    int curFlopCardCount_ = 0;
    int orgUnlockSlotCount_ = 0;
    int curUnlockSlotCount_ = 0;
    orv::Node* flopNode_ = nullptr;
    orv::Array* flopCardsArray_ = nullptr;
    orv::Node* slotNode_ = nullptr;
    orv::Array* slotCardsArray_ = nullptr;
    bool remainCardLabelVisible_ = false;
    orv::LabelBMFont* remainCardLabel_ = nullptr;
    bool haveScheduleGameOver_ = false;
    float flopIterval_ = 0.5f;
    bool flopCardIcing_ = false;
    bool useAdditionalProps_ = false;
    orv::Array* additionCardsArray_ = nullptr;
    bool isFirstFlopCard_ = true;
    bool appearAnimation_ = false;
    bool disappearAnimation_ = false;
    float addScoreInterval_ = 0;
    bool isHideSlotCards_ = false;
    bool ghostHandAffectSlot2_ = false;
    bool ghostHandAffectSlot3_ = false;
    orv::Sprite* ghostHandSlot2_ = nullptr;
    orv::Sprite* ghostHandSlot3_ = nullptr;
};
