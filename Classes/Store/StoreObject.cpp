/*
 * Runs the store screen: one set of cells dressed for whichever tab is open, levels staged on
 * props and skills, and purchases sent to the server. Touches select a tab or cell,
 * selectProduct() picks the action button and stages levels, and powerUpMethod() or unlockMethod()
 * turns the choice into items for link_. Diamond packs go through payment_ first and reach link_
 * with the receipt. purchaseEnded() then settles what was staged and dresses the cells again.
 * busy_, appearing_, shown_ and disappearing_ decide when input counts, so a path that sets busy_
 * must end in purchaseEnded().
 */
#include "Store/StoreObject.h"

#include <new>

#include "HelperClass/MenuItemScaleSprite.h"
#include "Store/IAPNodeX.h"
#include "Store/PurchaseInfoNode.h"
#include "Store/StoreCatalogue.h"
#include "Store/StoreObjectDelegate.h"
#include "Store/StorePriceText.h"
#include "Store/StorePurchaseLink.h"
#include "Store/StoreTexts.h"
#include "Store/UserHud.h"
#include "UserManager/SystemGoodsMananger.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/PropsModel.h"
#include "UserManager/UserModel/SystemGoodsModel.h"
#include "UserManager/UserModel/UserSkillModel.h"
#include "UserManager/UserObject/StoreNetShieldLayer.h"
#include "VideoManager/PlatformBridge.h"
#include "orv/actions/Actions.h"
#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/input/Touch.h"
#include "orv/platform/Random.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Sprite.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/widgets/Menu.h"

namespace {

using namespace store_price;

const char* const kAtlases[] = {"storeSpriteFrames.plist", "storeSpriteEffectFrames.plist"};
const char* const kClickSound = "GameMusic/UI_ClickBtn_1.mp3";
const orv::Point kShownPosition(240, 160);
constexpr float kElasticPeriod = 0.8f;
constexpr float kOutSoundDelay = 0.6f;
constexpr float kCellScale = 0.85f;
// The carrier whose diamonds tab offers four packs.
constexpr int kFourPackCarrier = 3;
const orv::Color3B kDescriptionColor(0, 255, 0);
const orv::Color3B kTabDimmed(120, 120, 120);
const orv::Color3B kTabLit(255, 255, 255);

struct TabButton {
    int tab;
    const char* frame;
    float x;
};
const TabButton kTabs[] = {{kDiamonds, "tab_diamond_btn.png", -140},
                           {kCoins, "tab_coin_btn.png", -70},
                           {kSkills, "tab_skill_btn.png", 0},
                           {kProps, "tab_props_btn.png", 70},
                           {kEnergy, "tab_energy_btn.png", 140}};

UserManager* user() {
    return UserManager::sharedUserManager();
}

void playEffect(const char* path) {
    orv::AudioEngine::getInstance()->playEffect(path);
}

bool hits(const orv::Node* node, const orv::Point& world) {
    if (!node->isVisible())
        return false;
    const orv::Point local = node->convertToNodeSpace(world);
    const orv::Size size = node->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x < size.width && local.y < size.height;
}

// The staged and real level of the prop or skill of a cell; false when the
// player has none.
struct Levels {
    int staged = 0;
    int real = 0;
};
bool levelsOf(int tab, int cell, Levels& levels) {
    if (tab == kProps) {
        // Props are numbered from 0 and cells from 1; skills share the cell's number.
        PropsModel* prop = user()->userModelGetUserPropsModel(cell - 1);
        if (!prop)
            return false;
        levels = {prop->getPropsLevelCache(), prop->getPropsLevel()};
        return true;
    }
    UserSkillModel* skill = user()->userModelGetUserSkillModel(cell);
    if (!skill)
        return false;
    levels.real = skill->getSkillLevel();
    levels.staged = skill->getExistLevelCache() ? skill->getSkillLevelCache() : levels.real;
    return true;
}

}  // namespace

StoreObject* StoreObject::create(int tab) {
    auto* store = new (std::nothrow) StoreObject();
    if (store && store->initWithTab(tab)) {
        store->autorelease();
        return store;
    }
    delete store;
    return nullptr;
}

StoreObject::~StoreObject() {
    // The link holds a pointer to this store and a callback that captures it, so it goes before
    // the rest is torn down.
    link_.reset();
    // False when Layer::init() failed, in which case no frames were added and none may be removed.
    if (atlasesLoaded_) {
        for (const char* atlas : kAtlases)
            orv::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(atlas);
    }
}

// Each point is the shown position moved by 480 sideways or 320 up or down: 240 - 480 = -240, 160
// + 320 = 480, and likewise for the other two.
orv::Point StoreObject::randomOffScreenPoint() {
    switch (orv::random::arc4random() % 4) {
        case 0:
            return orv::Point(-240, 160);
        case 1:
            return orv::Point(240, 480);
        case 2:
            return orv::Point(720, 160);
        default:
            return orv::Point(240, -160);
    }
}

bool StoreObject::initWithTab(int tab) {
    if (!Layer::init())
        return false;
    for (const char* atlas : kAtlases)
        orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(atlas);
    atlasesLoaded_ = true;
    link_ = std::make_unique<StorePurchaseLink>(
        this, [this](StorePurchaseLink::Outcome outcome, orv::Dictionary*) {
            purchaseEnded(static_cast<int>(outcome));
        });

    dimming_ = orv::ColorLayer::create(orv::Color4B(0, 0, 0, 180));
    addChild(dimming_, -2);
    card_ = orv::Node::create();
    card_->setPosition(randomOffScreenPoint());
    addChild(card_, 1);
    // As a child of card_ the payment node stays with the card; its delegate is this store, set
    // anew with each buyProduct().
    payment_ = IAPNodeX::create();
    card_->addChild(payment_);
    orv::Sprite* background = orv::Sprite::createWithSpriteFrameName("store_bg.png");
    background->setPosition(0, -15);
    card_->addChild(background);
    buildButtons();
    buildTabs();
    description_ = orv::LabelTTF::create("强化或者购买你所需要的道具", "Helvetica Bold", 12);
    description_->setColor(kDescriptionColor);
    description_->setPosition(0, 70);
    card_->addChild(description_, 2);

    // The cells are made once, one per coin pack, and dressed for each tab.
    const int count = SystemGoodsMananger::getInstance()->getGoodsCount(kCoins);
    for (int index = 1; index <= count; ++index) {
        PurchaseInfoNode* cell = PurchaseInfoNode::create(
            index, [this](PurchaseInfoNode* c, bool byPlayer) { selectProduct(c, byPlayer); });
        cell->setScale(kCellScale);
        card_->addChild(cell, 1);
        cells_.push_back(cell);
    }
    // Dressing selects cell 1 with byPlayer false, which stages nothing and shows no message; that
    // is why this can run before shield_ exists.
    showContentNodesByType(kCoins, 1);
    if (tab != kCoins)
        showContentNodesByType(tab, 1);

    // A store opened where no wallet HUD shows brings its own, without the
    // "+" buttons.
    if (!user()->isUserHudDisplay()) {
        UserHud* hud = UserHud::userHud();
        hud->setBtnValid(false);
        addChild(hud, kHudZOrder);
        hud_ = hud;
    }

    shield_ = StoreNetShieldLayer::create();
    shield_->setDelegate(this);
    addChild(shield_, 50000);

    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void StoreObject::buildButtons() {
    auto make = [this](const char* frame, float x, float y) {
        MenuItemScaleSprite* item =
            MenuItemScaleSprite::create(orv::Sprite::createWithSpriteFrameName(frame), this,
                                        orv_menu_selector(StoreObject::clickButton));
        item->setPosition(x, y);
        return item;
    };
    // The three action buttons share one place; showButton() leaves one of them visible.
    buyButton_ = make("store_buy_btn.png", 0, -100);
    strengthenButton_ = make("store_strengthen_btn.png", 0, -100);
    unlockButton_ = make("store_unlock_btn.png", 0, -100);
    closeButton_ = make("store_close_btn.png", 200, 95);
    orv::Menu* menu =
        orv::Menu::create({buyButton_, strengthenButton_, unlockButton_, closeButton_});
    menu->setPosition(0, 0);
    menu->setHandlerPriority(kMenuPriority);
    card_->addChild(menu, 3);
}

void StoreObject::buildTabs() {
    for (const TabButton& tab : kTabs) {
        orv::Sprite* button = orv::Sprite::createWithSpriteFrameName(tab.frame);
        button->setPosition(tab.x, 115);
        card_->addChild(button, 2);
        tabButtons_.push_back({tab.tab, button});
    }
}

orv::Sprite* StoreObject::getTabButton(int tab) const {
    for (const auto& entry : tabButtons_) {
        if (entry.first == tab)
            return entry.second;
    }
    return nullptr;
}

PurchaseInfoNode* StoreObject::cellAt(int index) const {
    if (index < 1 || static_cast<std::size_t>(index) > cells_.size())
        return nullptr;
    return cells_[static_cast<std::size_t>(index - 1)];
}

const std::string& StoreObject::getDescription() const {
    return description_->getString();
}

void StoreObject::hideBlackBackground() {
    dimming_->setVisible(false);
}

// --- tabs and cells --------------------------------------------------------------------------

void StoreObject::layoutCells() {
    const bool fourPacks = MMStoreGetPayPlatform() == kFourPackCarrier;
    for (PurchaseInfoNode* cell : cells_) {
        const int index = cell->getCurIndex();
        bool visible = true;
        int slot = index - 1;
        if (tab_ == kSkills) {
            // The skills tab uses three cells; the rest stay in the list but hidden, and hidden
            // cells take no touches.
            visible = index <= 3;
        } else if (fourPacks && tab_ == kDiamonds) {
            visible = index != 2 && index != 6;
            // Cells after the hidden second one move one slot left: cell 3 gets slot 1 and x = 60
            // * 1 - 150 = -90, so cells 1, 3, 4 and 5 stand side by side.
            slot = index - 1 - (index > 2 ? 1 : 0);
        } else if (fourPacks && tab_ == kProps) {
            visible = index != 6;
        }
        cell->setVisible(visible);
        cell->setPosition(60.0f * static_cast<float>(slot) - 150.0f, -15);
    }
}

// Opens a tab with one cell selected; also used after a purchase to redraw the current tab. The
// order matters: staged levels are discarded before the cells are dressed, because dressing reads
// them, and the selection comes after dressing, which resets each cell to unselected.
void StoreObject::showContentNodesByType(int tab, int index) {
    selectedIndex_ = index;
    userBuyToolGoods(false);
    tab_ = tab;
    for (const auto& entry : tabButtons_)
        entry.second->setColor(entry.first == tab ? kTabLit : kTabDimmed);
    // Silent until the store has flown in, so the calls from initWithTab() make no sound.
    if (shown_)
        playEffect(kClickSound);
    for (PurchaseInfoNode* cell : cells_)
        cell->updateBgSpriteByType(tab);
    layoutCells();
    if (PurchaseInfoNode* cell = cellAt(index))
        cell->setSelected(false);
}

// Callback of a cell's setSelected(). It takes tab and index from the cell, deselects the others,
// chooses the action button and, for a player's touch on a prop or unlocked skill, tries to stage
// one more level. The description is refreshed last so that it shows the level just staged.
void StoreObject::selectProduct(PurchaseInfoNode* cell, bool byPlayer) {
    tab_ = cell->getCurType();
    selectedIndex_ = cell->getCurIndex();
    for (PurchaseInfoNode* other : cells_) {
        if (other != cell && other->getCurSelected())
            other->setDeselected();
    }
    // The default, kept for goods packs, for props cells above 5 and when the player's prop or
    // skill is missing.
    showButton(buyButton_);
    if (byPlayer)
        playEffect("GameMusic/UI_ClickBtn_2.mp3");
    Levels levels;
    if ((tab_ == kProps || tab_ == kSkills) && cell->getCurIndex() <= 5 &&
        levelsOf(tab_, cell->getCurIndex(), levels)) {
        // A locked skill is not staged by a tap; unlockMethod() stages and sends its first level.
        if (tab_ == kSkills && levels.staged == 0) {
            showButton(unlockButton_);
        } else {
            showButton(strengthenButton_);
            if (byPlayer)
                stageLevel(cell, levels.staged, tab_ == kSkills);
        }
    }
    updateDescription();
}

// One more level on the cell's prop or skill, when the balance covers it
// beside what is staged already. A refused tap stages nothing and adds
// nothing to the totals.
void StoreObject::stageLevel(PurchaseInfoNode* cell, int level, bool diamondsOnly) {
    SystemGoodsModel* record = cell->goods();
    if (!record || level >= record->getMaxLevel())
        return;
    // Skills are always charged in diamonds; a prop follows the pay flag of its cell.
    const bool coins = !diamondsOnly && cell->getPayFlagType() == PurchaseInfoNode::kPayCoins;
    const std::int64_t price = cell->nextStepPrice(level);
    std::int64_t& total = coins ? stagedCoins_ : stagedDiamonds_;
    const std::int64_t balance =
        coins ? user()->userModelGetUserCoin() : user()->userModelGetUserDiamond();
    // With 100 owned, 60 staged and a step of 50 this refuses, as 100 < 110; a step of 40 passes
    // with nothing left over.
    if (balance < total + price) {
        showMessage(coins ? store_text::kNoCoins : store_text::kNoDiamonds);
        return;
    }
    total += price;
    staged_ = true;
    // No null test is needed: selectProduct() comes here only after levelsOf() has found this prop
    // or skill.
    if (tab_ == kProps)
        user()->userModelGetUserPropsModel(cell->getCurIndex() - 1)->setPropsLevelCache(level + 1);
    else
        user()->userModelGetUserSkillModel(cell->getCurIndex())->setSkillLevelCache(level + 1);
    cell->showStagedLevel(level + 1, price);
}

void StoreObject::showButton(orv::MenuItem* button) {
    for (orv::MenuItem* item : {buyButton_, strengthenButton_, unlockButton_})
        item->setVisible(item == button);
}

void StoreObject::updateDescription() {
    if (tab_ != kProps && tab_ != kSkills) {
        description_->setString(tabDescription(tab_));
        return;
    }
    SystemGoodsModel* record = store_catalogue::cellGoods(tab_, selectedIndex_);
    Levels levels;
    if (!record || !levelsOf(tab_, selectedIndex_, levels)) {
        description_->setString("");
        return;
    }
    const std::vector<int> params = store_catalogue::entries(record->getParam1Array());
    description_->setString(upgradeDescription(tab_, selectedIndex_, levels.staged,
                                               record->getMaxLevel(), params.data(),
                                               static_cast<int>(params.size())));
}

// Ends staging for the props and skills together: `commit` decides between taking over the cached
// levels and cleaning them. The totals are reset either way.
void StoreObject::userBuyToolGoods(bool commit) {
    // staged_ is tested beside the totals because a step priced 0 stages a level without raising
    // either.
    if (!staged_ && stagedDiamonds_ <= 0 && stagedCoins_ <= 0)
        return;
    staged_ = false;
    stagedDiamonds_ = 0;
    stagedCoins_ = 0;
    for (int tag = 0; tag < 5; ++tag) {
        if (PropsModel* prop = user()->userModelGetUserPropsModel(tag))
            commit ? prop->attackCacheToRealData() : prop->cleanCacheData();
    }
    for (int tag = 1; tag <= 3; ++tag) {
        if (UserSkillModel* skill = user()->userModelGetUserSkillModel(tag))
            commit ? skill->attackLevelCacheToRealData() : skill->cleanLevelCacheData();
    }
}

// --- buttons -------------------------------------------------------------------------------------

void StoreObject::clickButton(orv::Ref* item) {
    // Ignoring taps while busy_ keeps a second request from being sent before purchaseEnded() has
    // dealt with the first.
    if (busy_ || appearing_ || disappearing_)
        return;
    // Buy and strengthen both end in powerUpMethod(), which goes by the open tab and not by the
    // button.
    if (item == closeButton_)
        closeMethod();
    else if (item == unlockButton_)
        unlockMethod();
    else
        powerUpMethod();
}

// Acts for the open tab. Props and skills send every level staged on the tab, not just the
// selected cell's; coins and energy send the selected pack; diamonds start a payment and send
// nothing yet.
void StoreObject::powerUpMethod() {
    playEffect(kClickSound);
    orv::Array* items = orv::Array::create();
    switch (tab_) {
        case kDiamonds:
            // A lost answer to a paid pack goes again rather than a new payment.
            if (link_->canRetry()) {
                storeNetShieldLayerRetryRequest();
                return;
            }
            // Returns without sending: the items are sent from buyChoosenProductSuccess() once the
            // receipt is there.
            payment_->buyProduct(selectedIndex_, this);
            return;
        case kProps:
            for (int tag = 0; tag < 5; ++tag) {
                PropsModel* prop = user()->userModelGetUserPropsModel(tag);
                SystemGoodsModel* record = store_catalogue::cellGoods(kProps, tag + 1);
                // The number passed with the record is the levels gained: real level 3 and staged
                // level 5 give 2. Equal levels add no item.
                if (prop && record && prop->getExistCacheData() &&
                    prop->getPropsLevelCache() > prop->getPropsLevel())
                    items->addObject(StorePurchaseLink::item(
                        record, prop->getPropsLevelCache() - prop->getPropsLevel()));
            }
            if (items->count() == 0) {
                showMessage(store_text::kChooseProp);
                return;
            }
            break;
        case kSkills:
            for (int tag = 1; tag <= 3; ++tag) {
                UserSkillModel* skill = user()->userModelGetUserSkillModel(tag);
                SystemGoodsModel* record = store_catalogue::cellGoods(kSkills, tag);
                if (skill && record && skill->getExistLevelCache() &&
                    skill->getSkillLevelCache() > skill->getSkillLevel())
                    items->addObject(StorePurchaseLink::item(
                        record, skill->getSkillLevelCache() - skill->getSkillLevel()));
            }
            if (items->count() == 0) {
                showMessage(store_text::kChooseSkill);
                return;
            }
            break;
        default: {
            SystemGoodsModel* record = store_catalogue::cellGoods(tab_, selectedIndex_);
            if (!record)
                return;
            // Coin and energy packs are priced in diamonds, so the diamond balance is checked here
            // before the server is asked.
            if (user()->userModelGetUserDiamond() < record->getNeedDiamondCount()) {
                showMessage(store_text::kNoDiamonds);
                return;
            }
            items->addObject(StorePurchaseLink::item(record, 1));
            break;
        }
    }
    sendItems(items);
}

void StoreObject::unlockMethod() {
    playEffect(kClickSound);
    UserSkillModel* skill = user()->userModelGetUserSkillModel(selectedIndex_);
    SystemGoodsModel* record = store_catalogue::cellGoods(kSkills, selectedIndex_);
    if (!skill || !record)
        return;
    // Entry 0 is the step from level 0 to 1, which is the unlock.
    const std::int64_t price = store_catalogue::entryAt(record->getLevelNeedDiamondsArray(), 0);
    // Levels staged on other skills have a claim on the same diamonds, so they count: 50 owned, 30
    // staged and a price of 25 are refused, since 50 < 55.
    if (user()->userModelGetUserDiamond() < stagedDiamonds_ + price) {
        showMessage(store_text::kNoDiamonds);
        return;
    }
    stagedDiamonds_ += price;
    // Marks the unlock as staged; without it a free unlock would let userBuyToolGoods(false)
    // return early and leave the cache at 1 after a refusal.
    staged_ = true;
    skill->setSkillLevelCache(1);
    orv::Array* items = orv::Array::create();
    items->addObject(StorePurchaseLink::item(record, 1));
    sendItems(items);
}

void StoreObject::closeMethod() {
    playEffect(kClickSound);
    userBuyToolGoods(false);
    runDisappearActionStart();
}

// --- requests
// ---------------------------------------------------------------------------------------

void StoreObject::sendItems(orv::Array* items) {
    // Stays set until purchaseEnded(), which link_ calls with the outcome, and blocks buttons,
    // cells and tabs meanwhile.
    busy_ = true;
    if (!shield_->isVisible())
        shield_->updateInfomation(store_text::kWaiting, false);
    shield_->setTouchValid(true);
    link_->send(items);
}

void StoreObject::storeNetShieldLayerRetryRequest() {
    // Reached from the shield and from the diamonds tab; without a request to repeat it does
    // nothing, so busy_ is not left set.
    if (!link_->canRetry())
        return;
    busy_ = true;
    shield_->updateInfomation(store_text::kWaiting, false);
    shield_->setTouchValid(true);
    link_->retry();
}

// Receives the outcome of a request sent through link_. Each case settles the staging, dresses the
// current tab again with the same cell selected and then sets the shield's text; the redraw has to
// follow the settling because cells read staged levels.
void StoreObject::purchaseEnded(int outcome) {
    busy_ = false;
    switch (static_cast<StorePurchaseLink::Outcome>(outcome)) {
        case StorePurchaseLink::Outcome::kBought:
            // The server's record is in: the cells show its balances and levels.
            staged_ = false;
            // Clearing the totals here, together with staged_, makes the discard inside
            // showContentNodesByType() return at once, so it does not touch the caches.
            stagedDiamonds_ = 0;
            stagedCoins_ = 0;
            showContentNodesByType(tab_, selectedIndex_);
            shield_->updateInfomation(store_text::kBought, false);
            shield_->runDisappearAction(store_text::kMessageSeconds);
            shield_->setTouchValid(false);
            return;
        case StorePurchaseLink::Outcome::kRefused:
            userBuyToolGoods(false);
            showContentNodesByType(tab_, selectedIndex_);
            shield_->updateInfomation(store_text::kRefused, false);
            shield_->runDisappearAction(store_text::kMessageSeconds);
            shield_->setTouchValid(false);
            return;
        case StorePurchaseLink::Outcome::kLost:
            // The staging is dropped but the link may still hold the request, so no disappear
            // action is started and the shield can ask for a retry.
            userBuyToolGoods(false);
            showContentNodesByType(tab_, selectedIndex_);
            shield_->updateInfomation(store_text::kNetworkFailed, true);
            shield_->setTouchValid(true);
            return;
    }
}

void StoreObject::showMessage(const char* text) {
    shield_->updateInfomation(text, false);
    shield_->runDisappearAction(store_text::kMessageSeconds);
}

void StoreObject::prepareGetProductsList(IAPNodeX* node) {
    static_cast<void>(node);
    shield_->updateInfomation(store_text::kWaiting, false);
    shield_->setTouchValid(true);
}

void StoreObject::prepareBuyChoosenProduct(IAPNodeX* node) {
    prepareGetProductsList(node);
}

void StoreObject::getProductsListFinished(IAPNodeX* node, bool ok) {
    static_cast<void>(node);
    if (ok)
        return;
    userBuyToolGoods(false);
    shield_->updateInfomation(store_text::kListFailed, true);
}

void StoreObject::buyChoosenProductFailed(IAPNodeX* node, int error) {
    static_cast<void>(node);
    static_cast<void>(error);
    // Nothing was paid; the store stays usable and says so under its tabs.
    userBuyToolGoods(false);
    description_->setString(store_text::kPaymentFailed);
}

void StoreObject::buyChoosenProductSuccess(IAPNodeX* node, const std::string& receipt) {
    // Takes the product stored by buyProduct() and not selectedIndex_, which may have moved to
    // another cell or tab while the payment ran.
    SystemGoodsModel* record = store_catalogue::cellGoods(kDiamonds, node->getCurProductType());
    if (!record)
        return;
    orv::Array* items = orv::Array::create();
    items->addObject(StorePurchaseLink::item(record, 1, receipt));
    sendItems(items);
}

// --- touches
// ---------------------------------------------------------------------------------------

PurchaseInfoNode* StoreObject::cellUnder(const orv::Point& world) const {
    for (PurchaseInfoNode* cell : cells_) {
        if (cell->hitTest(world))
            return cell;
    }
    return nullptr;
}

// Claims every touch, even while busy or hidden, so nothing beneath the store gets it. The cell
// under the finger is only marked here; onTouchEnded() acts on it.
bool StoreObject::onTouchBegan(orv::Touch* touch) {
    if (busy_ || !isVisible())
        return true;
    PurchaseInfoNode* cell = cellUnder(touch->getLocation());
    for (PurchaseInfoNode* other : cells_)
        other->setPreSelected(false);
    if (cell)
        cell->setPreSelected(true);
    return true;
}

void StoreObject::onTouchEnded(orv::Touch* touch) {
    // Touches count only once the card has landed and until it starts to leave.
    if (busy_ || !shown_ || disappearing_)
        return;
    const orv::Point world = touch->getLocation();
    for (const auto& entry : tabButtons_) {
        if (hits(entry.second, world)) {
            showContentNodesByType(entry.first, 1);
            updateDescription();
            return;
        }
    }
    // The touch must begin and end on the same cell; sliding off one or onto one selects nothing.
    PurchaseInfoNode* cell = cellUnder(world);
    if (cell && cell->getPreSelected())
        cell->setSelected(true);
}

// --- flying in and out
// -------------------------------------------------------------------------------

void StoreObject::runAppearActionStart() {
    // The store swallows every touch from here on and answers none while it
    // flies; the engine's dispatch stays on, so a pause that freezes the
    // flight cannot leave the screen deaf.
    appearing_ = true;
    playEffect("GameMusic/UI_Scene_In.mp3");
    // Input opens only in the callback at the end of the flight, where shown_ is set.
    card_->runAction(orv::Sequence::create(
        orv::EaseElasticOut::create(orv::MoveTo::create(kFlightSeconds, kShownPosition),
                                    kElasticPeriod),
        orv::CallFunc::create([this] {
            appearing_ = false;
            shown_ = true;
        })));
}

void StoreObject::runDisappearActionStart() {
    // A second call would start a second flight and close the store twice.
    if (disappearing_)
        return;
    disappearing_ = true;
    // Run on the store and not on card_, whose actions are all stopped just below.
    runAction(orv::Sequence::create(
        orv::DelayTime::create(kOutSoundDelay),
        orv::CallFunc::create([] { playEffect("GameMusic/UI_Scene_Out.mp3"); })));
    card_->stopAllActions();
    card_->runAction(orv::Sequence::create(
        orv::EaseElasticIn::create(orv::MoveTo::create(kFlightSeconds, randomOffScreenPoint()),
                                   kElasticPeriod),
        orv::CallFunc::create([this] {
            // Keeps the store alive through the delegate's call and its own removal, either of
            // which may drop the last reference; release() must therefore stay last.
            retain();
            if (delegate_)
                delegate_->storeObjectClosed(this);
            removeFromParent(true);
            release();
        })));
}

void StoreObject::onExit() {
    // Runs whenever the store leaves the scene, so the link is stopped even if something other
    // than the close button removes it.
    link_->stop();
    Layer::onExit();
}
