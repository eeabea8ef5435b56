/*
 * Plays the running game by looking at the table again and again and answering each look with at
 * most one touch. playToEnd() alternates those looks with kFramesPerMove frames until the game is
 * gone, its result is stored or the time is up. A look goes by priority: a tutorial confirm, then
 * the end sequence, then prompts and offers lying over the table, and last a card move, which
 * needs an idle table. The card move comes from a short search over the visible cards. Nothing is
 * remembered between looks but the caller's counts, so every look starts from the game's present
 * state.
 */
#include "TableBot.h"

#include <array>

#include "GameScene/GameLayer.h"
#include "GameScene/GameManager.h"
#include "GameScene/GameObject/BundleCard.h"
#include "GameScene/GameObject/BundleObject.h"
#include "GameScene/GameObject/FlopObject.h"
#include "GameScene/GameObject/SlotCard.h"
#include "GameScene/HudObject/AdditionalPropsObject.h"
#include "GameScene/HudObject/EndObject.h"
#include "GameScene/HudObject/GameNewAlterNode.h"
#include "TutorialManager/TutorialManager.h"
#include "TutorialManager/TutorialObject.h"
#include "UserManager/UserManager.h"
#include "orv/base/Array.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/widgets/MenuItemSprite.h"

namespace {

constexpr int kBundleCount = 7;
// The kind a joker carries. Kind 0 is used below for a place without a visible card, so the search
// passes it over.
constexpr int kJoker = 14;
// How far ahead the bot looks among the visible cards.
constexpr int kLookAhead = 5;

orv::Director* director() {
    return orv::Director::getInstance();
}

void tap(const orv::Point& point) {
    director()->getTouchDispatcher()->injectTap(point);
}

}  // namespace

TableBot::Outcome TableBot::playToEnd(float maxSeconds) {
    Outcome outcome;
    const double start = director()->getTotalTime();
    auto elapsed = [start] { return static_cast<float>(director()->getTotalTime() - start); };
    // The move comes before the time check, so even a limit of 0 gets one look. With a limit of
    // 900, an unfinished game stops at 900 seconds and an ended one may run on to 960.
    while (!playOneMove(outcome) && elapsed() < maxSeconds + 60) {
        // The end sequence still gets its minute once the play time is up.
        if (elapsed() >= maxSeconds && !isGameOver())
            break;
        director()->runFrames(kFramesPerMove);
    }
    // Read afresh, because the loop also ends when there is no game or the time is up, and neither
    // means a stored result.
    GameManager* game = GameManager::sharedGameManagerIfAny();
    outcome.ended = game && game->getGameEnd() && game->getGameEndResultStored();
    outcome.endType = UserManager::sharedUserManager()->gameModelGetGameEndType();
    outcome.seconds = elapsed();
    return outcome;
}

bool TableBot::isGameOver() {
    GameManager* game = GameManager::sharedGameManagerIfAny();
    return game && game->getGameEnd();
}

bool TableBot::playOneMove(Outcome& outcome) {
    GameManager* game = GameManager::sharedGameManagerIfAny();
    if (!game)
        return true;
    // A guide's step waits for its confirm, also over the end sequence.
    if (tapTutorialConfirm())
        return false;
    if (game->getGameEnd()) {
        // The end sequence still runs (count-up, treasures) until the result
        // is stored; the emptied bundles' treasures wait for the collect-all
        // button.
        if (game->getGameEndResultStored())
            return true;
        tapCollectAllWhenShown();
        return false;
    }
    // The first tap that lands ends the look: with a prompt answered, the offer is not examined
    // until the next one.
    if (tapPromptConfirmWhenShown() || closeExtraPropsOfferWhenShown())
        return false;
    const TutorialExpectedMove asked = TutorialManager::hasInstance()
                                           ? TutorialManager::getInstance()->expectedMove()
                                           : kTutorialExpectAnyMove;
    // A step that expects a confirm is only waited for here; the tap comes from
    // tapTutorialConfirm() in a later look, once the guide is waiting for it.
    if (asked == kTutorialExpectNothing || asked == kTutorialExpectConfirm)
        return false;
    if (game->commonInterfaceIsEnableUserGameLogicHandle() && tableIdle(game)) {
        FlopObject* flop = game->getFlopObject();
        // The swipe runs 100 units to the right, from (200, 175) to (300, 175), and is counted as
        // a flop.
        if (asked == kTutorialExpectSwipe) {
            const orv::Point from(200, 175);
            director()->getTouchDispatcher()->injectDrag(from, from + orv::Point(100, 0), 6);
            ++outcome.flops;
            return false;
        }
        // A choice of -1 leads on to the stock, either because the guide asks for a flop or
        // because no bundle can be collected from.
        int choice = asked == kTutorialExpectFlop ? -1 : chooseBundle(game);
        if (choice >= 0) {
            tap(bundleAt(game, choice)->getTopCard()->getCardWorldPos());
            ++outcome.collects;
        } else if (flop->getCurFlopCardCount() > 0 && flop->canFlopCard()) {
            tap(flop->getTopCard()->getCardWorldPos());
            ++outcome.flops;
        }
    }
    return false;
}

bool TableBot::tapCollectAllWhenShown() {
    GameManager* game = GameManager::sharedGameManagerIfAny();
    EndObject* panel = game ? game->getEndObject() : nullptr;
    orv::MenuItemSprite* button = panel ? panel->getCollectItem() : nullptr;
    if (!button || !button->isVisible())
        return false;
    // The button's middle is given in its own coordinates (80 by 40 gives 40, 20), while touches
    // are injected in world coordinates, hence the conversion.
    tap(button->convertToWorldSpace(
        orv::Point(button->getContentSize().width / 2, button->getContentSize().height / 2)));
    return true;
}

bool TableBot::tapTutorialConfirm() {
    TutorialObject* guide = TutorialManager::hasInstance()
                                ? TutorialManager::getInstance()->getTutorialObject()
                                : nullptr;
    if (!guide || !guide->isWaitingForConfirm())
        return false;
    orv::MenuItem* confirm = guide->getConfirmItem();
    tap(confirm->convertToWorldSpace(
        orv::Point(confirm->getContentSize().width / 2, confirm->getContentSize().height / 2)));
    return true;
}

bool TableBot::tapPromptConfirmWhenShown() {
    GameManager* game = GameManager::sharedGameManagerIfAny();
    GameLayer* layer = game ? game->getGameLayer() : nullptr;
    if (!layer)
        return false;
    for (orv::Node* child : layer->getChildren()) {
        auto* prompt = dynamic_cast<GameNewAlterNode*>(child);
        if (prompt && prompt->isWaitingForAnswer()) {
            tap(prompt->getConfirmPosition());
            return true;
        }
    }
    return false;
}

// An offer still moving is left for a later look, and one whose payment is waiting is not closed.
// The panel has two close buttons, and its type decides which is tapped.
bool TableBot::closeExtraPropsOfferWhenShown() {
    GameManager* game = GameManager::sharedGameManagerIfAny();
    AdditionalPropsObject* offer = game ? game->getAdditionalPropsObject() : nullptr;
    if (!offer || !offer->isVisible() || offer->isMoving() ||
        offer->getPayment() == AdditionalPropsObject::Payment::kWaiting)
        return false;
    orv::MenuItem* close = offer->getAdditionalPropsType() == kAdditionalPropsTime
                               ? offer->getCloseAddTimeItem()
                               : offer->getCloseAddCardItem();
    if (!close || !close->isVisible())
        return false;
    tap(close->convertToWorldSpace(
        orv::Point(close->getContentSize().width / 2, close->getContentSize().height / 2)));
    return true;
}

// Cards counted as being collected make the table busy even when no animation is reported, so all
// three conditions must clear before a card is tapped.
bool TableBot::tableIdle(GameManager* game) {
    if (game->commonIsFlopObjectAndBundleObjectRunningAnimation() ||
        game->getCollectionCardNum() != 0)
        return false;
    for (int i = 0; i < kBundleCount; ++i) {
        BundleObject* bundle = bundleAt(game, i);
        if (bundle && bundle->isRunningBundleAnimation())
            return false;
    }
    return true;
}

BundleObject* TableBot::bundleAt(GameManager* game, int index) {
    orv::Array* bundles = game->getBundleObjects();
    if (!bundles || index < 0 || static_cast<std::size_t>(index) >= bundles->count())
        return nullptr;
    // The cast is unchecked, so the game's array may hold nothing but BundleObjects.
    return static_cast<BundleObject*>(bundles->data()[static_cast<std::size_t>(index)]);
}

// The slot the game gives a card of `kind`: a matching ordinary open card
// first, else the last matching joker; -1 for none.
int TableBot::slotFor(const std::vector<int>& slots, int kind) {
    // With slots 14, 5, 14 that all match, the answer is 1, the ordinary card. If the 5 does not
    // match, it is 2, as a later joker overwrites an earlier one.
    int joker = -1;
    for (std::size_t s = 0; s < slots.size(); ++s) {
        if (!GameManager::cardObjectTogetherForCardKind(slots[s], kind))
            continue;
        if (slots[s] == kJoker) {
            joker = static_cast<int>(s);
            continue;
        }
        return static_cast<int>(s);
    }
    return joker;
}

// The longest run of collects from the visible top cards; a bundle once
// taken is out of the run, since its next card is still face down.
int TableBot::visibleRun(const std::vector<int>& slots, const std::vector<int>& tops, int depth) {
    // The depth bounds the work: chooseBundle() has already emptied one of seven tops, so five
    // levels try at most 6*5*4*3*2 = 720 full runs for each candidate.
    if (depth == 0)
        return 0;
    int best = 0;
    for (std::size_t i = 0; i < tops.size(); ++i) {
        int slot = tops[i] ? slotFor(slots, tops[i]) : -1;
        if (slot < 0)
            continue;
        // Copied for each branch, so that the next bundle is tried from the same table and not
        // from what this run left behind.
        std::vector<int> nextSlots = slots;
        std::vector<int> nextTops = tops;
        // The collected card now lies open in the slot, so the next collect has to match it
        // instead of the card it covered.
        nextSlots[static_cast<std::size_t>(slot)] = tops[i];
        nextTops[i] = 0;
        best = std::max(best, 1 + visibleRun(nextSlots, nextTops, depth - 1));
    }
    return best;
}

int TableBot::chooseBundle(GameManager* game) {
    FlopObject* flop = game->getFlopObject();
    // Only unlocked slots are listed, and a card's position here is its slot number; likewise a
    // position in tops is the bundle's index.
    std::vector<int> slots;
    for (int s = 0; s < flop->getCurUnlockSlotCount(); ++s)
        slots.push_back(flop->getSlotCard(s)->getCardKind());
    std::vector<int> tops;
    for (int i = 0; i < kBundleCount; ++i) {
        BundleObject* bundle = bundleAt(game, i);
        BundleCard* top = bundle ? bundle->getTopCard() : nullptr;
        tops.push_back(top ? top->getCardKind() : 0);
    }
    int choice = -1;
    std::array<int, 3> best = {-1, -1, -1};
    for (int i = 0; i < kBundleCount; ++i) {
        BundleObject* bundle = bundleAt(game, i);
        if (!bundle || !bundle->canCollectTopCard())
            continue;
        // The first collect uses the slot the game itself names; slotFor() imitates that choice
        // for the later ones. A slot outside the list would break the indexing below, so that
        // bundle is skipped.
        int slot = flop->indexForCollectCard(bundle->getTopCard());
        if (slot < 0 || static_cast<std::size_t>(slot) >= slots.size())
            continue;
        std::vector<int> nextSlots = slots;
        std::vector<int> nextTops = tops;
        nextSlots[static_cast<std::size_t>(slot)] = tops[static_cast<std::size_t>(i)];
        nextTops[static_cast<std::size_t>(i)] = 0;
        // Arrays compare from the first element on: 2, 1, 3 beats 2, 0, 6, because the ordinary
        // card decides before the bundle's size is looked at. The run leaves out the collect being
        // weighed, which adds one to every candidate alike.
        std::array<int, 3> score = {visibleRun(nextSlots, nextTops, kLookAhead),
                                    tops[static_cast<std::size_t>(i)] != kJoker ? 1 : 0,
                                    bundle->getCurCardCount()};
        // Strictly greater, so of equal candidates the lowest index stays. The starting -1s lose
        // to any real score, whose run is at least 0.
        if (score > best) {
            best = score;
            choice = i;
        }
    }
    return choice;
}
