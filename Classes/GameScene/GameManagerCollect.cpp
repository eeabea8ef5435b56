// The operations of GameManager that move cards: the card rule, a collect
// from a bundle to a flop slot, a card blown up by a prop, a flop of the
// stock, what a key card, a joker or a prop card sets off, how props and
// consecutive pairs are hidden at the start, and the queries over the seven
// bundles.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "GameScene/GameLayer.h"
#include "GameScene/GameManager.h"
#include "GameScene/GameObject/BundleCard.h"
#include "GameScene/GameObject/BundleObject.h"
#include "GameScene/GameObject/CardCollectModel.h"
#include "GameScene/GameObject/FlopObject.h"
#include "GameScene/GameObject/ImmortalAnimationType.h"
#include "HelperClass/MathHelper.h"
#include "UserManager/UserManager.h"
#include "WorldMap/GameWorldMapManager.h"
#include "orv/base/Array.h"
#include "orv/base/Log.h"
#include "orv/base/String.h"
#include "orv/platform/Random.h"
#include "orv/services/AudioEngine.h"

namespace {

// Used by flopObjectAddScoreForCards: 4 cards at a multiplier of 2 are worth 4 * 300 * 2 = 2400
// points.
constexpr int kStockCardPoints = 300;
// Random picks while hiding props give up after this many tries; the game's
// layouts never come near it.
constexpr int kHidingAttempts = 1000;
// A prop hides at depth 2, 3 or 4 (0 = the top card), anywhere in a bundle of
// three cards or fewer.
constexpr int kPropDepthFrom = 2;
constexpr int kPropDepthSpan = 3;
// The fewest cards a bundle can take a consecutive pair with.
constexpr int kPairBundleMinCards = 3;

UserManager* user() {
    return UserManager::sharedUserManager();
}

// Gives null for a missing array or an index past the end. The loops below stay under count(), so
// they use the result unchecked. The cast relies on the array holding nothing but BundleObject
// pointers.
BundleObject* bundleAt(orv::Array* bundles, std::size_t index) {
    return bundles && index < bundles->count() ? static_cast<BundleObject*>(bundles->data()[index])
                                               : nullptr;
}

}  // namespace

// --- the card rule -------------------------------------------------------------------

int GameManager::cardObjectAppendSuit(int kind) {
    // The joker has no suit, so it must leave before the range check, which covers ordinary kinds
    // only.
    if (kind == kJokerKind)
        return kJokerNumber;
    if (!ORV_CHECK(kind >= 1 && kind <= kKindsPerSuit, "错误的卡牌种类"))
        return -1;
    // r runs from 0 to 99, and each suit owns 25 of those values. With 13 kinds per suit, kind 5
    // becomes 5 for r = 80, 18 for r = 60, 31 for r = 30 and 44 for r = 10.
    const std::uint32_t r = orv::random::arc4random() % 100;
    if (r > 74)
        return kind;
    if (r >= 50)
        return kind + kKindsPerSuit;
    if (r >= 25)
        return kind + 2 * kKindsPerSuit;
    return kind + 3 * kKindsPerSuit;
}

bool GameManager::cardObjectTogetherForCardKind(int a, int b) {
    // Kind 0 is what cardKindForNumber gives for a number that is no card. Testing it before the
    // joker keeps a joker from matching such a number.
    if (a == 0 || b == 0)
        return false;
    // A joker goes with every other non-zero kind, a second joker included.
    if (a == kJokerKind || b == kJokerKind)
        return true;
    // Equal kinds have a gap of 0 and do not go together. With 13 kinds, 13 and 1 have a gap of 12
    // and do.
    const int gap = std::abs(a - b);
    // King and Ace are neighbours.
    return gap == 1 || gap == kKindsPerSuit - 1;
}

int GameManager::cardKindForNumber(int number) {
    // Taking one off before the division keeps the last kind of a suit in its own suit. With 13
    // kinds, 13 gives 13 - 13 * 0 = 13, 14 gives 14 - 13 * 1 = 1, and 52 gives 52 - 13 * 3 = 13.
    if (number >= 1 && number <= kOrdinaryCardCount)
        return number - kKindsPerSuit * ((number - 1) / kKindsPerSuit);
    if (number == kJokerNumber || number == kSecondJokerNumber)
        return kJokerKind;
    // Any other number, negative ones too, becomes kind 0, which the card rule matches with
    // nothing.
    return 0;
}

bool GameManager::cardObjectTogetherForCardNumber(int m, int n) {
    return cardObjectTogetherForCardKind(cardKindForNumber(m), cardKindForNumber(n));
}

// A null card on either side counts as no match, so callers may pass an empty place.
bool GameManager::cardObjectTogetherForCardObject(const Card* first, const Card* second) {
    return first && second &&
           cardObjectTogetherForCardKind(first->getCardKind(), second->getCardKind());
}

// --- creation ----------------------------------------------------------------------------

void GameManager::bundleObjectBeginMoveDown(float step) {
    orv::AudioEngine::getInstance()->playEffect("GameMusic/card_bundleCardAppear.mp3");
    if (!bundleObjects_)
        return;
    // The argument grows with the index to stagger the bundles: with a step of 0.1 the first gets
    // 0 and the fourth 0.3.
    for (std::size_t i = 0; i < bundleObjects_->count(); ++i)
        bundleAt(bundleObjects_, i)->runBundleAppearActionStart(step * static_cast<float>(i));
}

// Has two modes. For the consecutive flag it marks two neighbouring cards and returns -1 whether
// or not a place was found. For any other flag it marks one card and returns the index of the
// chosen bundle, or -1 when no bundle could take it.
int GameManager::bundleObjectGenerateCardFuncton(int flag, int data) {
    // Besides the missing array, this keeps the random picks below from taking a remainder by
    // zero.
    if (!bundleObjects_ || bundleObjects_->count() == 0)
        return -1;
    const auto bundles = static_cast<std::uint32_t>(bundleObjects_->count());
    if (flag == kCardFunctionConsecutive) {
        // A pair needs a card under the top card and one under that; the top
        // card itself never belongs to a pair.
        for (int attempt = 0; attempt < kHidingAttempts; ++attempt) {
            BundleObject* bundle = bundleAt(bundleObjects_, orv::random::arc4random() % bundles);
            const int n = bundle->getCurCardCount();
            // Fewer than three cards would make n - 2 zero or negative, which cannot serve as the
            // divisor of the pick below.
            if (n < kPairBundleMinCards)
                continue;
            // v falls between 1 and n - 2, so v + 1 is still a valid index. With n = 3 the only
            // pair is 1 and 2; with n = 7, v is 1 to 5.
            const int v =
                static_cast<int>(orv::random::arc4random() % static_cast<std::uint32_t>(n - 2)) + 1;
            BundleCard* first = bundle->getCardAtIndex(v);
            BundleCard* second = bundle->getCardAtIndex(v + 1);
            // Both cards must be free, since a card shared by two pairs would have its number
            // rewritten for one and break the order of the other.
            if (first->hasCardFunction(kCardFunctionConsecutive) ||
                second->hasCardFunction(kCardFunctionConsecutive))
                continue;
            // The second card is renumbered to follow the first, in a freshly drawn suit. With 13
            // kinds per suit, 18 (kind 5) gives 18 % 13 + 1 = 6, and 26 (a King) gives 0 + 1 = 1.
            // Below a joker the second card keeps its number, as a joker goes with any card.
            first->addCardFunction(kCardFunctionConsecutive, data);
            // Collecting the first card always uncovers one kind higher
            // (King followed by Ace).
            if (first->getCardKind() != kJokerKind)
                second->setCardNumber(
                    cardObjectAppendSuit(first->getCardNumber() % kKindsPerSuit + 1));
            // The halves of a pair carry the same flag but neighbouring data values, data for the
            // upper card and data + 1 for the lower.
            second->addCardFunction(kCardFunctionConsecutive, data + 1);
            return -1;
        }
        ORV_LOG_WARNING("没有可以放连续牌的卡牌束");
        return -1;
    }
    for (int attempt = 0; attempt < kHidingAttempts; ++attempt) {
        BundleObject* bundle = bundleAt(bundleObjects_, orv::random::arc4random() % bundles);
        // A bundle takes one prop at most, so once every bundle is marked or empty the tries run
        // out and the result is -1.
        if (bundle->getIsAddGameProps() || bundle->getCurCardCount() == 0)
            continue;
        bundle->setIsAddGameProps(true);
        for (int pick = 0; pick < kHidingAttempts; ++pick) {
            // A null pick or a card already carrying this flag is drawn again. A card with a
            // different flag is accepted, so one card can hold several functions at once.
            BundleCard* card = bundle->getRandomCard(kPropDepthFrom, kPropDepthSpan);
            if (card && !card->hasCardFunction(flag)) {
                card->addCardFunction(flag, data);
                break;
            }
        }
        return bundle->getBundleIndex();
    }
    ORV_LOG_WARNING("没有可以藏道具的卡牌束");
    return -1;
}

// --- queries over the bundles ---------------------------------------------------------------

BundleObject* GameManager::bundleObjectForTouch(orv::Touch* touch) const {
    if (!bundleObjects_)
        return nullptr;
    // Where bundles overlap, the one with the lowest index gets the touch.
    for (std::size_t i = 0; i < bundleObjects_->count(); ++i) {
        BundleObject* bundle = bundleAt(bundleObjects_, i);
        if (bundle->containsTouchLocation(touch))
            return bundle;
    }
    return nullptr;
}

BundleObject* GameManager::bundleObjectForBundleIndex(int index) const {
    // The sign is tested before the cast, which would turn -1 into a huge index. The index must
    // also lie below the real count, so a lookup before all bundles exist gives null and callers
    // have to test for it.
    const bool valid = index >= 0 && index < kBundleCount && bundleObjects_ &&
                       static_cast<std::size_t>(index) < bundleObjects_->count();
    if (!ORV_CHECK(valid, "超过了卡牌束的最大下标"))
        return nullptr;
    return bundleAt(bundleObjects_, static_cast<std::size_t>(index));
}

bool GameManager::bundleObjectCanCollectCard() const {
    if (!bundleObjects_)
        return false;
    // One bundle with a collectable top card is enough, so false means no bundle offers a move.
    for (std::size_t i = 0; i < bundleObjects_->count(); ++i) {
        if (bundleAt(bundleObjects_, i)->canCollectTopCard())
            return true;
    }
    return false;
}

bool GameManager::bundleObjectCanCollectCard(int index) const {
    BundleObject* bundle = bundleObjectForBundleIndex(index);
    return bundle && bundle->canCollectTopCard();
}

bool GameManager::bundleObjectIsSingleBundleCardsCleanup(int index) const {
    // An index out of range answers false, the same as a bundle that still holds cards.
    BundleObject* bundle = bundleObjectForBundleIndex(index);
    return bundle && bundle->getCurCardCount() == 0;
}

bool GameManager::bundleObjectIsAllBundleCardsCleanup() const {
    // A table without bundles does not count as cleared; otherwise cardObjectHandleCardCollect
    // could declare a victory on it.
    if (!bundleObjects_ || bundleObjects_->count() == 0)
        return false;
    for (std::size_t i = 0; i < bundleObjects_->count(); ++i) {
        if (bundleAt(bundleObjects_, i)->getCurCardCount() > 0)
            return false;
    }
    return true;
}

int GameManager::bundleObjectCanCollectionCount() const {
    // Counts bundles that still hold cards, not the cards, and does not ask whether a top card
    // fits a slot. Bundles of 3, 0 and 4 cards give 2, where bundleObjectCurAllCardCount gives 7.
    int count = 0;
    for (std::size_t i = 0; bundleObjects_ && i < bundleObjects_->count(); ++i) {
        if (bundleAt(bundleObjects_, i)->getCurCardCount() > 0)
            ++count;
    }
    return count;
}

orv::Array* GameManager::bundleObjectCanCollectionAllIndex(bool shuffle) const {
    // The array holds objects, so each index is stored as decimal text: if bundles 0, 2 and 5 have
    // cards, the result is "0", "2", "5". Callers must convert the text back, and can rely on
    // ascending order only without shuffle.
    orv::Array* indexes = orv::Array::create();
    for (std::size_t i = 0; bundleObjects_ && i < bundleObjects_->count(); ++i) {
        if (bundleAt(bundleObjects_, i)->getCurCardCount() > 0)
            indexes->addObject(orv::String::createWithFormat("%d", static_cast<int>(i)));
    }
    if (shuffle)
        MathHelper::makeArrayRandom(indexes);
    return indexes;
}

int GameManager::bundleObjectCurAllCardCount() const {
    int count = 0;
    for (std::size_t i = 0; bundleObjects_ && i < bundleObjects_->count(); ++i)
        count += bundleAt(bundleObjects_, i)->getCurCardCount();
    return count;
}

bool GameManager::bundleObjectHaveClearForCardIndex(int position) const {
    // One bundle that has not cleared this position makes the answer false; with no bundles it is
    // true.
    for (std::size_t i = 0; bundleObjects_ && i < bundleObjects_->count(); ++i) {
        if (!bundleAt(bundleObjects_, i)->bundleHaveClearCardIndex(position))
            return false;
    }
    return true;
}

orv::Point GameManager::bundleObjectPositionForCardIndex(int position) const {
    // The last bundle stands for the whole row, so all kBundleCount bundles must exist; until then
    // the result is a default point.
    BundleObject* last = bundleObjectForBundleIndex(kBundleCount - 1);
    return last ? last->getPositionWithCardIndex(position) : orv::Point();
}

BundleObject* GameManager::bundleObjectGetHaveKeyBundle() const {
    // Stops at the lowest index with a key card; getSlotKeyBundleObjects gathers all of them.
    for (std::size_t i = 0; bundleObjects_ && i < bundleObjects_->count(); ++i) {
        if (bundleAt(bundleObjects_, i)->isHaveKeyCard())
            return bundleAt(bundleObjects_, i);
    }
    return nullptr;
}

orv::Array* GameManager::getSlotKeyBundleObjects() const {
    // With no key on the table the result is an empty array, not null.
    orv::Array* bundles = orv::Array::create();
    for (std::size_t i = 0; bundleObjects_ && i < bundleObjects_->count(); ++i) {
        if (bundleAt(bundleObjects_, i)->isHaveKeyCard())
            bundles->addObject(bundleAt(bundleObjects_, i));
    }
    return bundles;
}

bool GameManager::bundleObjectTreasureAppearComplete() const {
    for (std::size_t i = 0; bundleObjects_ && i < bundleObjects_->count(); ++i) {
        BundleObject* bundle = bundleAt(bundleObjects_, i);
        // Bundles not yet cleaned up are passed over, so the answer is also true while none has
        // been cleared.
        if (bundle->getCardsCleanUp() && !bundle->getIsTreasureAppearComplete())
            return false;
    }
    return true;
}

bool GameManager::bundleObjectWhetherClearTreasures() const {
    for (std::size_t i = 0; bundleObjects_ && i < bundleObjects_->count(); ++i) {
        BundleObject* bundle = bundleAt(bundleObjects_, i);
        // Only a cleaned-up bundle whose treasure is still uncollected gives false; bundles still
        // in play do not hold up the answer.
        if (bundle->getCardsCleanUp() && !bundle->getHaveCollectTreasure())
            return false;
    }
    return true;
}

bool GameManager::commonIsFlopObjectAndBundleObjectRunningAnimation() const {
    if (flopObject_ && flopObject_->isFlopOjectRunningAnimation())
        return true;
    for (std::size_t i = 0; bundleObjects_ && i < bundleObjects_->count(); ++i) {
        if (bundleAt(bundleObjects_, i)->isBundleTopCardAnimation())
            return true;
    }
    return false;
}

// --- treasures --------------------------------------------------------------------------------

void GameManager::bundleObjectCollectAllTreasures() {
    // The lambda keeps a bare this, so the manager must still exist when it runs. The loop below
    // does not wait for it.
    runAfter(0.1f, [this] { immortalObjectUpdateState(kImmortalCollectionTreasures); });
    // All calls are made at once, and the growing argument spaces out the treasures: bundle 0 gets
    // 0, bundle 3 gets 0.6.
    for (std::size_t i = 0; bundleObjects_ && i < bundleObjects_->count(); ++i)
        bundleAt(bundleObjects_, i)->collectTreasure(0.2f * static_cast<float>(i));
}

void GameManager::bundleObjectCollectTreasureCallBack(bool isMission, int treasureTag, int coins) {
    if (isMission) {
        // Only a mission treasure is recorded with the user. Map and level tags are passed one
        // lower, so map 1, level 5 is stored under 0 and 4. Coins and the end-of-game step below
        // apply to every treasure.
        isCollectionMissonTreasure_ = true;
        user()->gameSceneCollectTreasure(user()->gameModelGetGameMapTag() - 1,
                                         user()->gameModelGetGameLevelTag() - 1, treasureTag);
    }
    scoreObjectAddCoin(coins);
    endObjectCollectionOneTreasure();
}

void GameManager::bundleObjectRandomSetTaskTreasure() {
    // An empty array must leave here, because count is the divisor of the random pick.
    if (!bundleObjects_ || bundleObjects_->count() == 0)
        return;
    const auto count = static_cast<std::uint32_t>(bundleObjects_->count());
    BundleObject* bundle = bundleAt(bundleObjects_, orv::random::arc4random() % count);
    const int level = user()->gameModelGetGameLevelTag();
    const int tag = user()->gameModelGetGameTaskTreasureTag();
    bundle->setTreasureBecomeTaskTreasure(
        tag, GameWorldMapManager::getInstance()->getTaskTeasureName(level, tag));
}

// --- collect flow --------------------------------------------------------------------------------

bool GameManager::cardObjectCanCollect(const Card* card) const {
    // A negative index from the flop object means that no slot takes the card.
    return flopObject_ && flopObject_->indexForCollectCard(card) >= 0;
}

CardCollectModel* GameManager::commonInterfaceGetCardCollectModel(int bundleIndex, int slot,
                                                                  CardCollectType type) const {
    // Takes a snapshot of the top card, so it has to be built before that card leaves the bundle:
    // the flying copy gets its number, functions and start position from the model.
    BundleObject* bundle = bundleObjectForBundleIndex(bundleIndex);
    BundleCard* top = bundle ? bundle->getTopCard() : nullptr;
    // An empty bundle, a missing flop object or a bad slot gives null, and both callers then drop
    // the collect without touching any state.
    if (!top || !flopObject_ || !ORV_CHECK(slot >= 0 && slot < kSlotCount, "错误的翻牌区下标"))
        return nullptr;
    CardCollectModel* model = CardCollectModel::createCardCollectModel();
    model->setBunldeIndex(bundleIndex);
    model->setSlotIndexToCollect(slot);
    model->setSlotPositionToCollect(flopObject_->getSlotPosition(slot));
    model->setCardNumber(top->getCardNumber());
    model->setCardFunction(top->getCardFunction());
    model->setCardMoveTime(0);
    model->setCardWorldPosition(top->getCardWorldPos());
    model->setCardCollectType(type);
    return model;
}

void GameManager::cardObjectCollect(BundleObject* bundle, int slot) {
    // The card rule is not tested here, so the caller must already have found a slot that accepts
    // the card, as cardObjectCanCollect does.
    if (!bundle)
        return;
    if (CardCollectModel* model =
            commonInterfaceGetCardCollectModel(bundle->getBundleIndex(), slot, kCardCollectTaken))
        cardObjectHandleCardCollect(model);
}

void GameManager::cardObjectExplode(BundleObject* bundle) {
    if (!bundle || bundle->getCurCardCount() == 0)
        return;
    // A blown-up card has no slot of its own. Slot 0 merely satisfies the range check, and the
    // collect type is what tells later steps that the card exploded.
    if (CardCollectModel* model =
            commonInterfaceGetCardCollectModel(bundle->getBundleIndex(), 0, kCardCollectExploded))
        cardObjectHandleCardCollect(model);
}

void GameManager::cardObjectHandleCardCollect(CardCollectModel* model) {
    // The model must not be null, since the next step reads it unchecked. The bundle gives up its
    // card before the flop and the score are updated, and the victory test comes last because it
    // needs the reduced card count.
    tipObjectClearTipCard();
    bundleObjectHandleCardCollectLogic(model);
    flopObjectIsNeedChangeAndChangeForCardCollect(model);
    scoreObjectHandleOneScoreLogic(model);
    // The last card leaving the table wins, even while others still fly.
    if (bundleObjectIsAllBundleCardsCleanup())
        gameStateEnd(kGameEndVictory);
}

void GameManager::bundleObjectHandleCardCollectLogic(CardCollectModel* model) {
    BundleObject* bundle = bundleObjectForBundleIndex(model->getBunldeIndex());
    if (!bundle || !gameLayer_)
        return;
    bool flipNext = true;
    const int functions = model->getCardFunction();
    // The functions are bit flags. The test for a positive value matters because a negative one
    // such as -1 has every bit set and would pass for a key. The collect type is not looked at, so
    // a key card that is blown up unlocks a slot too.
    if (functions > 0 && (functions & kCardFunctionKey) && flopObject_) {
        // With all three slots open a key card opens nothing and is collected
        // like any other card.
        const int slot = flopObject_->indexForReadyUnlock();
        // The key card is still counted here, as it leaves the bundle only at the end of this
        // method. A count of 1 therefore means nothing lies beneath it, and the slot is simply
        // unlocked.
        if (slot >= 0 && bundle->getCurCardCount() <= 1) {
            flopObject_->unlockCardSlotStart(slot, 0.4f, true, -1);
        } else if (slot >= 0) {
            // The card under the key goes straight into the new slot.
            flipNext = false;
            // The delayed collect acts on whatever is on top when it fires. By then the key has
            // been removed below, so it takes the card that lay under it.
            bundle->runDelayClickCollectTopCardStart(0.1f, slot);
            flopObject_->unlockCardSlotStart(slot, 1.0f, false, -1);
        }
    }
    // Counts the cards in flight; cardObjectMoveToCollectionPlaceFinished takes one off again for
    // each landing.
    collectionCardNum_ += 1;
    // What flies is a new card on the game layer, separate from the one the bundle removes below.
    // The model holds a world position, which must be converted to the layer's own space before
    // the card is placed there.
    BundleCard* flying = BundleCard::bundleCard(model->getCardNumber(), true);
    flying->setPosition(gameLayer_->convertToNodeSpace(model->getCardWorldPosition()));
    // The copy gets the same function flags, but -1 in place of the original card's data.
    flying->addCardFunction(functions, -1);
    gameLayer_->addChild(flying, 9);
    flying->runCardCollectAction(model);
    if (model->getCardCollectType() == kCardCollectExploded) {
        bundle->explodeTopCard();
    } else {
        bundle->collectTopCard(flipNext);
    }
}

void GameManager::cardObjectMoveToCollectionPlaceFinished(Card* card) {
    static_cast<void>(card);
    // The test keeps the count from going below zero on a landing that was not counted. The
    // tutorial is told in either case.
    if (collectionCardNum_ > 0)
        collectionCardNum_ -= 1;
    tutorialObjectCardLanded();
}

void GameManager::bundleObjectAppearJokerCard(BundleObject* bundle) {
    immortalObjectUpdateState(kImmortalMeetKing);
    tutorialObjectJokerAppeared(bundle);
    if (CheckGameStartGhostCard())
        remindGhostCardFunc(0.5f);
}

void GameManager::bundleObjectOpenPropsCard(BundleObject* bundle) {
    BundleCard* top = bundle ? bundle->getTopCard() : nullptr;
    if (!top)
        return;
    // The prop is shown 50 units above the card's world position.
    const float y = top->getCardWorldPos().y + 50;
    // A card flagged as both shows only the bomb. Other functions, and a card with none, show
    // nothing.
    if (top->hasCardFunction(kCardFunctionBomb)) {
        propsGameObjectShowGameProps(kCardFunctionBomb, top->getCardFuncData(), y);
    } else if (top->hasCardFunction(kCardFunctionGrenade)) {
        propsGameObjectShowGameProps(kCardFunctionGrenade, top->getCardFuncData(), y);
    }
}

// --- flop ----------------------------------------------------------------------------------------

void GameManager::flopObjectFlopCard() {
    user()->gameModelSetIsCostEnergy(true);
    tipObjectClearTipCard();
    // Open slots are taken to be the lowest ones, 0 to unlocked - 1. Each deal checks the stock
    // again, so a stock that runs out partway leaves the remaining slots as they are.
    const int unlocked = flopObject_ ? flopObject_->getCurUnlockSlotCount() : 0;
    for (int i = 0; i < unlocked; ++i)
        flopObjectFlopOneCard(i);
    // A flop breaks the combo even if the stock had no card to deal.
    scoreObjectInterruptCombo();
    if (CheckGameStartGhostCard())
        remindGhostCardFunc(0.5f);
}

void GameManager::flopObjectFlopOneCard(int slot) {
    // An empty stock is ignored here; ending the game for lack of cards is left to
    // flopObjectUserOverCards.
    if (flopObject_ && flopObject_->getCurFlopCardCount() >= 1)
        flopObject_->runFlopCardToSlot(slot);
}

int GameManager::flopObjectGetRemainCardCount() const {
    return flopObject_ ? flopObject_->getCurFlopCardCount() : 0;
}

void GameManager::flopObjectUserOverCards() {
    // Extra cards are offered only outside the tutorial and while the offer can still be used. The
    // return keeps the game running; in every other case running out of cards ends it as lost.
    if (addtionalPropsObjectCanUse() && !tutorialObject_) {
        immortalObjectUpdateState(kImmortalIdleAgain);
        additionalPropsObjectAppear(kAdditionalPropsCards);
        return;
    }
    gameStateEnd(kGameEndNoMove);
}

void GameManager::flopObjectIsNeedChangeAndChangeForCardCollect(CardCollectModel* model) {
    if (!model || !flopObject_)
        return;
    const CardCollectType type = model->getCardCollectType();
    // Only taken and exploded cards reach the slots; a model of any other type leaves them
    // unchanged.
    if (type == kCardCollectTaken || type == kCardCollectExploded)
        flopObject_->changeCard(model);
}

void GameManager::flopObjectAddScoreForCards(int count) {
    scoreObjectAddScore(count * kStockCardPoints * scoreObjectGetCurMulti());
}
