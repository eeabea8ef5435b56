#pragma once

#include <string>

#include "GameScene/GameObject/CardDelegate.h"
#include "orv/base/Geometry.h"
#include "orv/scene/Node.h"

namespace orv {
class Array;
class Sprite;
class Touch;
}  // namespace orv

class BundleCard;
class BundleModel;
class TreasureObject;

// One of the seven stacks of table cards. Only its top card lies face up and
// can be collected; when it goes, the next one turns over. It also carries
// the level's key cards, may hide one prop and parts of consecutive pairs,
// and owns the treasure paid out once it is cleared.
// Invariants:
// - The cards array holds the cards still on the table, position 0 = top;
//   every card's bundle-card index equals its array index.
// - The current count equals the array's length; cleared is set exactly when
//   it has reached 0.
// - The card layer is a child of the game layer (not of the bundle), so the
//   cards draw above the flop; the bundle retains it and takes it off the
//   stage when the bundle leaves.
// - Any of the five animation flags set means the bundle is animating and
//   refuses collects and explosions.
class BundleObject : public orv::Node, public CardDelegate {
public:
    // Returns an autoreleased object, or null without a model.
    static BundleObject* createBundleObject(BundleModel* model, const orv::Point& position);
    ~BundleObject() override;

    virtual bool initBundleObject(BundleModel* model, const orv::Point& position);

    virtual int getBundleIndex() const { return bundleIndex_; }
    virtual void setBundleIndex(int index) { bundleIndex_ = index; }
    virtual int getBundleBgTag() const { return bundleBgTag_; }
    virtual void setBundleBgTag(int tag) { bundleBgTag_ = tag; }
    virtual int getOrgCardCount() const { return orgCardCount_; }
    virtual void setOrgCardCount(int count) { orgCardCount_ = count; }
    virtual int getCurCardCount() const { return curCardCount_; }
    virtual void setCurCardCount(int count) { curCardCount_ = count; }
    virtual bool getCardsCleanUp() const { return cardsCleanUp_; }
    virtual void setCardsCleanUp(bool cleared) { cardsCleanUp_ = cleared; }
    virtual bool getHaveCollectTreasure() const { return haveCollectTreasure_; }
    virtual void setHaveCollectTreasure(bool taken) { haveCollectTreasure_ = taken; }
    virtual bool getCanCollectTreasure() const { return canCollectTreasure_; }
    virtual void setCanCollectTreasure(bool collectable) { canCollectTreasure_ = collectable; }
    virtual bool getIsTreasureAppearComplete() const { return treasureAppearComplete_; }
    virtual void setIsTreasureAppearComplete(bool shown) { treasureAppearComplete_ = shown; }
    // Borrowed; position 0 is the top card.
    virtual orv::Array* getCardsArray() const { return cardsArray_; }
    // Retains the array and releases the previous one.
    virtual void setCardsArray(orv::Array* cards);
    virtual orv::Node* getCardNode() const { return cardNode_; }
    // Retains the layer and releases the previous one; does not re-parent.
    virtual void setCardNode(orv::Node* node);
    // The treasure is a child of the bundle; null until the treasure feature
    // builds one.
    virtual TreasureObject* getTreasureObject() const { return treasureObject_; }
    virtual void setTreasureObject(TreasureObject* treasure) { treasureObject_ = treasure; }
    virtual int getTreasureTag() const { return treasureTag_; }
    virtual void setTreasureTag(int tag) { treasureTag_ = tag; }
    virtual int getCoinCount() const { return coinCount_; }
    virtual void setCoinCount(int coins) { coinCount_ = coins; }
    virtual bool getMissionTreasure() const { return missionTreasure_; }
    virtual void setMissionTreasure(bool mission) { missionTreasure_ = mission; }
    virtual bool getIsAddGameProps() const { return isAddGameProps_; }
    virtual void setIsAddGameProps(bool hidden) { isAddGameProps_ = hidden; }
    // Cards a detonator chain blows up; -1 = until the bundle is cleared.
    virtual int getExplodeCardsNum() const { return explodeCardsNum_; }
    virtual void setExplodeCardsNum(int count) { explodeCardsNum_ = count; }
    void cardEndTornadoAction(Card* card) override;
    virtual bool getExplodeTopAnimation() const { return explodeTopAnimation_; }
    virtual void setExplodeTopAnimation(bool running) { explodeTopAnimation_ = running; }
    virtual bool getExplodeAllAnimation() const { return explodeAllAnimation_; }
    virtual void setExplodeAllAnimation(bool running) { explodeAllAnimation_ = running; }
    virtual bool getAppearAnimation() const { return appearAnimation_; }
    virtual void setAppearAnimation(bool running) { appearAnimation_ = running; }
    virtual bool getDisappearAnimation() const { return disappearAnimation_; }
    virtual void setDisappearAnimation(bool running) { disappearAnimation_ = running; }
    virtual bool getTornadoAnimation() const { return tornadoAnimation_; }
    virtual void setTornadoAnimation(bool running) { tornadoAnimation_ = running; }

    const std::string& getTreasureName() const { return treasureName_; }

    // --- cards ----------------------------------------------------------------
    bool containsTouchLocation(orv::Touch* touch) const;
    // Null when empty.
    BundleCard* getTopCard() const;
    BundleCard* getCardAtIndex(int position) const;
    // Null when empty; a random card when `from` < 1, `span` < 1 or `span` >=
    // the count; otherwise a random card among positions from .. from + span - 1
    // that the bundle still holds (a random card when it holds none of them).
    BundleCard* getRandomCard(int from, int span) const;
    bool isRunningBundleAnimation() const;
    // The top card is flipping or moving.
    bool isBundleTopCardAnimation() const;
    // Not animating, not empty, the top card still, and an unlocked flop slot
    // accepts it.
    bool canCollectTopCard() const;
    void resetAllCardsIndex();

    // --- keys -------------------------------------------------------------------
    // The cards carrying the key flag. Returns an autoreleased array.
    orv::Array* getCardForHaveKeyFunciont() const;
    bool isHaveKeyCard() const;
    void removeKeyFunction();
    // Whether the key list (depth strings) holds position + 1.
    static bool beKeyIndex(orv::Array* keys, int position);

    // --- table queries ------------------------------------------------------------
    // True unless the position lies within the dealt cards and fewer than
    // position + 1 cards have gone.
    bool bundleHaveClearCardIndex(int position) const;
    // World position of the place of `position` in the card layer.
    orv::Point getPositionWithCardIndex(int position) const;

    // --- collects ---------------------------------------------------------------
    // Takes the top card off the table; the next one turns over when asked
    // and what it shows is reported (joker, prop, consecutive pair).
    void collectTopCard(bool flipNext);
    void explodeTopCard();
    // After `delay` the top card is turned face up and collected into `slot`.
    // Until then it refuses other collects.
    void runDelayClickCollectTopCardStart(float delay, int slot);

    // --- explosions ---------------------------------------------------------------
    bool canRunExplodeAction() const;
    void runBundleExplodeTopCardStart(float delay);
    void runBundleExplodeAllCardStart(float delay);

    // --- drop-in and leave --------------------------------------------------------
    // Each returns the seconds its animation takes.
    float runBundleAppearActionStart(float delay);
    float runBundleDisappearActionStart(float delay);

    // --- magnet -------------------------------------------------------------------
    // Raises every key `steps` positions towards the top, never onto another
    // key. Returns the number of keys that moved; 0 without keys.
    int beginMagnetFunction(int steps);

    // --- treasure -----------------------------------------------------------------
    static orv::Point getTreasurePosition(int bgTag);
    void handleBundleTreasureCollectable(bool collectable);
    void collectTreasure(float delay);
    // Marks the treasure taken and tells the controller.
    void setHaveCollectTreasure();
    void setTreasureBecomeTaskTreasure(int tag, const std::string& name);
    void treasureAppearComplete();

    void onExit() override;

protected:
    BundleObject() = default;

private:
    void addCard(int position, int number, bool key);
    void revealNewTopCard();
    void explodeChainTopCard();
    void explodeChainStep();
    void finishMagnet();

    // Treasure seams: the treasure feature builds and drives its object here.
    void treasureObjectInit(const std::string& name);
    void treasureObjectHandleCollectable(bool collectable);
    void treasureObjectRunCollectActionStart();
    void treasureObjectBecomeMission(int tag, const std::string& name);

    int bundleIndex_ = 0;
    int bundleBgTag_ = 1;
    int orgCardCount_ = 0;
    int curCardCount_ = 0;
    bool cardsCleanUp_ = false;
    bool haveCollectTreasure_ = false;
    bool canCollectTreasure_ = false;
    bool treasureAppearComplete_ = false;
    orv::Array* cardsArray_ = nullptr;
    orv::Node* cardNode_ = nullptr;
    orv::Sprite* magnetSprite_ = nullptr;
    TreasureObject* treasureObject_ = nullptr;
    int treasureTag_ = 0;
    int coinCount_ = 0;
    bool missionTreasure_ = false;
    std::string treasureName_;
    bool isAddGameProps_ = false;
    int explodeCardsNum_ = -1;
    int delayedSlot_ = -1;
    bool explodeTopAnimation_ = false;
    bool explodeAllAnimation_ = false;
    bool appearAnimation_ = false;
    bool disappearAnimation_ = false;
    bool tornadoAnimation_ = false;
};
