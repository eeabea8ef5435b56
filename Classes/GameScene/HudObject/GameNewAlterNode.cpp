/*
 * Shows a prompt that flies in, takes a confirm or close press and flies out again, either as
 * plain information or as an offer to buy what the player lacks. needPayOrders chooses the packs
 * and the text, and a confirm press then starts a payment, a purchase request or both in turn.
 * Answers return through purchaseEnded, which moves stage_ on, allows another try or closes the
 * prompt. The flags for flying in and out and the link's waiting state keep presses from
 * overlapping these steps. The delegate hears the outcome only after the prompt has flown out.
 */
#include "GameScene/HudObject/GameNewAlterNode.h"

#include <cstdio>
#include <new>

#include <algorithm>

#include "GameScene/HudObject/GameNewAlterNodeDelegate.h"
#include "HelperClass/MenuItemScaleSprite.h"
#include "Store/IAPNodeX.h"
#include "Store/StorePurchaseLink.h"
#include "Store/StoreTexts.h"
#include "UserManager/SystemGoodsMananger.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserObject/StoreNetShieldLayer.h"
#include "orv/actions/Actions.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Dictionary.h"
#include "orv/platform/Random.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/services/TextureCache.h"
#include "orv/widgets/Menu.h"

namespace {

const char* const kSheet = "GameAlterFrames.plist";
const char* const kSheetTexture = "GameAlterFrames.pvr.ccz";
// Relative to moveNode_; it both places the button and answers getConfirmPosition, so the two
// cannot drift apart.
const orv::Point kConfirmPosition(0, -67);
// The sheet stays while any prompt lives.
int liveSheets = 0;
// The centre of the 480 by 320 area that the dimming layer covers.
const orv::Point kShownPosition(240, 160);
constexpr float kElasticPeriod = 0.8f;
constexpr int kCoinsTab = 1;
constexpr int kEnergyTab = 2;
constexpr int kDiamondsTab = 3;
// Upper limit on how many coin or diamond packs are considered, counted from the first.
constexpr int kOfferedPacks = 6;

}  // namespace

GameNewAlterNode* GameNewAlterNode::create(const std::string& text,
                                           GameNewAlterNodeDelegate* delegate, int type) {
    return orv::createAutoreleased(new (std::nothrow) GameNewAlterNode(),
                                   &GameNewAlterNode::initWithText, text, delegate, type);
}

GameNewAlterNode::~GameNewAlterNode() {
    // The link goes first, since its callback points back into this object.
    link_.reset();
    // With two prompts alive the count falls from 2 to 1 and the sheet stays; at 0 the frames and
    // their texture are dropped.
    if (--liveSheets == 0) {
        orv::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
        orv::TextureCache::getInstance()->removeTextureForKey(kSheetTexture);
    }
}

bool GameNewAlterNode::initWithText(const std::string& text, GameNewAlterNodeDelegate* delegate,
                                    int type) {
    // Counted before Layer::init so that a prompt whose init fails is still balanced by the
    // destructor. Counted later, such a failure would take the count from 0 to -1, and the next
    // prompt would not see 0 and would skip loading the sheet.
    if (liveSheets++ == 0)
        orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    if (!Layer::init())
        return false;
    type_ = type;
    message_ = text;
    delegate_ = delegate;
    // The outcome travels as an int and is cast back in purchaseEnded.
    link_ = std::make_unique<StorePurchaseLink>(
        this, [this](StorePurchaseLink::Outcome outcome, orv::Dictionary*) {
            purchaseEnded(static_cast<int>(outcome));
        });

    dimming_ = orv::ColorLayer::create(orv::Color4B(0, 0, 0, 130), 480, 320);
    dimming_->setVisible(false);
    addChild(dimming_, -1);

    // Background, text and buttons hang on this node and fly together, while the dimming and the
    // shield stay in place. It starts at one of the off-screen points, so the prompt is out of
    // sight until it flies in.
    moveNode_ = orv::Node::create();
    moveNode_->setPosition(getRandomDisappearPosition());
    addChild(moveNode_, 0);
    moveNode_->addChild(orv::Sprite::createWithSpriteFrameName("gamealter_bg.png"));
    label_ = orv::LabelTTF::create(text, "Helvetica Bold", 15, orv::Size(140, 80),
                                   orv::TextHAlignment::Center, orv::TextVAlignment::Center);
    moveNode_->addChild(label_, 1);
    closeItem_ = MenuItemScaleSprite::create(
        orv::Sprite::createWithSpriteFrameName("gamealter_close_btn.png"), this,
        orv_menu_selector(GameNewAlterNode::menuCallbackMethod));
    closeItem_->setPosition(85, 87);
    closeItem_->setTag(kCloseTag);
    confirmItem_ =
        MenuItemScaleSprite::create(orv::Sprite::createWithSpriteFrameName("gamealter_btn.png"),
                                    this, orv_menu_selector(GameNewAlterNode::menuCallbackMethod));
    confirmItem_->setPosition(kConfirmPosition);
    confirmItem_->setTag(kConfirmTag);
    orv::Menu* menu = orv::Menu::create({closeItem_, confirmItem_});
    menu->setPosition(0, 0);
    // The menu has to be asked before this layer, which claims and swallows every touch while the
    // prompt is up; otherwise the buttons would get none.
    menu->setTouchPriority(kMenuTouchPriority);
    moveNode_->addChild(menu, 2);

    payment_ = IAPNodeX::create();
    addChild(payment_, -1);
    shield_ = StoreNetShieldLayer::create();
    shield_->setDelegate(this);
    // The high z-order keeps network messages above the prompt.
    addChild(shield_, 50000);

    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    // Enabled from the start, but onTouchBegan lets touches pass until claimTouches_ is set.
    setTouchEnabled(true);
    return true;
}

const std::string& GameNewAlterNode::getText() const {
    return label_->getString();
}

// Follows moveNode_, so during a flight it gives the button's place at that moment, not its
// resting place.
orv::Point GameNewAlterNode::getConfirmPosition() const {
    return moveNode_->convertToWorldSpace(kConfirmPosition);
}

// Picks one of four points outside the 480 by 320 area, one beyond each edge: 450 lies 130 past
// the height and 600 lies 120 past the width.
orv::Point GameNewAlterNode::getRandomDisappearPosition() {
    switch (orv::random::arc4random() % 4) {
        case 0:
            return orv::Point(240, 450);
        case 1:
            return orv::Point(240, -150);
        case 2:
            return orv::Point(-150, 160);
        default:
            return orv::Point(600, 160);
    }
}

// Takes the first coin or diamond pack holding at least the amount, or the last offered one if
// none does. With packs of 100, 500 and 1000, an amount of 300 gives index 1 and 5000 gives index
// 2. The first match is the closest only if packs are listed from small to large. Energy uses the
// first pack whatever the amount. An empty or unsupported tab gives null and leaves index
// unwritten.
SystemGoodsModel* GameNewAlterNode::getClosestUpperGoodsModel(int tab, int amount, int* index) {
    SystemGoodsMananger* goods = SystemGoodsMananger::getInstance();
    const int count = goods->getGoodsCount(tab);
    if (count <= 0)
        return nullptr;
    int chosen = 0;
    if (tab == kCoinsTab || tab == kDiamondsTab) {
        // Eight packs give a last index of 5, three packs give 2.
        const int last = std::min(count, kOfferedPacks) - 1;
        chosen = last;
        for (int i = 0; i <= last; ++i) {
            if (goods->getGoodModel(tab, i)->getPropsCount() >= amount) {
                chosen = i;
                break;
            }
        }
    } else if (tab != kEnergyTab) {
        return nullptr;
    }
    if (index)
        *index = chosen;
    return goods->getGoodModel(tab, chosen);
}

// Turns the prompt into a purchase offer, and needs the label that initWithText creates. Coins or
// energy the player can afford in diamonds set only buyNow_; if diamonds are short, buyNow_
// becomes a diamond pack and buySecond_ the wanted pack. A diamond shortage sets only buyNow_,
// paid with money. When no pack is found, buyNow_ stays null and the confirm button merely closes
// the prompt.
void GameNewAlterNode::needPayOrders(int tab, int amount) {
    type_ = kGameAlterNodePurchase;
    tab_ = tab;
    amount_ = amount;
    buyNow_ = nullptr;
    buySecond_ = nullptr;
    SystemGoodsModel* pack = getClosestUpperGoodsModel(tab, amount);
    char text[192] = "";
    if (pack && (tab == kCoinsTab || tab == kEnergyTab)) {
        const char* name = tab == kCoinsTab ? "金币" : "能量";
        const int need = pack->getNeedDiamondCount();
        if (UserManager::sharedUserManager()->userModelGetUserDiamond() >= need) {
            buyNow_ = pack;
            std::snprintf(text, sizeof text, "%s不足,您是否花费%d钻石,直接购买%d%s", name, need,
                          pack->getPropsCount(), name);
        } else if (SystemGoodsModel* diamonds = getClosestUpperGoodsModel(kDiamondsTab, need)) {
            // The diamond pack is looked up for the full price, not the shortfall: with a price of
            // 50 and 20 diamonds owned, the search is for 50.
            buyNow_ = diamonds;
            buySecond_ = pack;
            std::snprintf(text, sizeof text, "%s不足,您是否花费%.02f元话费,直接购买%d%s", name,
                          diamonds->getPrice(), pack->getPropsCount(), name);
        }
    } else if (pack && tab == kDiamondsTab) {
        buyNow_ = pack;
        std::snprintf(text, sizeof text, "钻石不足,您是否花费%.02f元话费,直接购买%d钻石",
                      pack->getPrice(), pack->getPropsCount());
    }
    label_->setString(text);
}

// --- flying in and out ------------------------------------------------------------------------

void GameNewAlterNode::runAppearActionStart(float delay) {
    // Blocks the buttons until the flight in has ended.
    appear_ = true;
    // Runs on this node with the same delay as the move on moveNode_, so sound, dimming and touch
    // claiming begin together with the flight.
    runAction(orv::Sequence::create(orv::DelayTime::create(delay),
                                    orv::CallFunc::create([this] { runAppearMusicStart(); })));
    moveNode_->runAction(orv::Sequence::create(
        {orv::DelayTime::create(delay),
         orv::EaseElasticOut::create(orv::MoveTo::create(kFlightSeconds, kShownPosition),
                                     kElasticPeriod),
         orv::CallFunc::create([this] { runAppearActionEnd(); })}));
}

void GameNewAlterNode::runAppearMusicStart() {
    // From here on the prompt claims every touch, in flight too.
    claimTouches_ = true;
    dimming_->setVisible(true);
    orv::AudioEngine::getInstance()->playEffect("GameMusic/UI_Scene_In.mp3");
}

void GameNewAlterNode::runAppearActionEnd() {
    // Cleared before the delegate is told, so the buttons already respond if it acts at once.
    appear_ = false;
    if (delegate_)
        delegate_->gameNewAlterNodeAppeared();
}

void GameNewAlterNode::runDisappearActionStart() {
    // A second request during the flight out would restart the move and could notify the delegate
    // twice.
    if (disappear_)
        return;
    disappear_ = true;
    runAction(orv::Sequence::create(orv::DelayTime::create(kOutSoundDelay),
                                    orv::CallFunc::create([this] { runDisappearMusicStart(); })));
    // Ends any flight in still running, so that two moves do not pull the node in different
    // directions.
    moveNode_->stopAllActions();
    moveNode_->runAction(orv::Sequence::create(
        orv::EaseElasticIn::create(
            orv::MoveTo::create(kFlightSeconds, getRandomDisappearPosition()), kElasticPeriod),
        orv::CallFunc::create([this] { runDisappearActionEnd(); })));
}

void GameNewAlterNode::runDisappearMusicStart() {
    orv::AudioEngine::getInstance()->playEffect("GameMusic/UI_Scene_Out.mp3");
}

void GameNewAlterNode::runDisappearActionEnd() {
    disappear_ = false;
    claimTouches_ = false;
    // Kept alive until the delegate has heard and the node is off its parent.
    retain();
    // Success is reported only for a purchase prompt whose last step was bought; closing it or
    // using it as information reports false.
    if (delegate_)
        delegate_->gameNewAlterNodeDisappeared(type_, type_ == kGameAlterNodePurchase && completed_,
                                               0);
    removeFromParent(true);
    release();
}

bool GameNewAlterNode::onTouchBegan(orv::Touch* touch) {
    static_cast<void>(touch);
    // Hidden while the game is paused: the pause panel takes the touches.
    return claimTouches_ && isVisible();
}

// --- buttons ------------------------------------------------------------------------------------

void GameNewAlterNode::menuCallbackMethod(orv::Ref* item) {
    auto* button = dynamic_cast<orv::Node*>(item);
    // Presses are ignored during either flight and while a request awaits its answer, so one
    // purchase cannot be started twice.
    if (!button || appear_ || disappear_ || link_->isWaiting())
        return;
    orv::AudioEngine::getInstance()->playEffect("GameMusic/UI_ClickBtn_1.mp3");
    // Closing, confirming plain information and confirming with nothing to buy all end the same
    // way. Because this comes first, the close button also works after a lost or refused step.
    if (button->getTag() == kCloseTag || type_ == kGameAlterNodeInformation || !buyNow_) {
        runDisappearActionStart();
        return;
    }
    // A step whose answer was lost goes again as it was: it may have been
    // applied, and a real-money payment must not be made twice.
    if (link_->canRetry()) {
        // Tested before the second-step case because a lost second step matches both, and a fresh
        // request there could buy the pack twice.
        storeNetShieldLayerRetryRequest();
        return;
    }
    // The diamonds of a two-step purchase are in: only the second step is left.
    if (stage_ == kSecondStep) {
        // Reached after a refused second step, which leaves stage_ as it was. The money payment is
        // not repeated.
        sendStep(buySecond_, "");
        return;
    }
    stage_ = kFirstStep;
    // Real money is needed when diamonds must be bought, either first or as the goods themselves.
    // Other purchases go straight to the link.
    if (buySecond_ || tab_ == kDiamondsTab) {
        // The carrier's product number is the pack's goods tag mod 8.
        payment_->buyProduct(buyNow_->getGoodsTag() % 8, this);
        return;
    }
    sendStep(buyNow_, "");
}

void GameNewAlterNode::buyChoosenProductFailed(IAPNodeX* node, int error) {
    static_cast<void>(node);
    static_cast<void>(error);
    // Nothing was paid: the prompt stays open to confirm again or close.
    stage_ = kNothingSent;
    shield_->updateInfomation(store_text::kPaymentFailed, false);
    shield_->runDisappearAction(store_text::kMessageSeconds);
}

void GameNewAlterNode::buyChoosenProductSuccess(IAPNodeX* node, const std::string& receipt) {
    static_cast<void>(node);
    // The payment alone does not finish the step: the receipt is sent with the goods, and
    // purchaseEnded decides what follows.
    sendStep(buyNow_, receipt);
}

void GameNewAlterNode::sendStep(SystemGoodsModel* goods, const std::string& receipt) {
    // A shield already on screen keeps its text, for instance when the second step follows
    // directly on the first.
    if (!shield_->isVisible())
        shield_->updateInfomation(store_text::kWaiting, false);
    shield_->setTouchValid(true);
    orv::Array* items = orv::Array::create();
    items->addObject(StorePurchaseLink::item(goods, 1, receipt));
    link_->send(items);
}

// Serves both the shield's retry request and a confirm press after a lost answer. The test covers
// a request that arrives when there is nothing to repeat.
void GameNewAlterNode::storeNetShieldLayerRetryRequest() {
    if (!link_->canRetry())
        return;
    shield_->updateInfomation(store_text::kWaiting, false);
    shield_->setTouchValid(true);
    link_->retry();
}

void GameNewAlterNode::purchaseEnded(int outcome) {
    switch (static_cast<StorePurchaseLink::Outcome>(outcome)) {
        case StorePurchaseLink::Outcome::kBought:
            // In a two-step purchase the first success only brings the diamonds, so the wanted
            // pack is sent next. The second success finds stage_ at kSecondStep, skips this branch
            // and completes the purchase.
            if (stage_ == kFirstStep && buySecond_) {
                // Paid with the diamonds just bought.
                stage_ = kSecondStep;
                sendStep(buySecond_, "");
                return;
            }
            // Set before the flight out starts, because runDisappearActionEnd reads it to report
            // success.
            completed_ = true;
            shield_->updateInfomation(store_text::kBought, false);
            shield_->runDisappearAction(store_text::kMessageSeconds);
            shield_->setTouchValid(false);
            runDisappearActionStart();
            return;
        case StorePurchaseLink::Outcome::kRefused:
            // Nothing was charged for this step; the player may close or
            // confirm again (a second step then sends a fresh purchase).
            if (stage_ == kFirstStep)
                stage_ = kNothingSent;
            shield_->updateInfomation(store_text::kRefused, false);
            shield_->runDisappearAction(store_text::kMessageSeconds);
            shield_->setTouchValid(false);
            return;
        case StorePurchaseLink::Outcome::kLost:
            // stage_ is left alone here, so a retry resumes the same step and its answer is
            // handled as that step's.
            shield_->updateInfomation(store_text::kNetworkFailed, true);
            shield_->setTouchValid(true);
            return;
    }
}

void GameNewAlterNode::onExit() {
    // Stopped before the layer leaves the scene, so that a late answer does not act on a prompt no
    // longer shown.
    link_->stop();
    Layer::onExit();
}
