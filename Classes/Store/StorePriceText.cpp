/*
 * Turns the store's numbers into the texts and marks its cells and description show. Amounts and
 * prices are formatted straight from their arguments, and the diamond bonus builds on the count
 * shown for a price. Upgrade descriptions pick a pattern by tab and cell, then fill it from the
 * effect values. No call leaves state behind, so order does not matter.
 */
#include "Store/StorePriceText.h"

#include <cmath>
#include <cstdio>

namespace store_price {

namespace {

constexpr int kMaxMark = 30;

std::string format(const char* pattern, long long value) {
    char text[48];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

struct UpgradeTexts {
    const char* twoValues;  // "%s->%s"
    const char* oneValue;   // "%s"
    const char* locked;     // skills at level 0; null for props
};

// Props cells 1 to 5, then skills 1 to 3. Props 3 and 4 have one fixed text.
const UpgradeTexts kPropTexts[] = {
    {"增加时间%s->%s秒", "增加时间%s秒", nullptr},
    {"炸掉一排扑克%s->%s张", "炸掉一排扑克%s张", nullptr},
    {"炸掉两列扑克", "炸掉两列扑克", nullptr},
    {"额外增加扑克", "额外增加扑克", nullptr},
    {"%s处出现连牌", "%s处出现连牌", nullptr},
};
const UpgradeTexts kSkillTexts[] = {
    {"升级后增加%s->%s点体力", "增加%s点体力", "开启后增加体力"},
    {"升级后灯神操作%s->%s次", "灯神操作%s次", "开启后灯神快速帮你操作"},
    {"升级后吸取钥匙上移%s->%s", "吸取钥匙上移%s", "开启后可以把钥匙向上吸"},
};

// An entry outside the array gives "0" without touching param1, so a count of 0 is fine.
std::string paramText(const int* param1, int count, int entry) {
    if (entry < 0 || entry >= count)
        return "0";
    return std::to_string(param1[entry]);
}

}  // namespace

// The division drops the rest: 25000 coins show as "2 万", while 25000 energy stays "25000".
std::string packAmountText(int tab, int count) {
    if (tab == kCoins && count >= 10000)
        return format("%lld 万", count / 10000);
    return std::to_string(count);
}

std::string moneyPriceText(float yuan) {
    char text[32];
    std::snprintf(text, sizeof text, "%.02f¥", static_cast<double>(yuan));
    return text;
}

// Rounds because a float price can sit just under its decimal value: 0.7 times 10 comes out below
// 7, and a plain cast would give 6.
int diamondsShownForPrice(float yuan) {
    return static_cast<int>(std::lround(static_cast<double>(yuan) * 10.0));
}

int diamondBonus(int count, float yuan) {
    const int shown = diamondsShownForPrice(yuan);
    return count > shown ? count - shown : 0;
}

// 10000 gives "1万" and 10001 already "2万", so a shortened price never reads lower than the real
// one.
std::string stepPriceText(std::int64_t price) {
    if (price > 9999)
        return format("%lld万", static_cast<long long>((price + 9999) / 10000));
    return std::to_string(price);
}

// Without the maxLevel > 0 test, level 0 of a record with no levels would show the maximum mark.
int gradeShown(int level, int maxLevel) {
    return level >= maxLevel && maxLevel > 0 ? kMaxMark : level;
}

std::string upgradeDescription(int tab, int cell, int staged, int maxLevel, const int* param1,
                               int paramCount) {
    const UpgradeTexts* texts = nullptr;
    if (tab == kProps && cell >= 1 && cell <= 5)
        texts = &kPropTexts[cell - 1];
    else if (tab == kSkills && cell >= 1 && cell <= 3)
        texts = &kSkillTexts[cell - 1];
    if (!texts)
        return std::string();
    if (staged <= 0)
        return texts->locked ? texts->locked : texts->oneValue;
    char text[128];
    // Staged 3 of 5 reads entries 1 and 2, the effects at levels 2 and 3. Level 1 has no level
    // before it, so it shows one value, as the maximum does.
    if (staged > 1 && staged < maxLevel) {
        std::snprintf(text, sizeof text, texts->twoValues,
                      paramText(param1, paramCount, staged - 2).c_str(),
                      paramText(param1, paramCount, staged - 1).c_str());
    } else {
        std::snprintf(text, sizeof text, texts->oneValue,
                      paramText(param1, paramCount, staged - 1).c_str());
    }
    return text;
}

std::string tabDescription(int tab) {
    switch (tab) {
        case kCoins:
            return "金币用作购买道具";
        case kEnergy:
            return "购买额外的体力储备";
        case kDiamonds:
            return "首充翻倍";
        default:
            return std::string();
    }
}

}  // namespace store_price
