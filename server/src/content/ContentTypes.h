#pragma once

// The content's plain records: chapters, levels, treasures, goods, sign-in days, rules.

#include <json/json.h>

#include <array>
#include <string>
#include <vector>

namespace gameserver {

// The game's content as the server reads it from server/content/*.json.
// Loaded once at start and never changed, so every thread may read it.

struct TreasureDef {
    int tag = 0;
    std::string name;
    std::string shortName;
    // Score, seconds left, combo: the three star thresholds.
    std::array<int, 3> conditions{};
};

struct LevelDef {
    // Levels are numbered across chapters from 1; the tutorial games are -4, -3.
    int number = 0;
    int chapter = 0;
    std::string position;
    // The footprint steps as the game reads them (texts only).
    Json::Value steps{Json::arrayValue};
    int playTime = 0;
    int rewardCoins = 0;
    int rewardDiamonds = 0;
    int rewardEnergy = 0;
    int environmentType = 0;
    int screenMoveCount = 0;
    std::array<int, 7> bundleCoins{};
    std::array<std::string, 7> bundleTreasureNames;
    std::vector<TreasureDef> treasures;
    bool hasMonster = false;
    // The monster's fields as texts, ready for the reply.
    Json::Value monster{Json::objectValue};

    const TreasureDef* treasure(int tag) const;
};

struct ChapterDef {
    int number = 0;
    std::string name;
    int firstLevel = 0;
    int lastLevel = 0;
    int totalStars = 0;
};

// Fee types of the catalogue: what the server charges for an item.
enum class FeeType { Coins = 1, Diamonds = 2, Money = 3 };

struct GoodsDef {
    int type = 0;
    int tag = 0;
    std::string name;
    FeeType fee = FeeType::Diamonds;
    int count = 0;
    double price = 0;
    int needDiamonds = 0;
    int maxLevel = 0;
    std::vector<int> levelDiamonds;
    std::vector<int> levelCoins;
    std::vector<int> param1;
    std::vector<int> param2;
    std::string note;
    // Props: the prop's information bit and the coins one use costs.
    int propsInfo = 0;
    int useCoins = 0;
    // Skills: the genie skill's tag (1..3).
    int skillTag = 0;
    // The item as the login reply lists it.
    Json::Value reply{Json::objectValue};

    bool isUpgrade() const { return type == 4 && propsInfo != 0; }
    bool isSkill() const { return type == 5; }
    // The step price from level `level` to the next one, in the item's fee.
    int stepPrice(int level) const;
};

struct AdditionalPropDef {
    int tag = 0;
    int type = 0;
    int needDiamonds = 0;
    int contentCount = 0;
};

struct SignInDay {
    int day = 0;
    int coins = 0;
    int diamonds = 0;
    int energy = 0;
};

struct ContentRules {
    int newCoins = 0;
    int newDiamonds = 0;
    int newEnergy = 0;
    int newPropLevel = 1;
    int newSkillLevel = 0;
    int firstLevel = -4;
    int maxEnergy = 5;
    int refillSeconds = 600;
    int energySkillTag = 1;
    int energySkillCooldownMinutes = 180;
    int titleEveryLevels = 3;
    Json::Value phoneCards{Json::arrayValue};
};

struct ResourceVersion {
    int version = 0;
    std::string file;
};

}  // namespace gameserver
