/*
 * Turns the five JSON content files into one Content, and throws a ContentError at the first fault
 * it finds. Values are read through a Node, which pairs a JSON value with its path and checks type
 * and range, so the read functions mainly map fields and check rules between them. The files are
 * read one after another into the same Content, and the last check compares two of them: the
 * energy skill in the rules must be among the goods. Some data is also stored here in the text
 * form that replies use.
 */
#include "content/ContentLoader.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "content/Content.h"
#include "protocol/JsonText.h"

namespace gameserver {

namespace {

// A JSON value with the place it came from, for error messages.
struct Node {
    // Held by reference, so the parsed root must outlive every Node made from it. load() passes
    // the root as a temporary, which lives until the read function returns.
    const Json::Value& value;
    std::string where;

    // Extends the path with each step, so a fault names its place, such as
    // "levels.json.Chapters[0].Name must be a text". A missing key fails here; optional keys must
    // be tested with has() first.
    Node operator[](const char* key) const {
        if (!value.isObject() || !value.isMember(key)) {
            fail("lacks \"" + std::string(key) + "\"");
        }
        return {value[key], where + "." + key};
    }
    // Checks no bounds: callers stay below size(), which also makes sure that the value is a list.
    // Indexes in the path count from 0.
    Node at(Json::ArrayIndex i) const { return {value[i], where + "[" + std::to_string(i) + "]"}; }
    bool has(const char* key) const { return value.isObject() && value.isMember(key); }

    [[noreturn]] void fail(const std::string& what) const {
        throw ContentError(where + " " + what);
    }
    int asInt(int low = -1000000000, int high = 1000000000) const {
        // isInt() is tested first because asInt() on an unfit value would throw the JSON library's
        // own error, without the path.
        if (!value.isInt() || value.asInt() < low || value.asInt() > high) {
            fail("must be a whole number from " + std::to_string(low) + " to " +
                 std::to_string(high));
        }
        return value.asInt();
    }
    double asDouble() const {
        if (!value.isNumeric() || value.asDouble() < 0) {
            fail("must be a number not below 0");
        }
        return value.asDouble();
    }
    std::string asText() const {
        if (!value.isString()) {
            fail("must be a text");
        }
        return value.asString();
    }
    Json::ArrayIndex size() const {
        if (!value.isArray()) {
            fail("must be a list");
        }
        return value.size();
    }
    std::vector<int> asIntList() const {
        std::vector<int> list;
        // size() in the condition refuses a value that is not a list before an element is touched;
        // an empty list gives an empty result.
        for (Json::ArrayIndex i = 0; i < size(); ++i) {
            list.push_back(at(i).asInt(0));
        }
        return list;
    }
};

// Opens the file in binary mode so the parser sees its bytes unchanged. The root must be an
// object, since every reader starts by looking up a key in it.
Json::Value readFile(const std::string& directory, const std::string& name) {
    std::string path = directory + "/" + name;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ContentError("cannot read " + path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    Json::Value root;
    if (!JsonText::parse(text.str(), root) || !root.isObject()) {
        throw ContentError(path + " is not a JSON object");
    }
    return root;
}

// "{x,y}" with two whole numbers; the game reads nothing else.
bool parsePoint(const std::string& text, int& x, int& y) {
    // For "{120,3400}" the marks are at 0, 4 and 9, so the parts are the 3 characters from 1 and
    // the 4 characters from 5.
    std::size_t open = text.find('{');
    std::size_t close = text.find('}');
    std::size_t comma = text.find(',');
    if (open == std::string::npos || close == std::string::npos || comma == std::string::npos ||
        !(open < comma && comma < close)) {
        return false;
    }
    auto trim = [](std::string s) {
        // For a part of blanks only, the first erase empties it; the second search then finds
        // nothing, and npos + 1 wraps to 0, which is a valid place to erase from.
        s.erase(0, s.find_first_not_of(' '));
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    };
    return JsonText::parseInt(trim(text.substr(open + 1, comma - open - 1)), x) &&
           JsonText::parseInt(trim(text.substr(comma + 1, close - comma - 1)), y);
}

// Whole numbers go into replies as texts: 5 becomes "5".
Json::Value textOf(int value) {
    return Json::Value(std::to_string(value));
}

void readBundles(const Node& node, LevelDef& level) {
    Node coins = node["BundleCoins"];
    Node names = node["BundleTreasureNames"];
    // The level keeps both lists in arrays of seven, so the lengths are checked before the loop
    // fills indexes 0 to 6.
    if (coins.size() != 7 || names.size() != 7) {
        node.fail("must have seven bundle coins and seven bundle treasure names");
    }
    for (Json::ArrayIndex i = 0; i < 7; ++i) {
        level.bundleCoins[i] = coins.at(i).asInt(0);
        level.bundleTreasureNames[i] = names.at(i).asText();
    }
}

// Reads the fields that map levels and tutorial levels share. Tutorial levels get nothing more
// than this, so their treasures, steps and monster stay empty.
void readCommonLevel(const Node& node, LevelDef& level) {
    level.playTime = node["PlayTime"].asInt(10, 3600);
    level.rewardCoins = node["Silvers"].asInt(0);
    level.rewardDiamonds = node["Diamonds"].asInt(0);
    level.rewardEnergy = node["EnergyCount"].asInt(0, 100);
    level.environmentType = node["EnvironmentType"].asInt(0, 3);
    level.screenMoveCount = node["EnvironmentScreenMoveCount"].asInt(0, 100);
    readBundles(node, level);
}

void readTreasures(const Node& node, LevelDef& level) {
    Node list = node["Treasures"];
    // Tags need to be unique only inside one level, because LevelDef::treasure() searches a single
    // level and returns the first match.
    std::set<int> tags;
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        Node t = list.at(i);
        TreasureDef treasure;
        treasure.tag = t["TreasureTag"].asInt(1, 1000000);
        treasure.name = t["TreasureName"].asText();
        treasure.shortName = t["TreasureNikeName"].asText();
        std::string condition = t["TreasureCondition"].asText();
        std::istringstream parts(condition);
        std::string part;
        int count = 0;
        while (std::getline(parts, part, '-')) {
            int value = 0;
            // "5000-30-10" fills the conditions with 5000, 30 and 10. The count is tested first,
            // so a fourth part fails before it could be written past the end of the array.
            if (count >= 3 || !JsonText::parseInt(part, value) || value < 0) {
                t.fail("has a TreasureCondition that is not three whole numbers joined by -");
            }
            treasure.conditions[static_cast<std::size_t>(count++)] = value;
        }
        // Catches texts with too few parts: "5000-30" ends with a count of 2, an empty text with
        // 0.
        if (count != 3) {
            t.fail("has a TreasureCondition that is not three whole numbers joined by -");
        }
        if (!tags.insert(treasure.tag).second) {
            t.fail("repeats a TreasureTag of its level");
        }
        level.treasures.push_back(treasure);
    }
    if (level.treasures.empty()) {
        list.fail("must hold at least one treasure");
    }
}

void readMonster(const Node& node, LevelDef& level) {
    // A level may have no monster; hasMonster then stays false and the monster object stays empty.
    if (!node.has("Monster")) {
        return;
    }
    Node monster = node["Monster"];
    static const char* kKeys[] = {
        "MonsterType",         "MonsterLevel",        "MonsterAttackType",
        "MonsterAttackValue1", "MonsterAttackValue2", "EffectExistMaxTime",
        "EffectExistMinTime",  "TriggerTime",         "TriggerTimeVar"};
    // Once "Monster" is present, each of these keys is required. The values are checked as numbers
    // but kept as texts for the reply.
    for (const char* key : kKeys) {
        level.monster[key] = textOf(monster[key].asInt(0, 1000));
    }
    level.hasMonster = true;
}

void readMapLevel(const Node& node, LevelDef& level, int expectedNumber, int chapter) {
    level.number = node["LevelSortID"].asInt();
    // The number in the file must match the running count, because Content::level() turns a level
    // number straight into an index.
    if (level.number != expectedNumber) {
        node.fail("has LevelSortID " + std::to_string(level.number) + " where " +
                  std::to_string(expectedNumber) + " comes next");
    }
    level.chapter = chapter;
    level.position = node["LevelPosition"].asText();
    int x = 0;
    int y = 0;
    if (!parsePoint(level.position, x, y)) {
        node.fail("has a LevelPosition that is not a point text such as {120,3400}");
    }
    Node steps = node["LevelStepArray"];
    for (Json::ArrayIndex i = 0; i < steps.size(); ++i) {
        Node step = steps.at(i);
        std::string position = step["progressPos"].asText();
        std::string angle = step["StepAngle"].asText();
        double degrees = 0;
        // The parsed numbers are used only to prove that the texts are well formed; the texts
        // themselves are what is kept.
        if (!parsePoint(position, x, y) || !JsonText::parseDouble(angle, degrees)) {
            step.fail("needs a point text progressPos and a number text StepAngle");
        }
        // Copies just these two keys, so anything else a step holds in the file does not reach the
        // reply.
        Json::Value entry(Json::objectValue);
        entry["progressPos"] = position;
        entry["StepAngle"] = angle;
        level.steps.append(entry);
    }
    readCommonLevel(node, level);
    readTreasures(node, level);
    readMonster(node, level);
}

}  // namespace

void ContentLoader::readLevels(const Json::Value& root, Content& content) {
    std::vector<ChapterDef>& chapters = content.chapters_;
    std::vector<LevelDef>& levels = content.levels_;
    std::vector<LevelDef>& tutorial = content.tutorialLevels_;
    Node file{root, "levels.json"};
    Node list = file["Chapters"];
    if (list.size() == 0) {
        list.fail("must hold at least one chapter");
    }
    // Runs on across chapters. If chapter 1 has 10 levels, it ends with next at 11, so its
    // lastLevel is 10 and chapter 2 starts at 11. This gives chapterOfLevel() ranges without gaps
    // or overlaps.
    int next = 1;
    for (Json::ArrayIndex c = 0; c < list.size(); ++c) {
        Node node = list.at(c);
        ChapterDef chapter;
        chapter.number = node["Chapter"].asInt();
        if (chapter.number != static_cast<int>(c) + 1) {
            node.fail("must be chapter " + std::to_string(c + 1));
        }
        chapter.name = node["Name"].asText();
        chapter.firstLevel = next;
        Node levelList = node["Levels"];
        if (levelList.size() == 0) {
            levelList.fail("must hold at least one level");
        }
        // Starts afresh for each chapter, so heights are compared only between levels of the same
        // chapter.
        int previousY = 0;
        for (Json::ArrayIndex i = 0; i < levelList.size(); ++i) {
            LevelDef level;
            readMapLevel(levelList.at(i), level, next++, chapter.number);
            int x = 0;
            int y = 0;
            // The result can be ignored: readMapLevel() has already refused a position that does
            // not parse.
            parsePoint(level.position, x, y);
            // The map's fog and scrolling assume that later levels lie lower.
            if (i > 0 && y >= previousY) {
                // After a level at y 3400, one at 3200 passes, while another at 3400 fails.
                levelList.at(i).fail("must lie lower on the map than the level before it");
            }
            previousY = y;
            if (level.number == 1 && level.steps.empty()) {
                levelList.at(i).fail("must have footprint steps: the genie starts on the first");
            }
            // Three stars per treasure, one for each threshold: a level with 2 treasures adds 6.
            // This must come before the move below, which leaves the level's treasures unusable.
            chapter.totalStars += 3 * static_cast<int>(level.treasures.size());
            levels.push_back(std::move(level));
        }
        chapter.lastLevel = next - 1;
        chapters.push_back(chapter);
    }
    Node tutorialList = file["TutorialLevels"];
    for (Json::ArrayIndex i = 0; i < tutorialList.size(); ++i) {
        Node node = tutorialList.at(i);
        LevelDef level;
        // Tutorial numbers are negative, so they cannot clash with map levels, which
        // Content::level() tries first.
        level.number = node["LevelSortID"].asInt(-4, -3);
        level.chapter = 1;
        readCommonLevel(node, level);
        tutorial.push_back(std::move(level));
    }
}

namespace {

Json::Value intListReply(const std::vector<int>& list) {
    Json::Value array(Json::arrayValue);
    for (int v : list) {
        array.append(textOf(v));
    }
    return array;
}

// Writes into the caller's buffer and returns that same pointer, so the result is valid only as
// long as the buffer. A price of 6 becomes "6.00"; snprintf cuts a longer text to fit.
char* formatPrice(double price, char* buffer, std::size_t size) {
    std::snprintf(buffer, size, "%.2f", price);
    return buffer;
}

// Works in three stages: read each field within its own range, check the fields against each other
// by kind of item, then build the reply entry from the checked values.
void readGoodsItem(const Node& node, GoodsDef& item) {
    item.type = node["GoodsType"].asInt(1, 5);
    item.tag = node["GoodsTag"].asInt();
    item.name = node["GoodsName"].asText();
    // The range is checked before the cast, so the enum always holds one of its named values.
    int fee = node["FeeType"].asInt(1, 3);
    item.fee = static_cast<FeeType>(fee);
    item.count = node["PropsCount"].asInt(0);
    item.price = node["Price"].asDouble();
    item.needDiamonds = node["NeedDiamondCount"].asInt(0);
    item.maxLevel = node["MaxLevel"].asInt(0, 29);
    item.levelDiamonds = node["LevelNeedDiamonds"].asIntList();
    item.levelCoins = node["LevelNeedSilverCount"].asIntList();
    item.param1 = node["Param1"].asIntList();
    item.param2 = node["Param2"].asIntList();
    item.note = node["Note"].asText();
    // An item with PropsInfo must also give UseSilverCount. Without PropsInfo both stay 0, and
    // isUpgrade() is then false.
    if (node.has("PropsInfo")) {
        item.propsInfo = node["PropsInfo"].asInt(1, 16);
        item.useCoins = node["UseSilverCount"].asInt(0);
    }
    if (node.has("SkillTag")) {
        item.skillTag = node["SkillTag"].asInt(1, 3);
    }
    // Must follow the optional fields above, since isUpgrade() looks at propsInfo.
    bool levelled = item.isUpgrade() || item.isSkill();
    if (levelled) {
        std::size_t levels = static_cast<std::size_t>(item.maxLevel);
        // Prices and parameters are indexed by level, so the four lists must all be MaxLevel long:
        // a MaxLevel of 3 needs three entries in each.
        if (item.maxLevel < 1 || item.levelDiamonds.size() != levels ||
            item.levelCoins.size() != levels || item.param1.size() != levels ||
            item.param2.size() != levels) {
            node.fail("needs MaxLevel of at least 1 and that many step prices and parameters");
        }
        // stepPrice() knows only coins and diamonds; a money fee would be read from the diamond
        // prices.
        if (item.fee == FeeType::Money) {
            node.fail("is an upgrade and cannot be paid with money");
        }
    } else if (item.type == 3 || (item.type == 4 && item.fee == FeeType::Money)) {
        // Covers type 3 with any fee and type 4 paid with money, so a type 3 item with another fee
        // is refused here.
        if (item.fee != FeeType::Money || item.count < 1 || item.price <= 0) {
            node.fail("is a diamond pack and needs FeeType 3, a price and a count");
        }
    } else if (item.type == 4 || item.type == 5) {
        // Reached, for example, by a type 4 item without PropsInfo whose fee is coins or diamonds.
        node.fail("must be a prop (PropsInfo), a skill (SkillTag) or a diamond pack");
    } else if (item.fee != FeeType::Diamonds || item.needDiamonds < 1 || item.count < 1) {
        // Only types 1 and 2 are left at this point.
        node.fail("is a coin or energy pack and needs FeeType 2, NeedDiamondCount and a count");
    }

    Json::Value& reply = item.reply;
    reply["GoodsType"] = textOf(item.type);
    reply["GoodsTag"] = textOf(item.tag);
    reply["GoodsName"] = item.name;
    reply["FeeType"] = textOf(fee);
    reply["PropsCount"] = textOf(item.count);
    char price[32];
    // The buffer may be local because Json::Value copies the text it is given.
    reply["Price"] = formatPrice(item.price, price, sizeof price);
    reply["NeedDiamondCount"] = textOf(item.needDiamonds);
    reply["MaxLevel"] = textOf(item.maxLevel);
    reply["LevelNeedDiamonds"] = intListReply(item.levelDiamonds);
    reply["LevelNeedSilverCount"] = intListReply(item.levelCoins);
    // The promotion fields may be left out of the file. They then go out as "0" and empty texts,
    // so the reply has the same keys for every item.
    reply["PromoteTag"] = textOf(node.has("PromoteTag") ? node["PromoteTag"].asInt(0) : 0);
    reply["PromoteStartTime"] =
        node.has("PromoteStartTime") ? node["PromoteStartTime"].asText() : "";
    reply["PromoteEndTime"] = node.has("PromoteEndTime") ? node["PromoteEndTime"].asText() : "";
    reply["Note"] = item.note;
    reply["Param1"] = intListReply(item.param1);
    reply["Param2"] = intListReply(item.param2);
}

}  // namespace

void ContentLoader::readGoods(const Json::Value& root, Content& content) {
    Node file{root, "goods.json"};
    Node list = file["SystemGoods"];
    Json::Value replyList(Json::arrayValue);
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
        GoodsDef item;
        readGoodsItem(list.at(i), item);
        // The current size is the index the item gets when it is pushed below, so the two steps
        // must stay paired. emplace() leaves an existing tag untouched and reports it, which is
        // how a repeat is found.
        if (!content.goodsByTag_.emplace(item.tag, content.goods_.size()).second) {
            list.at(i).fail("repeats GoodsTag " + std::to_string(item.tag));
        }
        // Copies the reply entry before the item is moved away.
        replyList.append(item.reply);
        content.goods_.push_back(std::move(item));
    }
    for (int kind = 0; kind < 5; ++kind) {
        // Can run only after the loop, because propItem() searches goods_. The kinds 0 to 4 need
        // items with PropsInfo 1, 2, 4, 8 and 16.
        if (!content.propItem(kind)) {
            list.fail("lacks the prop item with PropsInfo " + std::to_string(1 << kind));
        }
    }
    content.systemGoodsReply_ = Json::Value(Json::objectValue);
    // The whole list is wrapped once here, so a login does not have to build it again.
    content.systemGoodsReply_["systemGoods"] = replyList;

    Node extra = file["AdditionalProps"];
    for (Json::ArrayIndex i = 0; i < extra.size(); ++i) {
        Node node = extra.at(i);
        AdditionalPropDef prop;
        prop.tag = node["addPropsTag"].asInt(0, 3);
        prop.type = node["addPropsType"].asInt(0, 1);
        prop.needDiamonds = node["addPropsNeedDiamond"].asInt(0);
        prop.contentCount = node["addPropsContentCount"].asInt(1);
        content.additionalProps_.push_back(prop);
    }
}

void ContentLoader::readSignIn(const Json::Value& root, Content& content) {
    Node file{root, "signin.json"};
    Node cycle = file["Cycle"];
    if (cycle.size() == 0) {
        cycle.fail("must hold at least one day");
    }
    for (Json::ArrayIndex i = 0; i < cycle.size(); ++i) {
        Node node = cycle.at(i);
        SignInDay day;
        day.day = node["DayNum"].asInt(1);
        // Days must be listed in order from 1, so day n is found at index n - 1.
        if (day.day != static_cast<int>(i) + 1) {
            node.fail("must be day " + std::to_string(i + 1));
        }
        day.coins = node["Silvers"].asInt(0);
        day.diamonds = node["Diamonds"].asInt(0);
        day.energy = node["EnergyCount"].asInt(0, 100);
        content.signInCycle_.push_back(day);
    }
}

void ContentLoader::readRules(const Json::Value& root, Content& content) {
    Node file{root, "rules.json"};
    // Every field of this record is read from the file and none is optional, so the defaults in
    // ContentRules do not survive a successful load.
    ContentRules& r = content.rules_;
    Node fresh = file["NewPlayer"];
    r.newCoins = fresh["Coins"].asInt(0);
    r.newDiamonds = fresh["Diamonds"].asInt(0);
    r.newEnergy = fresh["Energy"].asInt(0, 1000);
    r.newPropLevel = fresh["PropLevel"].asInt(1, 29);
    r.newSkillLevel = fresh["SkillLevel"].asInt(0, 29);
    r.firstLevel = fresh["FirstLevel"].asInt(-4, 1);
    Node energy = file["Energy"];
    r.maxEnergy = energy["Max"].asInt(1, 1000);
    r.refillSeconds = energy["RefillSeconds"].asInt(1, 86400);
    Node skill = file["EnergySkill"];
    r.energySkillTag = skill["SkillTag"].asInt(1, 3);
    r.energySkillCooldownMinutes = skill["CooldownMinutes"].asInt(0, 100000);
    r.titleEveryLevels = file["TitleEveryLevels"].asInt(1, 1000);
    Node cards = file["PhoneCards"];
    for (Json::ArrayIndex i = 0; i < cards.size(); ++i) {
        Json::Value entry(Json::objectValue);
        // Checked as numbers, then stored as texts, ready to be sent.
        entry["PhoneCardName"] = textOf(cards.at(i)["PhoneCardName"].asInt(0));
        entry["IsAvailable"] = textOf(cards.at(i)["IsAvailable"].asInt(0, 1));
        r.phoneCards.append(entry);
    }
}

void ContentLoader::readResources(const Json::Value& root, Content& content) {
    Node file{root, "resources.json"};
    Node versions = file["Versions"];
    for (Json::ArrayIndex i = 0; i < versions.size(); ++i) {
        Node node = versions.at(i);
        ResourceVersion version;
        version.version = node["Version"].asInt(1);
        version.file = node["File"].asText();
        // Versions must run from 1 without gaps, so the last version number equals the length of
        // the list.
        if (version.version != static_cast<int>(i) + 1) {
            node.fail("must be version " + std::to_string(i + 1));
        }
        // The game downloads only archives whose path names a zip file.
        if (version.file.find(".zip") == std::string::npos || version.file.find('/') == 0) {
            // Also raised for a path that begins with a slash: "a/b.zip" passes, "/a/b.zip" does
            // not.
            node.fail("must name a .zip archive");
        }
        content.resources_.push_back(version);
    }
}

std::shared_ptr<const Content> ContentLoader::load(const std::string& directory) {
    // Filled through a non-const pointer and returned as const, so callers cannot change it. If a
    // reader throws, the half-filled content is freed and nothing is returned.
    auto content = std::make_shared<Content>();
    readLevels(readFile(directory, "levels.json"), *content);
    readGoods(readFile(directory, "goods.json"), *content);
    readSignIn(readFile(directory, "signin.json"), *content);
    readRules(readFile(directory, "rules.json"), *content);
    readResources(readFile(directory, "resources.json"), *content);
    // Joins two files, so it has to wait until both goods and rules are read. Without it, a rule
    // could name a skill for which skillItem() returns null.
    if (!content->skillItem(content->rules_.energySkillTag)) {
        throw ContentError("rules.json names energy skill " +
                           std::to_string(content->rules_.energySkillTag) +
                           ", which goods.json does not sell");
    }
    return content;
}

}  // namespace gameserver
