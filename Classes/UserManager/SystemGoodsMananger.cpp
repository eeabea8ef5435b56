/*
 * Sorts the items of a login reply into one list per store tab and answers lookups by position or
 * by tag. loadGoodsData() fills a retained dictionary under the tab keys, and the getters reach it
 * through goodsOfTab(). Before the first load there is no list to find, so the count is 0 and the
 * lookups give null.
 */
#include "UserManager/SystemGoodsMananger.h"

#include <new>

#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Log.h"

namespace {

SystemGoodsMananger* s_sharedManager = nullptr;

// Indexed by tab - kFirstTab, so the order here has to follow the tab values from
// StoreTabType_Coin to StoreTabType_Skill.
const char* const kTabKeys[] = {"Key_CoinType", "Key_EnergyType", "Key_DiamondType", "Key_ToolType",
                                "Key_SkillType"};
constexpr int kFirstTab = StoreTabType_Coin;
constexpr int kLastTab = StoreTabType_Skill;

bool isTab(int tab) {
    return tab >= kFirstTab && tab <= kLastTab;
}

}  // namespace

SystemGoodsMananger* SystemGoodsMananger::getInstance() {
    if (!s_sharedManager)
        s_sharedManager = new (std::nothrow) SystemGoodsMananger();
    return s_sharedManager;
}

void SystemGoodsMananger::destroyInstance() {
    ORV_SAFE_RELEASE_NULL(s_sharedManager);
}

SystemGoodsMananger::~SystemGoodsMananger() {
    ORV_SAFE_RELEASE(catalogue_);
}

std::string SystemGoodsMananger::convertGoodType2Key(int tab) {
    if (!ORV_CHECK(isTab(tab), "没有这个商店分类"))
        return std::string();
    return kTabKeys[tab - kFirstTab];
}

void SystemGoodsMananger::loadGoodsData(const orv::Dictionary* dict) {
    if (!catalogue_) {
        catalogue_ = orv::Dictionary::create();
        // create() hands out an autoreleased dictionary; without this retain the member would
        // dangle.
        catalogue_->retain();
    }
    // Dropping the old lists may free their models, so a pointer borrowed from a getter must not
    // be kept across a reload.
    catalogue_->removeAllObjects();

    orv::Array* lists[kLastTab - kFirstTab + 1];
    for (int tab = kFirstTab; tab <= kLastTab; ++tab) {
        lists[tab - kFirstTab] = orv::Array::create();
    }
    orv::Array* items = dict ? dict->arrayForKey("systemGoods") : nullptr;
    if (items) {
        for (orv::Ref* object : *items) {
            SystemGoodsModel* model =
                SystemGoodsModel::createSystemGoodsModel(dynamic_cast<orv::Dictionary*>(object));
            if (!model)
                continue;
            if (!isTab(model->getGoodsType())) {
                ORV_LOG_WARNING("丢弃未知类型 %d 的商品 %d", model->getGoodsType(),
                                model->getGoodsTag());
                continue;
            }
            lists[model->getGoodsType() - kFirstTab]->addObject(model);
        }
    } else {
        ORV_LOG_WARNING("商品目录里没有 systemGoods 列表");
    }
    // Runs even when the reply had no item list, which leaves every tab with an empty list instead
    // of a missing one.
    for (int tab = kFirstTab; tab <= kLastTab; ++tab) {
        catalogue_->setObject(lists[tab - kFirstTab], kTabKeys[tab - kFirstTab]);
    }
}

orv::Array* SystemGoodsMananger::goodsOfTab(int tab) const {
    if (!catalogue_ || !isTab(tab))
        return nullptr;
    return catalogue_->arrayForKey(kTabKeys[tab - kFirstTab]);
}

SystemGoodsModel* SystemGoodsMananger::getGoodModel(int tab, int index) const {
    orv::Array* goods = goodsOfTab(tab);
    // A negative index is rejected before the cast, which would turn -1 into a huge unsigned
    // value.
    if (!ORV_CHECK(goods && index >= 0 && static_cast<std::size_t>(index) < goods->count(),
                   "商品下标超出范围")) {
        return nullptr;
    }
    return static_cast<SystemGoodsModel*>(goods->objectAtIndex(index));
}

int SystemGoodsMananger::getGoodsCount(int tab) const {
    orv::Array* goods = goodsOfTab(tab);
    return goods ? static_cast<int>(goods->count()) : 0;
}

SystemGoodsModel* SystemGoodsMananger::getGoodModelByTag(int tab, int tag) const {
    orv::Array* goods = goodsOfTab(tab);
    if (!goods)
        return nullptr;
    for (orv::Ref* object : *goods) {
        // The cast is unchecked: it relies on loadGoodsData() adding nothing but models.
        auto* model = static_cast<SystemGoodsModel*>(object);
        if (model->getGoodsTag() == tag)
            return model;
    }
    return nullptr;
}
