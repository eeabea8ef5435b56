/*
 * Times the conversion of one large made-up login reply into the game's records and, for
 * comparison, a bare JSON parse of the same text. The reply is put together from strings: two
 * helpers write quoted keys and values, one function returns each section, and loginReplyText
 * joins the sections once and keeps the result. Both benchmarks read that one string and report
 * bytes per second, so their figures can be set side by side. The conversion benchmark finally
 * checks the loaded map, so a run that stored nothing does not pass as a fast one.
 */
#include <benchmark/benchmark.h>

#include <json/json.h>

#include <memory>
#include <string>

#include "GameServices.h"
#include "NetworkManager/LoginReply.h"
#include "NetworkManager/ZJson.h"
#include "WorldMap/GameWorldMapManager.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Dictionary.h"

// A login reply as the server sends it (every scalar a string): a user with
// props, extra props and skills, a catalogue of 30 goods, seven sign-in days
// and a map of 8 chapters of 15 levels, each level with four footprint steps
// and three mission treasures. Converting it is the heaviest thing the game
// does with a reply; its floor is the JSON library's own parse of the text.
namespace {

// Nothing is escaped, so the text must not contain quotes, backslashes or control characters.
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The value always becomes a JSON string, so "UserCoin" and "1500" give "UserCoin":"1500". Arrays
// and objects have to be joined to a quoted key by hand instead.
std::string member(const std::string& key, const std::string& value) {
    return quoted(key) + ":" + quoted(value);
}

std::string userRecord() {
    std::string props;
    for (int tag = 0; tag < 5; ++tag) {
        // JSON allows no comma after the last element, so each element but the first writes one
        // before itself. The other loops here follow the same pattern.
        if (tag)
            props += ",";
        // The tags are single bits: 1, 2, 4, 8 and 16.
        props += "{" + member("PropsTag", std::to_string(1 << tag)) + "," +
                 member("PropsGoldCount", "250") + "," + member("PropsName", "道具") + "," +
                 member("PropsNote", "道具的说明") + "," + member("PropsLevel", "2") + "," +
                 member("PropsParam1", "13") + "," + member("PropsParam2", "0") + "}";
    }
    std::string extra;
    for (int tag = 0; tag < 3; ++tag) {
        if (tag)
            extra += ",";
        extra += "{" + member("addPropsTag", std::to_string(tag)) + "," +
                 member("addPropsType", "1") + "," + member("addPropsNeedDiamond", "6") + "," +
                 member("addPropsContentCount", "5") + "}";
    }
    std::string skills;
    // This loop counts from 1, so the test for a leading comma is tag > 1 and not tag != 0.
    for (int tag = 1; tag <= 3; ++tag) {
        if (tag > 1)
            skills += ",";
        skills += "{" + member("SkillLevel", "1") + "," + member("SkillName", "灯神技能") + "," +
                  member("SkillNote", "说明") + "," + member("SkillParam1", "1") + "," +
                  member("SkillParam2", "0") + "," + member("SkillTag", std::to_string(tag)) + "}";
    }
    // Key and value pairs that go into the user object as they stand; a new scalar needs only
    // another row.
    const char* scalars[][2] = {
        {"BNewUser", "0"},
        {"UserLogin", "0"},
        {"ServerUrl", "http://127.0.0.1/APICenter/CardAPIGeneralHandler.ashx"},
        {"PromoteCode", "QX7Y2K"},
        {"RankChange", "-3"},
        {"RankNo", "128"},
        {"NDeckID", "4"},
        {"NMaxScore", "48210"},
        {"UserToken", "6f1c2d9e-token"},
        {"UserAccount", "player"},
        {"UserNickName", "寻宝人"},
        {"UserCoin", "1500"},
        {"UserDiamond", "30"},
        {"UserEnergy", "3"},
        {"UserAddEnergyTimer", "0"},
        {"UserAddEnergyInterval", "600"},
        {"UserMaxEnergyCount", "5"},
        {"ExtraEnergyCount", "2"},
        {"ExtraEnergyInterval", "90"},
        {"CurTaskLevel", "47"},
        {"NewUnLockLevelTag", "-1"},
        {"MaxTaskLevel", "47"},
        {"WinStreak", "2"},
        {"CurTaskChapter", "4"},
        {"NewUnLockChapterTag", "0"},
        {"MaxTaskChapter", "4"},
        {"PlayerTitleTag", "3"},
        {"LastUseProps", "9"},
    };
    std::string user = "{";
    // Each scalar can end in a comma because the three arrays always follow.
    for (const auto& scalar : scalars)
        user += member(scalar[0], scalar[1]) + ",";
    user += quoted("userPropsItem") + ":[" + props + "]," + quoted("userAdditionalPropsItem") +
            ":[" + extra + "]," + quoted("userSkillsItem") + ":[" + skills + "]}";
    return user;
}

std::string mapArray() {
    std::string chapters = "[";
    for (int chapter = 0; chapter < 8; ++chapter) {
        if (chapter)
            chapters += ",";
        std::string levels;
        for (int i = 0; i < 15; ++i) {
            // Numbering runs on across chapters: chapter 2 with i = 4 gives 2 * 15 + 4 + 1 = 35,
            // and the last level is 120.
            int number = chapter * 15 + i + 1;
            std::string steps;
            for (int s = 0; s < 4; ++s) {
                if (s)
                    steps += ",";
                // A position is a string holding a pair in braces, not a JSON object: step 3 gives
                // "{103,2880}". The steps are the same in every level.
                steps += "{" +
                         member("progressPos", "{" + std::to_string(100 + s) + "," +
                                                   std::to_string(3000 - 40 * s) + "}") +
                         "," + member("StepAngle", "12.500000") + "}";
            }
            std::string treasures;
            for (int t = 1; t <= 3; ++t) {
                if (t > 1)
                    treasures += ",";
                treasures += "{" + member("TreasureTag", std::to_string(t)) + "," +
                             member("HaveCollect", "1") + "," + member("TreasureName", "青铜罗盘") +
                             "," + member("TreasureNikeName", "罗盘") + "," +
                             member("TreasureCondition", "3000-30-10") + "," +
                             member("TreasureStars", "1-0-1") + "}";
            }
            if (i)
                levels += ",";
            // Levels move down by 200 from 3400, so the fifteenth stands at 600 and no coordinate
            // turns negative.
            levels += "{" + member("LevelSortID", std::to_string(number)) + "," +
                      member("LevelUnLock", "1") + "," +
                      member("LevelPosition", "{120," + std::to_string(3400 - 200 * i) + "}") +
                      "," + quoted("LevelStepArray") + ":[" + steps + "]," +
                      quoted("LevelTreasureArray") + ":[" + treasures + "]}";
        }
        // LevelCount is written by hand and must follow the loop's 15 if that changes, as must the
        // check at the end of BM_LoginReplyToRecords.
        chapters += "{" + member("IsUnlock", "1") + "," + quoted("LevelArray") + ":[" + levels +
                    "]," + member("LevelCount", "15") + "," + member("TotalStars", "135") + "}";
    }
    return chapters + "]";
}

std::string catalogue() {
    std::string goods;
    for (int i = 0; i < 30; ++i) {
        if (i)
            goods += ",";
        // Type runs through 1 to 5 while the tag rises after every five goods: i = 7 gives type 3,
        // tag 2. Thirty goods thus make thirty different pairs. The arrays below hold five entries
        // each, as many as MaxLevel says.
        goods += "{" + member("GoodsType", std::to_string(i % 5 + 1)) + "," +
                 member("GoodsTag", std::to_string(i / 5 + 1)) + "," + member("GoodsName", "商品") +
                 "," + member("FeeType", "1") + "," + member("PropsCount", "100") + "," +
                 member("Price", "2.000000") + "," + member("NeedDiamondCount", "10") + "," +
                 member("MaxLevel", "5") + "," + quoted("LevelNeedDiamonds") +
                 ":[\"0\",\"5\",\"10\",\"20\",\"40\"]," + quoted("LevelNeedSilverCount") +
                 ":[\"200\",\"400\",\"800\",\"1600\",\"3200\"]," + member("PromoteTag", "0") + "," +
                 member("PromoteStartTime", "") + "," + member("PromoteEndTime", "") + "," +
                 member("Note", "说明") + "," + quoted("Param1") +
                 ":[\"10\",\"15\",\"20\",\"25\",\"30\"]," + quoted("Param2") +
                 ":[\"0\",\"0\",\"0\",\"0\",\"0\"]}";
    }
    // The array sits in an object of its own, and loginReplyText puts that object under the same
    // key, so the goods are found at systemGoods inside systemGoods.
    return "{" + quoted("systemGoods") + ":[" + goods + "]}";
}

std::string signIns() {
    std::string signs;
    // The days are written from 7 down to 1, so the first element is day 7 and the comma test is
    // reversed.
    for (int day = 7; day >= 1; --day) {
        if (day < 7)
            signs += ",";
        signs += "{" + member("DayNum", std::to_string(day)) + "," + member("RewardType", "1") +
                 "," + member("RewardCount", "100") + "}";
    }
    return "{" + member("IsFirstLoginToday", "1") + "," + quoted("signs") + ":[" + signs + "]}";
}

// The text is built on the first call and kept for the whole program. Both benchmarks fetch it
// before their loops, so building it is never timed.
const std::string& loginReplyText() {
    static const std::string text = "{" + member("RequestCmd", "0") + "," + quoted("userBaseInfo") +
                                    ":" + userRecord() + "," + quoted("MapArray") + ":" +
                                    mapArray() + "," + quoted("systemGoods") + ":" + catalogue() +
                                    "," + quoted("logins") + ":" + signIns() + "}";
    return text;
}

}  // namespace

static void BM_LoginReplyJsonParseOnly(benchmark::State& state) {
    const std::string& text = loginReplyText();
    Json::CharReaderBuilder builder;
    // Comments would be accepted but not stored with the values, so the parse does no work to keep
    // them.
    builder["allowComments"] = true;
    builder["collectComments"] = false;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    for (auto _ : state) {
        // A new root on each pass means that freeing the parsed tree is timed too, as the
        // conversion benchmark also pays for freeing its own.
        Json::Value root;
        std::string errors;
        bool parsed = reader->parse(text.data(), text.data() + text.size(), &root, &errors);
        benchmark::DoNotOptimize(parsed);
        benchmark::DoNotOptimize(root);
    }
    // Iterations times the text's length lets the library work out bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
// Fifteen repetitions are reduced to aggregates such as mean, median and deviation; the single
// runs are not reported.
BENCHMARK(BM_LoginReplyJsonParseOnly)->Repetitions(15)->ReportAggregatesOnly(true);

static void BM_LoginReplyToRecords(benchmark::State& state) {
    const std::string& text = loginReplyText();
    for (auto _ : state) {
        JsonObject_Type kind = JsonObject_None;
        // The cast is unchecked and rests on the outermost value of the text being a JSON object.
        // The kind starts from None again on each pass, because the call receives it as a
        // variable.
        auto* reply = static_cast<orv::Dictionary*>(ZJson::getObjectFromJsonStr(text, kind));
        // What the loading screen does with a login reply.
        applyLoginReplyToRecords(reply);
        // The frame's pool drain belongs to the cost: it frees the last
        // reply's tree once the records have replaced it.
        orv::AutoreleasePool::getInstance()->clear();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    // Tested after the loop so that it costs no measured time. 15 is the number of levels mapArray
    // gives each chapter; any other count marks the run as failed.
    if (GameWorldMapManager::getInstance()->getLevelCount() != 15)
        state.SkipWithError("no map");
    GameServices::shutdown();
}
BENCHMARK(BM_LoginReplyToRecords)->Repetitions(15)->ReportAggregatesOnly(true);
