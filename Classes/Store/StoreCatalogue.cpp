/*
 * Looks up goods records by tab and 1-based cell, and reads numbers out of their text lists,
 * giving 0 or null for an index out of range.
 */
#include "Store/StoreCatalogue.h"

#include "UserManager/SystemGoodsMananger.h"
#include "orv/base/Array.h"
#include "orv/base/String.h"

namespace store_catalogue {

std::int64_t entryAt(const orv::Array* list, int index) {
    if (!list || index < 0 || static_cast<unsigned>(index) >= list->count())
        return 0;
    // An entry that is not a String gives null here and so reads as 0.
    auto* text = dynamic_cast<orv::String*>(list->objectAtIndex(index));
    return text ? text->intValue() : 0;
}

std::vector<int> entries(const orv::Array* list) {
    std::vector<int> values;
    for (unsigned i = 0; list && i < list->count(); ++i)
        values.push_back(static_cast<int>(entryAt(list, static_cast<int>(i))));
    return values;
}

SystemGoodsModel* cellGoods(int tab, int cell) {
    SystemGoodsMananger* goods = SystemGoodsMananger::getInstance();
    // With 6 records, cells 1 to 6 map to records 0 to 5 and 7 gives null.
    if (cell < 1 || cell > goods->getGoodsCount(tab))
        return nullptr;
    return goods->getGoodModel(tab, cell - 1);
}

}  // namespace store_catalogue
