// The texts the store writes on its cells and in its description.

#include <gtest/gtest.h>

#include <vector>

#include "Store/StorePriceText.h"

namespace {

using namespace store_price;

// Pack amounts are cut down to whole 万 (ten thousands), with a space before the sign, and only
// from 10000 up: 9999 stays as it is and 75000 becomes "7 万". The energy tab is never shortened in
// these cases, so 20000 is written out.
TEST(StorePriceTextTest, PackAmountsAndPrices) {
    struct Amount {
        int tab, count;
        const char* text;
    } const amounts[] = {
        {kCoins, 1000, "1000"},  {kCoins, 9999, "9999"}, {kCoins, 10000, "1 万"},
        {kCoins, 75000, "7 万"}, {kEnergy, 50, "50"},    {kEnergy, 20000, "20000"},
    };
    for (const Amount& a : amounts)
        EXPECT_EQ(packAmountText(a.tab, a.count), a.text) << a.tab << "/" << a.count;

    EXPECT_EQ(moneyPriceText(6.0f), "6.00¥");
    EXPECT_EQ(moneyPriceText(0.5f), "0.50¥");
    EXPECT_EQ(moneyPriceText(100.0f), "100.00¥");

    // Upgrade prices round up where pack amounts round down, and have no space before 万: 10001
    // already reads "2万" and 123456 reads "13万", so a shortened price is never below the real one.
    struct Steps {
        long long price;
        const char* text;
    } const steps[] = {{0, "0"},       {500, "500"},   {9999, "9999"}, {10000, "1万"},
                       {10001, "2万"}, {12000, "2万"}, {30000, "3万"}, {123456, "13万"}};
    for (const Steps& s : steps)
        EXPECT_EQ(stepPriceText(s.price), s.text) << s.price;
}

TEST(StorePriceTextTest, DiamondPacksShowTenPerYuanAndTheRestAsABonus) {
    // The bonus is the count less ten per yuan, and stops at zero: 66 for 6 yuan shows 60 and 6,
    // while 90 for 10 yuan shows 100 and no negative bonus.
    struct Pack {
        float yuan;
        int count, shown, bonus;
    } const packs[] = {{6.0f, 66, 60, 6},
                       {2.0f, 20, 20, 0},
                       {5.0f, 55, 50, 5},
                       {100.0f, 1400, 1000, 400},
                       {10.0f, 90, 100, 0}};
    for (const Pack& p : packs) {
        EXPECT_EQ(diamondsShownForPrice(p.yuan), p.shown) << p.yuan;
        EXPECT_EQ(diamondBonus(p.count, p.yuan), p.bonus) << p.yuan;
    }
}

TEST(StorePriceTextTest, LevelsAndDescriptions) {
    EXPECT_EQ(gradeShown(3, 10), 3);
    // A level equal to its maximum gives 30 instead of the level itself, so 10 of 10 does not come
    // out as 10.
    EXPECT_EQ(gradeShown(10, 10), 30) << "the maximum mark";
    EXPECT_EQ(gradeShown(0, 5), 0);

    // The entry for level n is at index n - 1. A staged level of 3 reads indexes 1 and 2, giving
    // "12->14", while level 1 and the maximum have only one value to show. Skills at level 0 get a
    // text about unlocking and read no value.
    const std::vector<int> time = {10, 12, 14, 16, 18, 20, 22, 25, 28, 30};
    const std::vector<int> energy = {1, 2, 3, 4, 5};
    struct Case {
        int tab, cell, staged, max;
        const std::vector<int>* params;
        const char* text;
    } const cases[] = {
        {kProps, 1, 1, 10, &time, "增加时间10秒"},
        {kProps, 1, 3, 10, &time, "增加时间12->14秒"},
        {kProps, 1, 10, 10, &time, "增加时间30秒"},
        {kProps, 2, 2, 10, &time, "炸掉一排扑克10->12张"},
        {kProps, 3, 4, 10, &time, "炸掉两列扑克"},
        {kProps, 4, 4, 10, &time, "额外增加扑克"},
        {kProps, 5, 1, 10, &time, "10处出现连牌"},
        {kSkills, 1, 0, 5, &energy, "开启后增加体力"},
        {kSkills, 1, 1, 5, &energy, "增加1点体力"},
        {kSkills, 2, 3, 5, &energy, "升级后灯神操作2->3次"},
        {kSkills, 3, 5, 5, &energy, "吸取钥匙上移5"},
        {kSkills, 3, 0, 5, &energy, "开启后可以把钥匙向上吸"},
        {kSkills, 4, 1, 5, &energy, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(upgradeDescription(c.tab, c.cell, c.staged, c.max, c.params->data(),
                                     static_cast<int>(c.params->size())),
                  c.text)
            << c.tab << "/" << c.cell << "/" << c.staged;
    }
    EXPECT_EQ(tabDescription(kCoins), "金币用作购买道具");
    EXPECT_EQ(tabDescription(kEnergy), "购买额外的体力储备");
    EXPECT_EQ(tabDescription(kDiamonds), "首充翻倍");
}

}  // namespace
