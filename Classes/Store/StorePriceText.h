#pragma once

#include <cstdint>
#include <string>

class SystemGoodsModel;

// The texts the store writes on its cells and in its description, as pure
// functions of the catalogue record and the level, so that each can be
// checked on its own.
namespace store_price {

// The store's tabs (the catalogue's goods types).
enum Tab { kCoins = 1, kEnergy = 2, kDiamonds = 3, kProps = 4, kSkills = 5 };

// A coin or energy pack's amount: coin amounts of 10000 and more in whole
// ten-thousands ("%d 万"), the rest as the number.
std::string packAmountText(int tab, int count);
// A real-money price: "%.02f¥".
std::string moneyPriceText(float yuan);
// The diamonds a real-money pack shows: ten per yuan.
int diamondsShownForPrice(float yuan);
// The bonus mark of a diamond pack: what it gives beyond ten per yuan, or 0.
int diamondBonus(int count, float yuan);
// An upgrade price or a cell's staged total: above four digits in
// ten-thousands rounded up ("%d万"), else the number.
std::string stepPriceText(std::int64_t price);
// The level picture a cell shows: the level, or 30 (the maximum mark) at the
// maximum.
int gradeShown(int level, int maxLevel);

// The description of a props (cell 1 to 5) or skills (cell 1 to 3) cell at
// staged level `staged` of `maxLevel`, from the effect values `param1`
// (entry n is the effect at level n + 1). Empty for any other cell.
std::string upgradeDescription(int tab, int cell, int staged, int maxLevel, const int* param1,
                               int paramCount);
// The description of the coins, energy and diamonds tabs.
std::string tabDescription(int tab);

}  // namespace store_price
