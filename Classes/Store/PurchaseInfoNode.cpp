/*
 * Draws one store cell and keeps what is staged on it. A cell is created once and then dressed
 * again for each tab by updateBgSpriteByType(), which throws away the nodes under dressing_ and
 * rebuilds them from the goods record; the back sprite stays. Selection goes through
 * setSelected(), which calls the store's callback, and the store answers a staged step with
 * showStagedLevel(). The cell itself neither checks balances nor changes the player's levels.
 */
#include "Store/PurchaseInfoNode.h"

#include <new>

#include "Store/StoreCatalogue.h"
#include "Store/StorePriceText.h"
#include "UserManager/UserManager.h"
#include "UserManager/UserModel/PropsModel.h"
#include "UserManager/UserModel/SystemGoodsModel.h"
#include "UserManager/UserModel/UserSkillModel.h"
#include "orv/actions/Actions.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Sprite.h"

namespace {

using namespace store_price;

const char* const kFont = "Helvetica Bold";
const orv::Color3B kAmountColor(255, 240, 170);
const orv::Color3B kPriceColor(255, 255, 255);
// Props cells paid in diamonds; the others in coins.
bool propPaidInDiamonds(int cell) {
    return cell == 2 || cell == 3 || cell == 5;
}

const char* picturePrefix(int tab, int cell) {
    switch (tab) {
        case kCoins:
            return "item_coin_";
        case kEnergy:
            return "item_energy_";
        case kDiamonds:
            return "item_diamond_";
        case kProps:
            // Props cells above 5 are diamond packs, so cell 6 shows item_diamond_6.png.
            return cell > 5 ? "item_diamond_" : "item_tool_";
        default:
            return "item_skill_";
    }
}

float pictureY(int tab) {
    switch (tab) {
        case kDiamonds:
            return 5;
        case kProps:
            return 8;
        default:
            return 20;
    }
}

}  // namespace

PurchaseInfoNode* PurchaseInfoNode::create(int index, SelectCallback callback) {
    auto* cell = new (std::nothrow) PurchaseInfoNode();
    if (cell && cell->init()) {
        cell->index_ = index;
        cell->callback_ = std::move(callback);
        cell->back_ = orv::Sprite::createWithSpriteFrameName("store_item_nor.png");
        cell->addChild(cell->back_, 0);
        // The cell's box is its back; its position is its centre, where the
        // dressing is laid out from.
        const orv::Size size = cell->back_->getContentSize();
        cell->setContentSize(size);
        cell->setAnchorPoint(orv::Point(0.5f, 0.5f));
        cell->back_->setPosition(size.width / 2, size.height / 2);
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

// Depends on tab_, so it finds the right record only after updateBgSpriteByType() has set the tab.
SystemGoodsModel* PurchaseInfoNode::goods() const {
    return store_catalogue::cellGoods(tab_, index_);
}

// The player's staged level of this props or skills cell; -1 for none.
static int stagedLevelOf(int tab, int cell) {
    UserManager* user = UserManager::sharedUserManager();
    if (tab == kProps) {
        // Props are numbered from 0 and skills from 1, so only the prop index is shifted: props
        // cell 1 is prop 0, skills cell 1 is skill 1.
        PropsModel* prop = user->userModelGetUserPropsModel(cell - 1);
        return prop ? prop->getPropsLevelCache() : -1;
    }
    if (tab == kSkills) {
        UserSkillModel* skill = user->userModelGetUserSkillModel(cell);
        if (!skill)
            return -1;
        // Without a staged value the cache is not read and the real level is used.
        return skill->getExistLevelCache() ? skill->getSkillLevelCache() : skill->getSkillLevel();
    }
    return -1;
}

// The entry at `level` is the price of the step from there to level + 1, so at level 2 it is the
// third entry. Which list is read depends on payFlag_, so the cell must be dressed first.
std::int64_t PurchaseInfoNode::nextStepPrice(int level) const {
    SystemGoodsModel* record = goods();
    if (!record || level >= record->getMaxLevel())
        return 0;
    return store_catalogue::entryAt(payFlag_ == kPayCoins ? record->getLevelNeedSilversArray()
                                                          : record->getLevelNeedDiamondsArray(),
                                    level);
}

// The labels and the arrow are children of dressing_ and go with it, so their pointers are reset
// here; showStagedLevel() and setSelected() test them for null before use.
void PurchaseInfoNode::clearDressing() {
    if (dressing_)
        removeChild(dressing_, true);
    dressing_ = orv::Node::create();
    dressing_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(dressing_, 1);
    priceLabel_ = nullptr;
    levelLabel_ = nullptr;
    arrow_ = nullptr;
    amountText_.clear();
    priceText_.clear();
    bonus_ = 0;
    grade_ = 0;
    payFlag_ = kNoPay;
    stagedPrice_ = 0;
}

void PurchaseInfoNode::updateBgSpriteByType(int tab) {
    tab_ = tab;
    selected_ = false;
    preSelected_ = false;
    playerTouch_ = false;
    back_->setDisplayFrameWithName("store_item_nor.png");
    clearDressing();
    pictureName_ = std::string(picturePrefix(tab, index_)) + std::to_string(index_) + ".png";
    orv::Sprite* picture = orv::Sprite::createWithSpriteFrameName(pictureName_);
    picture->setPosition(0, pictureY(tab));
    dressing_->addChild(picture);

    SystemGoodsModel* record = goods();
    // Without a record the cell keeps just its picture.
    if (!record)
        return;
    const bool moneyPack = tab == kDiamonds || (tab == kProps && index_ > 5);
    if (tab == kCoins || tab == kEnergy) {
        amountText_ = packAmountText(tab, record->getPropsCount());
        addPrice(std::to_string(record->getNeedDiamondCount()), kPayDiamonds, -50, 0.8f);
    } else if (moneyPack) {
        // With a bonus, the amount shown is the one worked out from the price and the bonus goes
        // on the mark; without one, the pack's whole count is shown.
        bonus_ = diamondBonus(record->getPropsCount(), record->getPrice());
        amountText_ = std::to_string(bonus_ > 0 ? diamondsShownForPrice(record->getPrice())
                                                : record->getPropsCount());
        if (bonus_ > 0) {
            orv::Node* mark = orv::Node::create();
            mark->setPosition(0, 44);
            mark->addChild(orv::Sprite::createWithSpriteFrameName("item_mark_addition_bg.png"));
            orv::Sprite* light =
                orv::Sprite::createWithSpriteFrameName("item_mark_addition_light.png");
            light->runAction(orv::RepeatForever::create(orv::RotateBy::create(2.0f, 180)));
            mark->addChild(light);
            mark->addChild(
                orv::Sprite::createWithSpriteFrameName("item_mark_addition_diamond.png"));
            mark->addChild(orv::Sprite::createWithSpriteFrameName("item_mark_addition_title.png"));
            orv::LabelTTF* bonus = orv::LabelTTF::create("+" + std::to_string(bonus_), kFont, 11);
            bonus->setColor(kAmountColor);
            mark->addChild(bonus, 1);
            dressing_->addChild(mark, 2);
        }
        addPrice(moneyPriceText(record->getPrice()), kNoPay, -33, 0.9f);
    } else {
        const int level = stagedLevelOf(tab, index_);
        // Has to be set before nextStepPrice() below, which picks the coin or diamond list by it.
        payFlag_ = tab == kProps && !propPaidInDiamonds(index_) ? kPayCoins : kPayDiamonds;
        arrow_ = orv::Sprite::createWithSpriteFrameName("item_upgrade_arrow.png");
        arrow_->setPosition(0, 37);
        dressing_->addChild(arrow_, 1);
        addLevel(level, record->getMaxLevel());
        // Level -1, for a player without this prop or skill, and the maximum level both leave the
        // cell without a price.
        if (level >= 0 && level < record->getMaxLevel())
            addPrice(stepPriceText(nextStepPrice(level)), payFlag_, -50, 0.8f);
    }
    if (!amountText_.empty()) {
        orv::LabelTTF* amount = orv::LabelTTF::create(amountText_, kFont, 12);
        amount->setColor(kAmountColor);
        amount->setPosition(0, moneyPack ? -20 : -18);
        dressing_->addChild(amount, 2);
    }
}

// The price flag (coins or diamonds) and the price beside it.
void PurchaseInfoNode::addPrice(const std::string& text, int payFlag, float y, float scale) {
    // payFlag only picks the picture here: payFlag_ stays as it was, so packs keep kNoPay even
    // though coin and energy packs show the diamond flag.
    priceText_ = text;
    orv::Node* price = orv::Node::create();
    price->setPosition(15, y);
    price->setScale(scale);
    if (payFlag != kNoPay) {
        orv::Sprite* flag = orv::Sprite::createWithSpriteFrameName(
            payFlag == kPayCoins ? "item_coin_price_flag.png" : "item_price_flag.png");
        flag->setPosition(-22, 4);
        price->addChild(flag);
    }
    priceLabel_ = orv::LabelTTF::create(text, kFont, 13);
    // Without a flag the price sits under the middle of the cell.
    if (payFlag == kNoPay)
        priceLabel_->setPositionX(-15);
    priceLabel_->setColor(kPriceColor);
    price->addChild(priceLabel_, 1);
    dressing_->addChild(price, 2);
}

void PurchaseInfoNode::addLevel(int level, int maxLevel) {
    // Only skills can be locked, at level 0; a prop at level 0 still gets a grade picture.
    if (tab_ == kSkills && level == 0) {
        grade_ = 0;
        levelLabel_ = orv::LabelTTF::create("未解锁", kFont, 12);
        levelLabel_->setPosition(0, -30);
        dressing_->addChild(levelLabel_, 2);
        return;
    }
    grade_ = gradeShown(level, maxLevel);
    orv::Sprite* picture =
        orv::Sprite::createWithSpriteFrameName("level_Label_" + std::to_string(grade_) + ".png");
    picture->setPosition(0, -30);
    picture->setTag(grade_);
    // The tag 7001 lets showStagedLevel() find the picture and replace it.
    dressing_->addChild(picture, 2, 7001);
}

// Replaces the level mark and adds `price` to what this cell has staged. The label then shows that
// sum, not the price of the next step: after steps of 100 and 150 the text is made from 250.
void PurchaseInfoNode::showStagedLevel(int level, std::int64_t price) {
    SystemGoodsModel* record = goods();
    const int maxLevel = record ? record->getMaxLevel() : 0;
    if (orv::Node* old = dressing_->getChildByTag(7001))
        dressing_->removeChild(old, true);
    if (levelLabel_) {
        dressing_->removeChild(levelLabel_, true);
        levelLabel_ = nullptr;
    }
    addLevel(level, maxLevel);
    stagedPrice_ += price;
    priceText_ = stepPriceText(stagedPrice_);
    // Null when the cell was dressed without a price.
    if (priceLabel_)
        priceLabel_->setString(priceText_);
}

void PurchaseInfoNode::setSelected(bool byPlayer) {
    const bool goodsTab = tab_ == kCoins || tab_ == kEnergy || tab_ == kDiamonds;
    // A props or skills cell passes even when selected, because each further tap has to reach the
    // store's callback to stage another level.
    if (selected_ && goodsTab)
        return;
    selected_ = true;
    playerTouch_ = byPlayer;
    back_->setDisplayFrameWithName("store_item_sel.png");
    if (tab_ == kProps && byPlayer && arrow_)
        // The arrow blinks twice in a second.
        arrow_->runAction(orv::Repeat::create(
            orv::Sequence::create(orv::FadeTo::create(0.25f, 0), orv::FadeTo::create(0.25f, 255)),
            2));
    // The cell's own state is complete before the callback runs, since the store reads the cell
    // and may change its level from inside it.
    if (callback_)
        callback_(this, byPlayer);
}

// Leaves the dressing alone, so levels staged on the cell stay visible when another cell is
// selected.
void PurchaseInfoNode::setDeselected() {
    selected_ = false;
    back_->setDisplayFrameWithName("store_item_nor.png");
}

// Hidden cells never match. Coordinates of 0 count as inside and those equal to the size do not.
bool PurchaseInfoNode::hitTest(const orv::Point& world) const {
    if (!isVisible())
        return false;
    const orv::Point local = back_->convertToNodeSpace(world);
    const orv::Size size = back_->getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x < size.width && local.y < size.height;
}
