#pragma once

#include <string>

#include "UserManager/UserModel/SystemGoodsModel.h"
#include "orv/base/Ref.h"

namespace orv {
class Dictionary;
}

// The goods catalogue of the store, per tab, as the last login sent it.
// Invariant: once loaded, every tab key ("Key_CoinType" ... "Key_SkillType")
// holds a list (possibly empty) of that tab's items in arrival order, and no
// item sits under a tab other than its goods type.
class SystemGoodsMananger : public orv::Ref {
public:
    // Made on first use.
    static SystemGoodsMananger* getInstance();
    static void destroyInstance();

    // Rebuilds the catalogue from the login reply's "systemGoods" dictionary
    // (whose own "systemGoods" array lists the items). Items of a type that
    // is no tab are dropped.
    void loadGoodsData(const orv::Dictionary* dict);

    // Item `index` (from 0) of the tab; nothing (and an assertion failure)
    // outside the tab's list. Borrowed.
    SystemGoodsModel* getGoodModel(int tab, int index) const;
    int getGoodsCount(int tab) const;
    // The tab's first item whose goods tag is `tag`, or nothing. Borrowed.
    SystemGoodsModel* getGoodModelByTag(int tab, int tag) const;

    // The catalogue key of a tab; an empty text (and an assertion failure)
    // for a value that is no tab.
    static std::string convertGoodType2Key(int tab);

protected:
    SystemGoodsMananger() = default;
    ~SystemGoodsMananger() override;

private:
    orv::Array* goodsOfTab(int tab) const;

    orv::Dictionary* catalogue_ = nullptr;
};
