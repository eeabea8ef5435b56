/*
 * Exercises the shop catalogue and its record types with JSON text. A text goes through ZJson into
 * a dictionary, which either fills the SystemGoodsMananger singleton or is handed to a record's
 * create method, and the getters are then compared with the input. The fixture installs an assert
 * handler that collects messages, so refused input can be counted. The singleton outlives a test
 * body, so it has to be destroyed between tests.
 */
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "NetworkManager/ZJson.h"
#include "UserManager/SystemGoodsMananger.h"
#include "UserManager/UserModel/AdditionalPropsModel.h"
#include "UserManager/UserModel/PropsModel.h"
#include "UserManager/UserModel/UserSkillModel.h"
#include "orv/base/Log.h"

namespace {

// Parses the text and returns the top-level dictionary. A parse failure or a top-level array makes
// the cast give null; the check then records a failure with the JSON text but still returns null,
// because the fatal ASSERT forms need a void function.
orv::Dictionary* dictFromJson(const std::string& json) {
    JsonObject_Type kind = JsonObject_None;
    auto* dict = dynamic_cast<orv::Dictionary*>(ZJson::getObjectFromJsonStr(json, kind));
    EXPECT_NE(dict, nullptr) << json;
    return dict;
}

class GoodsCatalogueTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        orv::setAssertHandler([this](const std::string& message) { asserts_.push_back(message); });
    }
    // Drops the catalogue first, while asserts raised on the way would still land in asserts_,
    // then removes the handler, which captured this fixture and must not outlive it.
    void TearDown() override {
        SystemGoodsMananger::destroyInstance();
        orv::resetAssertHandler();
        DataTest::TearDown();
    }
    std::vector<std::string> asserts_;
};

TEST_F(GoodsCatalogueTest, ItemsGoToTheirTabInArrivalOrder) {
    SystemGoodsMananger* goods = SystemGoodsMananger::getInstance();
    EXPECT_EQ(goods->getGoodsCount(StoreTabType_Tool), 0) << "nothing before the login";

    // Of the five entries, three are kept: the text entry is skipped, and type 9 has no tab. Type
    // 4 keeps tags 11 and 12 at indexes 0 and 1, even though other entries stand between them.
    goods->loadGoodsData(dictFromJson(R"({"systemGoods": [
        {"GoodsType": 4, "GoodsTag": 11},
        {"GoodsType": 1, "GoodsTag": 21},
        "not an item",
        {"GoodsType": 4, "GoodsTag": 12},
        {"GoodsType": 9, "GoodsTag": 31}
    ]})"));

    EXPECT_EQ(goods->getGoodsCount(StoreTabType_Tool), 2);
    EXPECT_EQ(goods->getGoodModel(StoreTabType_Tool, 0)->getGoodsTag(), 11);
    EXPECT_EQ(goods->getGoodModel(StoreTabType_Tool, 1)->getGoodsTag(), 12);
    EXPECT_EQ(goods->getGoodsCount(StoreTabType_Coin), 1);
    EXPECT_EQ(goods->getGoodsCount(StoreTabType_Energy), 0);
    EXPECT_EQ(goods->getGoodsCount(StoreTabType_Diamond), 0);
    EXPECT_EQ(goods->getGoodsCount(StoreTabType_Skill), 0);
    EXPECT_EQ(goods->getGoodsCount(9), 0) << "the type-9 item is dropped";

    // The tag search stays within the given tab: 21 exists, but under type 1. A miss returns null
    // without an assert, so callers must check the result.
    EXPECT_EQ(goods->getGoodModelByTag(StoreTabType_Tool, 12)->getGoodsTag(), 12);
    EXPECT_EQ(goods->getGoodModelByTag(StoreTabType_Tool, 21), nullptr) << "tag of another tab";
    EXPECT_EQ(goods->getGoodModelByTag(StoreTabType_Coin, 99), nullptr);
    EXPECT_TRUE(asserts_.empty());
}

TEST_F(GoodsCatalogueTest, ReloadReplacesTheCatalogue) {
    SystemGoodsMananger* goods = SystemGoodsMananger::getInstance();
    // Two type-2 items fill the energy tab first. The second load holds a single type-3 item, so a
    // load that appended would leave 2 in the energy tab instead of 0.
    goods->loadGoodsData(dictFromJson(R"({"systemGoods": [{"GoodsType": 2}, {"GoodsType": 2}]})"));
    goods->loadGoodsData(dictFromJson(R"({"systemGoods": [{"GoodsType": 3, "GoodsTag": 5}]})"));
    EXPECT_EQ(goods->getGoodsCount(StoreTabType_Energy), 0);
    EXPECT_EQ(goods->getGoodsCount(StoreTabType_Diamond), 1);

    goods->loadGoodsData(dictFromJson(R"({"other": 1})"));
    EXPECT_EQ(goods->getGoodsCount(StoreTabType_Diamond), 0) << "a reply without items empties it";
}

TEST_F(GoodsCatalogueTest, IndexesOutsideTheListsAreRefused) {
    SystemGoodsMananger* goods = SystemGoodsMananger::getInstance();
    // One coin item makes 0 the sole valid index. Index 1 is just past the end, -1 lies below it,
    // and tab 0 has no list; the three refusals add one assert apiece.
    goods->loadGoodsData(dictFromJson(R"({"systemGoods": [{"GoodsType": 1}]})"));
    EXPECT_EQ(goods->getGoodModel(StoreTabType_Coin, 1), nullptr);
    EXPECT_EQ(goods->getGoodModel(StoreTabType_Coin, -1), nullptr);
    EXPECT_EQ(goods->getGoodModel(0, 0), nullptr);
    EXPECT_EQ(asserts_.size(), 3u);
}

// Types 1 to 5 have keys. Type 6 gives an empty key and raises the single assert counted at the
// end, so the valid types raise none.
TEST_F(GoodsCatalogueTest, TabKeys) {
    EXPECT_EQ(SystemGoodsMananger::convertGoodType2Key(1), "Key_CoinType");
    EXPECT_EQ(SystemGoodsMananger::convertGoodType2Key(2), "Key_EnergyType");
    EXPECT_EQ(SystemGoodsMananger::convertGoodType2Key(3), "Key_DiamondType");
    EXPECT_EQ(SystemGoodsMananger::convertGoodType2Key(4), "Key_ToolType");
    EXPECT_EQ(SystemGoodsMananger::convertGoodType2Key(5), "Key_SkillType");
    EXPECT_EQ(SystemGoodsMananger::convertGoodType2Key(6), "");
    EXPECT_EQ(asserts_.size(), 1u);
}

TEST_F(GoodsCatalogueTest, GoodsItemReadsEveryField) {
    // Numbers in this reply are unquoted, but ZJson turns them into text, so 6.5 reaches the
    // record as "6.500000" and is read back as a float.
    orv::Dictionary* dict = dictFromJson(R"({
        "GoodsType": 4, "GoodsTag": 3, "GoodsName": "手雷", "FeeType": 2, "PropsCount": 5,
        "Price": 6.5, "NeedDiamondCount": 20, "MaxLevel": 5,
        "LevelNeedDiamonds": [10, 20, 30], "LevelNeedSilverCount": [100, 200],
        "PromoteTag": 1, "PromoteStartTime": "2024-01-01", "PromoteEndTime": "2024-02-01",
        "Note": "炸开一张牌", "Param1": [1, 2, 3], "Param2": ["4"]
    })");
    SystemGoodsModel* item = SystemGoodsModel::createSystemGoodsModel(dict);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getGoodsType(), 4);
    // The reply has no key for the store type; it comes out equal to GoodsType.
    EXPECT_EQ(item->getGoodsStoreType(), 4);
    EXPECT_EQ(item->getGoodsTag(), 3);
    EXPECT_EQ(item->getGoodsName(), "手雷");
    EXPECT_EQ(item->getFeeType(), 2);
    EXPECT_EQ(item->getPropsCount(), 5);
    EXPECT_FLOAT_EQ(item->getPrice(), 6.5f);
    EXPECT_EQ(item->getNeedDiamondCount(), 20);
    EXPECT_EQ(item->getMaxLevel(), 5);
    EXPECT_EQ(textsOf(item->getLevelNeedDiamondsArray()),
              (std::vector<std::string>{"10", "20", "30"}));
    EXPECT_EQ(textsOf(item->getLevelNeedSilversArray()), (std::vector<std::string>{"100", "200"}));
    EXPECT_EQ(item->getPromoteTag(), 1);
    EXPECT_EQ(item->getPromoteStartTime(), "2024-01-01");
    EXPECT_EQ(item->getPromoteEndTime(), "2024-02-01");
    EXPECT_EQ(item->getNote(), "炸开一张牌");
    EXPECT_EQ(textsOf(item->getParam1Array()), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(textsOf(item->getParam2Array()), (std::vector<std::string>{"4"}));

    // The lists are the record's own: the reply can change without touching them.
    EXPECT_NE(item->getParam1Array(), dict->arrayForKey("Param1"));
    dict->arrayForKey("Param1")->removeAllObjects();
    EXPECT_EQ(item->getParam1Array()->count(), 3u);
}

TEST_F(GoodsCatalogueTest, MissingKeysReadZeroEmptyTextAndEmptyLists) {
    SystemGoodsModel* item = SystemGoodsModel::createSystemGoodsModel(orv::Dictionary::create());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getGoodsType(), 0);
    EXPECT_FLOAT_EQ(item->getPrice(), 0);
    EXPECT_EQ(item->getGoodsName(), "");
    // The lists must exist even without their keys, so a caller can ask for count() with no null
    // check.
    for (orv::Array* list : {item->getLevelNeedDiamondsArray(), item->getLevelNeedSilversArray(),
                             item->getParam1Array(), item->getParam2Array()}) {
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 0u);
    }
}

TEST_F(GoodsCatalogueTest, RecordsNeedADictionary) {
    EXPECT_EQ(SystemGoodsModel::createSystemGoodsModel(nullptr), nullptr);
    EXPECT_EQ(PropsModel::createPropsModel(nullptr), nullptr);
    EXPECT_EQ(UserSkillModel::createUserSkillModel(nullptr), nullptr);
    EXPECT_EQ(AdditionalPropsModel::createAdditionalPropsModel(nullptr), nullptr);
}

// PropsTag holds a single set bit, and the tag is that bit's position: 8 is 1 << 3, so
// getPropsInfo gives 8 and getPropsTag gives 3.
TEST_F(GoodsCatalogueTest, PropReadsItsFieldsAndDerivesItsTag) {
    PropsModel* prop = PropsModel::createPropsModel(dictFromJson(R"({
        "PropsTag": "8", "PropsGoldCount": "300", "PropsName": "加牌", "PropsNote": "多三张牌",
        "PropsLevel": "2", "PropsParam1": "3", "PropsParam2": "0"
    })"));
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->getPropsInfo(), 8);
    EXPECT_EQ(prop->getPropsTag(), 3);
    EXPECT_EQ(prop->getPropsCoinCount(), 300);
    EXPECT_EQ(prop->getPropsName(), "加牌");
    EXPECT_EQ(prop->getPropsNote(), "多三张牌");
    EXPECT_EQ(prop->getPropsLevel(), 2);
    EXPECT_EQ(prop->getPropsParam1(), 3);
    EXPECT_EQ(prop->getPropsParam2(), 0);
    // A new record starts with its staged level equal to the real one and the flag off, so nothing
    // is waiting to be committed.
    EXPECT_EQ(prop->getPropsLevelCache(), 2);
    EXPECT_FALSE(prop->getExistCacheData());
    EXPECT_TRUE(asserts_.empty());
}

// A value with exactly one bit set among bits 0 to 19 maps to that bit's index; 1 << 19 gives 19.
// The other cases give 20 and raise one assert: 3 has two bits, 0 has none, 1 << 20 is past the
// range and -8 is negative.
TEST_F(GoodsCatalogueTest, PropTagFromInformationValue) {
    struct Case {
        int info, tag;
        bool refused;
    };
    const Case cases[] = {{1, 0, false}, {2, 1, false}, {16, 4, false},      {1 << 19, 19, false},
                          {3, 20, true}, {0, 20, true}, {1 << 20, 20, true}, {-8, 20, true}};
    for (const Case& c : cases) {
        // Cleared per case, so the size below counts the asserts of a single call.
        asserts_.clear();
        EXPECT_EQ(PropsModel::propsTagForInfo(c.info), c.tag) << c.info;
        EXPECT_EQ(asserts_.size(), c.refused ? 1u : 0u) << c.info;
    }
    PropsModel* odd = PropsModel::createPropsModel(dictFromJson(R"({"PropsTag": "3"})"));
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->getPropsTag(), 20);
}

// Staging, committing and dropping a level behave alike for props and skills.
TEST_F(GoodsCatalogueTest, StagedLevelsCommitOrDrop) {
    enum Step { Stage4, Commit, Drop };
    struct Case {
        std::vector<Step> steps;
        int level, staged;
        bool flag;
    };
    // Records start at level 2. Staging 4 alone leaves the level at 2 with the flag on; a commit
    // copies 4 into the level, and a drop sets the staged value back to 2. With nothing staged
    // both change nothing, and a drop after a commit keeps 4.
    const Case cases[] = {
        {{Stage4, Drop}, 2, 2, false}, {{Stage4, Commit}, 4, 4, false},
        {{Stage4}, 2, 4, true},        {{Commit}, 2, 2, false},
        {{Drop}, 2, 2, false},         {{Stage4, Commit, Drop}, 4, 4, false},
    };
    for (const Case& c : cases) {
        // New records for each case, so a level committed by one case cannot reach the next.
        PropsModel* prop = PropsModel::createPropsModel(dictFromJson(R"({"PropsLevel": "2"})"));
        UserSkillModel* skill =
            UserSkillModel::createUserSkillModel(dictFromJson(R"({"SkillLevel": "2"})"));
        for (Step step : c.steps) {
            if (step == Stage4) {
                prop->setPropsLevelCache(4);
                skill->setSkillLevelCache(4);
            } else if (step == Commit) {
                prop->attackCacheToRealData();
                skill->attackLevelCacheToRealData();
            } else {
                prop->cleanCacheData();
                skill->cleanLevelCacheData();
            }
        }
        EXPECT_EQ(prop->getPropsLevel(), c.level);
        EXPECT_EQ(prop->getPropsLevelCache(), c.staged);
        EXPECT_EQ(prop->getExistCacheData(), c.flag);
        EXPECT_EQ(skill->getSkillLevel(), c.level);
        EXPECT_EQ(skill->getSkillLevelCache(), c.staged);
        EXPECT_EQ(skill->getExistLevelCache(), c.flag);
    }
}

// SkillTag is taken as it stands, so "2" gives 2, with no bit position worked out as for PropsTag.
TEST_F(GoodsCatalogueTest, SkillAndExtraPropReadTheirFields) {
    UserSkillModel* skill = UserSkillModel::createUserSkillModel(dictFromJson(R"({
        "SkillLevel": "3", "SkillName": "自动", "SkillNote": "自动出牌",
        "SkillParam1": "5", "SkillParam2": "1", "SkillTag": "2"
    })"));
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->getSkillLevel(), 3);
    EXPECT_EQ(skill->getSkillName(), "自动");
    EXPECT_EQ(skill->getSkillNote(), "自动出牌");
    EXPECT_EQ(skill->getSkillParam1(), 5);
    EXPECT_EQ(skill->getSkillParam2(), 1);
    EXPECT_EQ(skill->getSkillTag(), 2);
    EXPECT_EQ(skill->getSkillLevelCache(), 3);
    EXPECT_FALSE(skill->getExistLevelCache());

    AdditionalPropsModel* extra = AdditionalPropsModel::createAdditionalPropsModel(dictFromJson(
        R"({"addPropsTag": 1, "addPropsType": 2, "addPropsNeedDiamond": 15,
            "addPropsContentCount": 30})"));
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->getAdditionalPropsTag(), 1);
    EXPECT_EQ(extra->getAdditionalPropsType(), 2);
    EXPECT_EQ(extra->getAdditionalPropsNeedDiamond(), 15);
    EXPECT_EQ(extra->getAdditionalPropsContentCount(), 30);
}

}  // namespace
