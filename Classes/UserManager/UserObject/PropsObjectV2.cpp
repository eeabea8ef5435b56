/*
 * Lets the player pay for props before a game, keeping each choice as a bit in chosenMask_ and its
 * price as coins taken from the shared user record. init() builds the whole panel once, and
 * runAppearActionStart() must then bring its card on screen. A button, or a choice the player
 * cannot afford, does not act at once: it stores its action in pending_ and starts the fly-out,
 * whose last step calls runPendingAction(). A store trip comes back through storeObjectClosed() to
 * another fly-in with the mask kept, while start and close tell the delegate and remove the panel.
 */
#include "UserManager/UserObject/PropsObjectV2.h"

#include <new>

#include "Store/StoreObject.h"
#include "Store/UserHud.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/PropsModel.h"
#include "UserManager/UserModel/UserModel.h"
#include "UserManager/UserObject/PropsInfoNode.h"
#include "UserManager/UserObject/PropsObjectV2Delegate.h"
#include "orv/actions/Actions.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/platform/Random.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/widgets/Menu.h"
#include "orv/widgets/MenuItemSprite.h"

namespace {

constexpr const char* kSheet = "PropsObject.plist";
constexpr float kElasticPeriod = 0.8f;

UserManager* user() {
    return UserManager::sharedUserManager();
}

// Acts on the director's dispatcher, so it stops touches for the whole game and not just this
// panel; each switch-off needs a later switch-on.
void switchTouches(bool on) {
    orv::Director::getInstance()->getTouchDispatcher()->setDispatchEvents(on);
}

void playEffect(const char* path) {
    orv::AudioEngine::getInstance()->playEffect(path);
}

// Picks one of four sides at random, a full 480 or 320 units away, so a card laid out within 480
// by 320 starts or ends out of view.
orv::Point offScreenPoint() {
    static const orv::Point kPoints[] = {{-480, 0}, {0, 320}, {480, 0}, {0, -320}};
    return kPoints[orv::random::arc4random() % 4];
}

orv::MenuItemSprite* frameButton(const char* normal, const char* selected,
                                 const orv::MenuCallback& callback) {
    return orv::MenuItemSprite::create(orv::Sprite::createWithSpriteFrameName(normal),
                                       orv::Sprite::createWithSpriteFrameName(selected), callback);
}

}  // namespace

PropsObjectV2* PropsObjectV2::create() {
    return orv::createAutoreleased(new (std::nothrow) PropsObjectV2(), &PropsObjectV2::init);
}

PropsObjectV2::~PropsObjectV2() {
    orv::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
}

bool PropsObjectV2::init() {
    if (!Layer::init())
        return false;
    // The frames must be in the cache before the sprites below look them up by name.
    orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    // The dimming layer and the wallet are children of the panel, not of card_, so they stay in
    // place while the card flies.
    addChild(orv::ColorLayer::create(orv::Color4B(0, 0, 0, 130), 480, 320), -1);
    // The wallet over the panel, without its "+" buttons.
    UserHud* hud = UserHud::userHud();
    hud->setBtnValid(false);
    addChild(hud, kHudZOrder);
    card_ = orv::Node::create();
    card_->setPosition(offScreenPoint());
    addChild(card_, 0);
    orv::Node* items = orv::Node::create();
    items->setPosition(242, 210);
    card_->addChild(items, 1);
    items->addChild(orv::Sprite::createWithSpriteFrameName("prop_bg.png"), 0);
    orv::Array* owned = user()->getUserModel()->getPropsItemArray();
    // A null item array counts as no props: the panel then opens with its buttons but no tiles.
    const int kinds = owned ? static_cast<int>(owned->count()) : 0;
    for (int i = 0; i < kinds; ++i) {
        PropsInfoNode* tile = PropsInfoNode::create(i, this);
        if (!tile)
            continue;
        // Tiles stand 62 apart: tile 0 at -160, tile 1 at -98, tile 4 at 88, before the store
        // button at 158. The place comes from i, so a tile that could not be created leaves a gap.
        tile->setPosition(62.0f * static_cast<float>(i) - 160, 0);
        items->addChild(tile, 1);
        tiles_.push_back(tile);
    }
    storeItem_ = frameButton("prop_item_store_nor.png", "prop_item_store_sel.png",
                             [this](orv::Ref*) { buttonTouched(kStore); });
    storeItem_->setPosition(158, 0);
    orv::Menu* itemsMenu = orv::Menu::createWithItem(storeItem_);
    itemsMenu->setPosition(0, 0);
    items->addChild(itemsMenu, 2);
    orv::Sprite* plate = orv::Sprite::createWithSpriteFrameName("prop_bg.png");
    plate->setPosition(242, 108);
    orv::Sprite* title = orv::Sprite::createWithSpriteFrameName("prop_pass_title.png");
    title->setPosition(plate->getContentSize().width / 2 - 6,
                       plate->getContentSize().height / 2 + 25);
    plate->addChild(title);
    card_->addChild(plate, 0);
    startItem_ = frameButton("prop_menu_start_nor.png", "prop_menu_start_sel.png",
                             [this](orv::Ref*) { buttonTouched(kStart); });
    startItem_->setTag(kStartTag);
    startItem_->setPosition(240, 30);
    closeItem_ = frameButton("prop_menu_close.png", "prop_menu_close_high.png",
                             [this](orv::Ref*) { buttonTouched(kClose); });
    closeItem_->setTag(kCloseTag);
    closeItem_->setPosition(450, 260);
    orv::Menu* menu = orv::Menu::create({startItem_, closeItem_});
    menu->setPosition(0, 0);
    card_->addChild(menu, 2);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

// A price equal to the balance is accepted: 50 coins buy a prop of 50. On false neither the coins
// nor the mask have changed, but the panel is already flying out to the store.
bool PropsObjectV2::userChooseProps(int index, int bit, int price) {
    static_cast<void>(index);
    if (user()->userModelGetUserCoin() < price) {
        showGameStore();
        return false;
    }
    user()->userModelSubUserCoin(price);
    chosenMask_ |= bit;
    return true;
}

// The mask test makes the refund happen once: with mask 5, cancelling bit 4 leaves 1 and pays
// back, and cancelling bit 4 again does nothing.
void PropsObjectV2::userCancelChooseProps(int index, int bit, int price) {
    static_cast<void>(index);
    if (!(chosenMask_ & bit))
        return;
    chosenMask_ &= ~bit;
    user()->userModelAddUserCoin(price);
}

// The balance is read again for each tile, because earlier tiles have already been charged. With
// 100 coins and two last-used props at 60 each, the first is taken, 40 remain and the second is
// skipped.
void PropsObjectV2::loadUserPreChoosenProps() {
    const int last = user()->getUserModel()->getUserLastUseProps();
    for (PropsInfoNode* tile : tiles_) {
        PropsModel* props = tile->getPropsModel();
        // Only a prop that could be paid is taken again: a bit without its
        // price would be a free prop.
        if (!props || !(last & props->getPropsInfo()) ||
            user()->userModelGetUserCoin() < props->getPropsCoinCount())
            continue;
        user()->userModelSubUserCoin(props->getPropsCoinCount());
        chosenMask_ |= props->getPropsInfo();
        tile->setSelected(true);
    }
}

void PropsObjectV2::showGameStore() {
    pending_ = kStore;
    storeTab_ = 1;
    runDisappearActionStart();
}

void PropsObjectV2::buttonTouched(int pending) {
    // A press during a flight would overwrite pending_ and start a second flight on the same card.
    if (isFlying())
        return;
    playEffect("GameMusic/UI_ClickBtn_1.mp3");
    // The mask is stored before the fly-out, so it is in the game record by the time the delegate
    // hears of the start.
    if (pending == kStart)
        user()->gameModelSetGamePropsInfo(chosenMask_);
    pending_ = pending;
    runDisappearActionStart();
}

void PropsObjectV2::runAppearActionStart() {
    appearing_ = true;
    switchTouches(false);
    playEffect("GameMusic/UI_Scene_In.mp3");
    card_->setPosition(offScreenPoint());
    card_->runAction(orv::Sequence::create(
        orv::EaseElasticOut::create(orv::MoveTo::create(1.0f, orv::Point(0, 0)), kElasticPeriod),
        orv::CallFunc::create([this] {
            appearing_ = false;
            switchTouches(true);
            // Charging waits until the card has landed. The flag keeps a fly-in after a store trip
            // from charging the same props again.
            if (!preselected_) {
                preselected_ = true;
                loadUserPreChoosenProps();
            }
        })));
}

void PropsObjectV2::runDisappearActionStart() {
    disappearing_ = true;
    switchTouches(false);
    // The sound runs on the panel, beside the card's own sequence, and comes 0.6 s into the 1 s
    // flight.
    runAction(orv::Sequence::create(orv::DelayTime::create(0.6f), orv::CallFunc::create([] {
                                        playEffect("GameMusic/UI_Scene_Out.mp3");
                                    })));
    card_->runAction(orv::Sequence::create(
        orv::EaseElasticIn::create(orv::MoveTo::create(1.0f, offScreenPoint()), kElasticPeriod),
        orv::CallFunc::create([this] {
            // The flight must be closed off before the pending action runs. That action may start
            // a new fly-in, which switches touches off again, or remove the panel, after which
            // nothing here would switch them back on.
            disappearing_ = false;
            switchTouches(true);
            runPendingAction();
        })));
}

void PropsObjectV2::runPendingAction() {
    // Taken and cleared first, so that whatever the action sets off finds no old action waiting.
    const int pending = pending_;
    pending_ = kNone;
    switch (pending) {
        case kClose:
            // No game takes the chosen props: their coins go back.
            for (PropsInfoNode* tile : tiles_) {
                PropsModel* props = tile->getPropsModel();
                if (tile->getIsSelected() && props) {
                    // Goes through the cancel path, so coins come back only for a bit that is
                    // still in the mask.
                    userCancelChooseProps(tile->getIndex(), props->getPropsInfo(),
                                          props->getPropsCoinCount());
                    tile->setSelected(false);
                }
            }
            if (delegate_)
                delegate_->propsObjectV2ClickBackCallBack(this);
            removeFromParent();
            break;
        case kStart:
            if (delegate_)
                delegate_->propsObjectV2ClickStartCallBack(this);
            removeFromParent();
            break;
        case kStore:
            if (StoreObject* store = StoreObject::create(storeTab_)) {
                // The panel is the store's delegate, since only storeObjectClosed() brings the
                // card back; the store's own backdrop is hidden because the panel's dimming layer
                // is still there.
                store->setDelegate(this);
                store->hideBlackBackground();
                addChild(store, kStoreZOrder);
                store->runAppearActionStart();
            } else {
                // Without a store no close call would ever come, so the card flies back at once
                // instead of leaving the player with an empty panel.
                runAppearActionStart();
            }
            break;
        default:
            break;
    }
}

void PropsObjectV2::storeObjectClosed(StoreObject* store) {
    static_cast<void>(store);
    for (PropsInfoNode* tile : tiles_)
        tile->updateLabelInfo();
    // chosenMask_ is kept through the store trip, so props already paid for stay chosen.
    runAppearActionStart();
}
