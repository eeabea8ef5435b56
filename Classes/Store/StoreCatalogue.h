#pragma once

#include <cstdint>
#include <vector>

namespace orv {
class Array;
}

class SystemGoodsModel;

// Reading the catalogue's per-level lists, which arrive as texts.
namespace store_catalogue {
// Entry `index` of a list of numbers; 0 outside it.
std::int64_t entryAt(const orv::Array* list, int index);
std::vector<int> entries(const orv::Array* list);
// Cell `cell` (from 1) of a tab: record cell - 1, or null.
SystemGoodsModel* cellGoods(int tab, int cell);
}  // namespace store_catalogue
