/*
 * Runs a panel that sells extra time or extra cards for diamonds. The panel is built hidden, with
 * both kinds of offer laid over each other; an appearance shows one kind, plays a caption and
 * flies the panel in. A tap leads through a balance check to a request to the server, and the
 * answer, a lost answer or a close decides what follows. payment_ and the two animation flags hold
 * back taps, while clickTag_, lostTag_ and menuType_ carry the choice across those callbacks. The
 * game manager hears the outcome only after the panel has flown out.
 */
#include "GameScene/HudObject/AdditionalPropsObject.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "GameScene/GameManager.h"
#include "GameScene/HudObject/GameNewAlterNode.h"
#include "NetworkManager/GameRequestManager.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/AdditionalPropsModel.h"
#include "orv/actions/Actions.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Log.h"
#include "orv/platform/Random.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/NotificationCenter.h"
#include "orv/widgets/Menu.h"
#include "orv/widgets/MenuItemSprite.h"

namespace {

// Centre of the 480 by 320 layout. The offer, price, close and notice positions below are relative
// to moveNode_ instead, so they travel with the panel.
const orv::Point kShownPosition(240, 160);
constexpr float kOfferScale = 0.7f;
constexpr float kOfferX = 65.0f;
constexpr float kPriceY = 66.0f;
constexpr float kCloseY = -68.0f;
constexpr float kAmountY = -20.0f;
constexpr float kNoticeY = -100.0f;
const char* const kFont = "Helvetica Bold";

UserManager* user() {
    return UserManager::sharedUserManager();
}

orv::AudioEngine* audio() {
    return orv::AudioEngine::getInstance();
}

// Each point differs from kShownPosition in one coordinate only, so the panel flies straight in or
// out. For example, (780, 160) lies 540 to the right of the centre at the same height.
orv::Point randomOffScreenPoint() {
    switch (orv::random::arc4random() % 4) {
        case 0:
            return orv::Point(240, 550);
        case 1:
            return orv::Point(240, -250);
        case 2:
            return orv::Point(-350, 160);
        default:
            return orv::Point(780, 160);
    }
}

// A tag without a catalogue entry gives 0. The price label, the shortage notice and the purchase
// prompt take their figure from here.
int priceOf(int tag) {
    AdditionalPropsModel* model = user()->userModelGetUserAdditionalPropsModel(tag);
    return model ? model->getAdditionalPropsNeedDiamond() : 0;
}

}  // namespace

AdditionalPropsObject* AdditionalPropsObject::additionalPropsObject() {
    return orv::createAutoreleased(new (std::nothrow) AdditionalPropsObject(),
                                   &AdditionalPropsObject::init);
}

// The request manager may still hold this object as its delegate and the error observer captures
// this, so both ties are cut before the memory goes.
AdditionalPropsObject::~AdditionalPropsObject() {
    stopWaiting();
}

bool AdditionalPropsObject::init() {
    if (!Layer::init())
        return false;
    setVisible(false);
    addChild(orv::ColorLayer::create(orv::Color4B(0, 0, 0, 180), 480, 320), -1);
    moveNode_ = orv::Node::create();
    moveNode_->setPosition(randomOffScreenPoint());
    addChild(moveNode_, 1);
    moveNode_->addChild(orv::Sprite::createWithSpriteFrameName("addition_props_bg.png"), 0);

    // The two pages must exist before addOffer runs, because it hangs pictures, amounts and prices
    // on them. They sit at order 2, above the menu at order 1, so the art is drawn over the
    // buttons.
    timeNode_ = orv::Node::create();
    cardNode_ = orv::Node::create();
    moveNode_->addChild(timeNode_, 2);
    moveNode_->addChild(cardNode_, 2);
    menu_ = orv::Menu::create();
    menu_->setPosition(0, 0);
    moveNode_->addChild(menu_, 1);
    // Time and card offers share the same two x positions, -65 and 65, and overlap until showKind
    // hides one pair.
    addTimeSprite1_ = addOffer(menu_, "additionTime_1.png", kTimeSmall, -kOfferX);
    addTimeSprite2_ = addOffer(menu_, "additionTime_2.png", kTimeLarge, kOfferX);
    addCardSprite1_ = addOffer(menu_, "additionCards_1.png", kCardsOneJoker, -kOfferX);
    addCardSprite2_ = addOffer(menu_, "additionCards_2.png", kCardsTwoJokers, kOfferX);
    closeAddTimeItem_ = addClose(menu_, "addition_cancel_time_nor.png");
    closeAddCardItem_ = addClose(menu_, "addition_cancel_card_nor.png");

    noticeLabel_ = orv::LabelTTF::create("", kFont, 12);
    noticeLabel_->setPosition(0, kNoticeY);
    noticeLabel_->setColor(orv::Color3B(255, 230, 120));
    moveNode_->addChild(noticeLabel_, 3);

    // The panel swallows touches, so the menu needs its own priority ahead of the panel's (-143
    // against -133); otherwise the panel would take the touches meant for its buttons.
    setTouchPriority(kPanelTouchPriority);
    setSwallowsTouches(true);
    menu_->setHandlerPriority(kMenuTouchPriority);
    return true;
}

// One offer: the button, its picture over it, and the price above.
orv::MenuItem* AdditionalPropsObject::addOffer(orv::Menu* menu, const char* art, int tag, float x) {
    orv::MenuItemSprite* item = orv::MenuItemSprite::create(
        orv::Sprite::createWithSpriteFrameName("additionProps_bg_nor.png"),
        orv::Sprite::createWithSpriteFrameName("additionProps_bg_sel.png"), this,
        orv_menu_selector(AdditionalPropsObject::clickAdditionalPropsMenu));
    item->setScale(kOfferScale);
    item->setPosition(x, 0);
    item->setTag(tag);
    menu->addChild(item);
    // The tag alone picks the page, so a new time tag has to be added here and in addPrice, or its
    // art would land on the cards page.
    const bool time = tag == kTimeSmall || tag == kTimeLarge;
    orv::Node* page = time ? timeNode_ : cardNode_;
    orv::Sprite* picture = orv::Sprite::createWithSpriteFrameName(art);
    picture->setPosition(x, 0);
    picture->setScale(kOfferScale);
    page->addChild(picture);
    // What the offer gives, from the player's record like the price.
    char amount[32];
    const int count = user()->userModelGetAdditionalPropsContentCount(tag);
    // A count of 30 reads "+30秒" for time and "+30张" for cards. Even the longest int fits in the
    // 32 bytes.
    std::snprintf(amount, sizeof amount, time ? "+%d秒" : "+%d张", count);
    orv::LabelTTF* label = orv::LabelTTF::create(amount, kFont, 14);
    label->setPosition(x, kAmountY);
    label->setColor(orv::Color3B(255, 255, 255));
    page->addChild(label, 1);
    const bool left = x < 0;
    // The diamond stands 30 to the right of the number on both sides: -90 and -60 for the left
    // offer, 40 and 70 for the right.
    addPrice(tag, left ? -90.0f : 40.0f, left ? -60.0f : 70.0f);
    return item;
}

// The price as the catalogue gives it, written over the number picture,
// so the panel never shows a price the server does not charge.
void AdditionalPropsObject::addPrice(int tag, float numberX, float diamondX) {
    const bool time = tag == kTimeSmall || tag == kTimeLarge;
    orv::Node* page = time ? timeNode_ : cardNode_;
    const bool left = tag == kTimeSmall || tag == kCardsOneJoker;
    orv::Sprite* number = orv::Sprite::createWithSpriteFrameName(
        left ? "addition_diamond_num1.png" : "addition_diamond_num2.png");
    number->setPosition(numberX, kPriceY);
    page->addChild(number);
    orv::LabelTTF* price = orv::LabelTTF::create(std::to_string(priceOf(tag)), kFont, 16);
    price->setPosition(numberX, kPriceY);
    price->setColor(orv::Color3B(255, 255, 255));
    page->addChild(price, 1);
    orv::Sprite* diamond = orv::Sprite::createWithSpriteFrameName("addition_diamond.png");
    diamond->setPosition(diamondX, kPriceY);
    page->addChild(diamond);
}

orv::MenuItem* AdditionalPropsObject::addClose(orv::Menu* menu, const char* frame) {
    orv::MenuItemSprite* item =
        orv::MenuItemSprite::create(orv::Sprite::createWithSpriteFrameName(frame),
                                    orv::Sprite::createWithSpriteFrameName(frame), this,
                                    orv_menu_selector(AdditionalPropsObject::clickCloseMenu));
    item->setPosition(0, kCloseY);
    menu->addChild(item);
    return item;
}

// Any type other than kAdditionalPropsTime shows the cards. The buttons are switched one by one
// because they live in the shared menu_, not on the pages.
void AdditionalPropsObject::showKind(int type) {
    const bool time = type == kAdditionalPropsTime;
    timeNode_->setVisible(time);
    addTimeSprite1_->setVisible(time);
    addTimeSprite2_->setVisible(time);
    closeAddTimeItem_->setVisible(time);
    cardNode_->setVisible(!time);
    addCardSprite1_->setVisible(!time);
    addCardSprite2_->setVisible(!time);
    closeAddCardItem_->setVisible(!time);
}

bool AdditionalPropsObject::onTouchBegan(orv::Touch* touch) {
    static_cast<void>(touch);
    // Nothing under the panel reacts while it shows.
    return isVisible();
}

// --- coming and going ------------------------------------------------------------------

void AdditionalPropsObject::runAppearActionStart(int type) {
    // Set before the caption starts and cleared only when the flight ends, so the buttons stay
    // dead for the whole entrance: 3.5 seconds of caption plus 1.5 of flight.
    appearAnimation_ = true;
    setTouchEnabled(true);
    // A repeat of the current kind skips the reset below as well as the caption, so the notice,
    // the chosen tag and a purchase still without an answer are kept.
    if (type == additionalPropsType_) {
        runAppearActiomMiddle();
        return;
    }
    additionalPropsType_ = type;
    menuType_ = kMenuClosed;
    clickTag_ = -1;
    lostTag_ = -1;
    payment_ = Payment::kNone;
    setNotice("");
    setVisible(true);
    showKind(type);
    // The caption is a child of the layer, not of moveNode_, which is still off screen while the
    // caption plays.
    orv::Sprite* caption = orv::Sprite::createWithSpriteFrameName(
        type == kAdditionalPropsTime ? "gametime_over.png" : "game_no_cards.png");
    caption->setPosition(kCaptionX, kCaptionY);
    caption->setScale(0);
    caption->setTag(kCaptionTag);
    addChild(caption, 5);
    caption->runAction(
        orv::Sequence::create({orv::ScaleTo::create(0.6f, 1.2f), orv::ScaleTo::create(0.3f, 0.85f),
                               orv::ScaleTo::create(0.1f, 1.0f), orv::DelayTime::create(2.0f),
                               orv::ScaleTo::create(0.5f, 0.0f), orv::CallFunc::create([this] {
                                   removeChildByTag(kCaptionTag);
                                   runAppearActiomMiddle();
                               })}));
}

void AdditionalPropsObject::runAppearActiomMiddle() {
    setVisible(true);
    // Drops a flight still under way together with its closing callback, so two moves do not pull
    // at the node at once.
    moveNode_->stopAllActions();
    moveNode_->setPosition(randomOffScreenPoint());
    audio()->playEffect("GameMusic/UI_Scene_In.mp3");
    moveNode_->runAction(orv::Sequence::create(
        orv::EaseElasticOut::create(orv::MoveTo::create(kFlightSeconds, kShownPosition),
                                    kElasticPeriod),
        orv::CallFunc::create([this] { runAppearActionEnd(); })));
}

void AdditionalPropsObject::runAppearActionEnd() {
    appearAnimation_ = false;
}

// Callers set menuType_ first, since it is read when the flight ends. The flag set here blocks
// further taps, which keeps clickTag_ unchanged until it is reported.
void AdditionalPropsObject::runDisappearActionStart() {
    disappearAnimation_ = true;
    stopWaiting();
    moveNode_->stopAllActions();
    moveNode_->runAction(orv::Sequence::create(
        orv::EaseElasticIn::create(orv::MoveTo::create(kFlightSeconds, randomOffScreenPoint()),
                                   kElasticPeriod),
        orv::CallFunc::create([this] { runDisappearActionEnd(); })));
    // Runs on the layer, not on moveNode_, so it keeps its own timing: the sound comes 0.6 seconds
    // into the 1.5 second flight.
    runAction(orv::Sequence::create(
        orv::DelayTime::create(kOutSoundDelay),
        orv::CallFunc::create([] { audio()->playEffect("GameMusic/UI_Scene_Out.mp3"); })));
}

// The manager is told last. If it started a new appearance from inside the callback, hiding the
// panel afterwards would undo it.
void AdditionalPropsObject::runDisappearActionEnd() {
    disappearAnimation_ = false;
    setTouchEnabled(false);
    setVisible(false);
    handleMenuEvent(menuType_);
}

// --- buttons ---------------------------------------------------------------------------------

void AdditionalPropsObject::clickAdditionalPropsMenu(orv::Ref* item) {
    auto* button = dynamic_cast<orv::MenuItem*>(item);
    if (!button || isMoving() || payment_ == Payment::kWaiting)
        return;
    audio()->playEffect("GameMusic/UI_ClickBtn_1.mp3");
    // A purchase whose answer never came is sent again, whichever offer is
    // touched: it may have been applied, and a second one must not be.
    const int tag = lostTag_ >= 0 ? lostTag_ : button->getTag();
    // Stored before the balance check because gameNewAlterNodeDisappeared reads it to know what to
    // buy. With lostTag_ 2, a tap on offer 3 stores and sends 2.
    clickTag_ = tag;
    // A repeated purchase skips the balance check: it may already have been paid for, so the local
    // balance says nothing about whether it can go through.
    if (lostTag_ < 0 && !user()->userModelUserHaveEnoughDiamondChargeForAdditionalPropsTag(tag)) {
        // Too few diamonds: the purchase prompt offers the pack that covers
        // the price; the offer is bought once the diamonds are in.
        char text[96];
        std::snprintf(text, sizeof text, "钻石不足: 需要%d钻石", priceOf(tag));
        setNotice(text);
        if (GameNewAlterNode* prompt = GameNewAlterNode::create("", this, kGameAlterNodePurchase)) {
            prompt->needPayOrders(3, priceOf(tag));
            addChild(prompt, kShortagePromptZOrder);
            prompt->show(kShortagePromptDelay);
        }
        return;
    }
    buy(tag);
}

// Closing is refused while an answer is awaited, but allowed after a refused or lost purchase.
void AdditionalPropsObject::clickCloseMenu(orv::Ref* item) {
    static_cast<void>(item);
    if (isMoving() || payment_ == Payment::kWaiting)
        return;
    audio()->playEffect("GameMusic/UI_ClickBtn_1.mp3");
    menuType_ = kMenuClosed;
    runDisappearActionStart();
}

void AdditionalPropsObject::handleMenuEvent(int menuType) {
    GameManager* manager = GameManager::sharedGameManagerIfAny();
    if (!manager)
        return;
    // clickTag_ can still hold an offer that was tapped but not bought, so menuType_ decides.
    // Tapping offer 3 with too few diamonds and then closing reports -1, not 3.
    manager->additionalPropsObjectDisappearCallBack(menuType == kMenuBought ? clickTag_ : -1);
}

// --- purchase ----------------------------------------------------------------------------------

void AdditionalPropsObject::buy(int tag) {
    GameRequestManager* requests = GameRequestManager::shareRequestManager();
    // Set before anything is sent, because requestDataFinished and purchaseLost ignore whatever
    // arrives in any other state.
    payment_ = Payment::kWaiting;
    setNotice("");
    requests->setDelegate(this);
    // The flag keeps this to one observer at a time; stopWaiting removes it and clears the flag.
    if (!observingErrors_) {
        observingErrors_ = true;
        orv::NotificationCenter::getInstance()->addObserver(
            this, [this](orv::Ref*) { purchaseLost(); },
            GameRequestManager::kRequestErrorNotification);
    }
    // The manager repeats whatever it sent last, so this is right only while that request is still
    // a purchase. A first purchase has lostTag_ -1 and takes the other branch.
    if (lostTag_ >= 0 && requests->getLastRequestType() == RequestType_PurchaseInfo) {
        requests->requestLastRequestAgain();
    } else {
        sendPurchase(tag);
    }
    // With the network down nothing is sent and nobody is told.
    if (payment_ == Payment::kWaiting && !requests->networkIsWell())
        purchaseLost();
}

// For tag 2 the body is {"BuyGoodsItems": [{"AdditionalPropsTag": "2", "BuyCount": "1"}]}, with
// both numbers sent as strings.
void AdditionalPropsObject::sendPurchase(int tag) {
    orv::Dictionary* item = orv::Dictionary::create();
    item->setString(std::to_string(tag), "AdditionalPropsTag");
    item->setString("1", "BuyCount");
    orv::Array* items = orv::Array::create();
    items->addObject(item);
    orv::Dictionary* purchase = orv::Dictionary::create();
    purchase->setObject(items, "BuyGoodsItems");
    // The manager takes over this reference.
    purchase->retain();
    // Recorded before the post, so a loss reported during the call already has its tag, and an
    // answer during the call can clear it for good.
    lostTag_ = tag;
    GameRequestManager::shareRequestManager()->postPurchaseInfo(purchase);
}

void AdditionalPropsObject::requestDataFinished(bool success, _RequestServerType type,
                                                orv::Dictionary* reply) {
    // Drops answers to other requests, and any answer that arrives once the purchase has been
    // declared lost.
    if (type != RequestType_PurchaseInfo || payment_ != Payment::kWaiting)
        return;
    stopWaiting();
    // Any answer, even a refusal, settles the purchase, so the next tap buys the offer actually
    // touched. Success without a reply body is treated as a refusal.
    lostTag_ = -1;
    if (!success || !reply) {
        // Refused: nothing was charged and nothing is given.
        payment_ = Payment::kRefused;
        const std::string message = reply ? reply->stringForKey("Message") : std::string();
        setNotice(message.empty() ? "购买失败" : "购买失败: " + message);
        return;
    }
    payment_ = Payment::kNone;
    // The server's record of the player replaces ours: its diamonds are the
    // balance.
    if (orv::Dictionary* info = reply->dictionaryForKey("userBaseInfo")) {
        info->setString("1", "UserLogin");
        user()->userManagerSetUserInfoData(info);
    }
    // Marks the outcome as bought so that, once the panel is out, clickTag_ is reported instead of
    // -1.
    menuType_ = kMenuBought;
    runDisappearActionStart();
}

// Reached from the error notification and from the network check in buy; the state test lets only
// the first one act. lostTag_ is left set, which is what makes the next tap a repeat.
void AdditionalPropsObject::purchaseLost() {
    if (payment_ != Payment::kWaiting)
        return;
    stopWaiting();
    // The answer never came: the purchase may have been applied. The next
    // tap sends it again rather than a new one.
    payment_ = Payment::kLost;
    setNotice("网络不给力, 请再点一次");
}

// Can be called repeatedly and when nothing is pending: the flag guards the observer, and the
// delegate slot is cleared only if it still points here, so another object's claim survives. It
// does not change payment_.
void AdditionalPropsObject::stopWaiting() {
    if (observingErrors_) {
        observingErrors_ = false;
        orv::NotificationCenter::getInstance()->removeObserver(
            this, GameRequestManager::kRequestErrorNotification);
    }
    GameRequestManager* requests = GameRequestManager::peekRequestManager();
    if (requests && requests->getDelegate() == this)
        requests->setDelegate(nullptr);
}

void AdditionalPropsObject::setNotice(const std::string& text) {
    // The text is kept apart from the label so getNoticeText can return it, and the null check
    // lets this run before init has made the label.
    noticeText_ = text;
    if (noticeLabel_)
        noticeLabel_->setString(text);
}

// --- the store and the shortage prompt ----------------------------------------------------

void AdditionalPropsObject::storeObjectClosed(StoreObject* store) {
    static_cast<void>(store);
    // Passing the current kind back takes the short path, so the panel flies in without its
    // caption and with its purchase state intact.
    runAppearActionStart(additionalPropsType_);
}

void AdditionalPropsObject::gameNewAlterNodeAppeared() {}

void AdditionalPropsObject::gameNewAlterNodeDisappeared(int type, bool success, int error) {
    static_cast<void>(error);
    // Diamonds bought from the prompt pay for the chosen offer.
    if (type == 1 && success && clickTag_ >= 0 &&
        user()->userModelUserHaveEnoughDiamondChargeForAdditionalPropsTag(clickTag_))
        buy(clickTag_);
}

void AdditionalPropsObject::onExit() {
    // Once the layer leaves the scene, no answer or error should reach it, even if something else
    // still keeps the object alive.
    stopWaiting();
    Layer::onExit();
}
