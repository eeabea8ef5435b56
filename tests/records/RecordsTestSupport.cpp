#include "RecordsTestSupport.h"

#include <gtest/gtest.h>

#include "GameServices.h"
#include "NetworkManager/CardDataReply.h"
#include "NetworkManager/ZJson.h"
#include "UserManager/SystemGoodsMananger.h"
#include "UserManager/UserManager.h"
#include "WorldMap/GameWorldMapManager.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Log.h"
#include "orv/platform/Random.h"

using orv::Array;
using orv::Dictionary;

void RecordsTest::SetUp() {
    orv::AutoreleasePool::getInstance()->clear();
    baseline_ = orv::Ref::liveObjectCount();
    GameServices::start({folder.path(), {ORV_RESOURCES_DIR}});
    orv::random::seedArc4random(20240611);
    orv::setAssertHandler([this](const std::string& message) { fired_.push_back(message); });
}

void RecordsTest::TearDown() {
    orv::resetAssertHandler();
    GameServices::shutdown();
    orv::random::resetSources();
    orv::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(orv::Ref::liveObjectCount(), baseline_) << "objects leaked by the test";
    EXPECT_EQ(fired_, expected_) << "assertion failures differ from the announced ones";
}

Dictionary* RecordsTest::loadFixture(const std::string& name) {
    JsonObject_Type kind = JsonObject_None;
    orv::Ref* object =
        ZJson::getObjectFromJsonFile(std::string(ORV_RECORDS_FIXTURES_DIR) + "/" + name, kind);
    auto* reply = dynamic_cast<Dictionary*>(object);
    EXPECT_EQ(kind, JsonObject_Dictionary) << name;
    EXPECT_NE(reply, nullptr) << name;
    return reply;
}

void RecordsTest::applyLoginReply(Dictionary* reply) {
    UserManager* manager = UserManager::sharedUserManager();
    Dictionary* user = reply->dictionaryForKey("userBaseInfo");
    user->setString("1", "UserLogin");
    manager->userManagerSetUserInfoData(user);
    GameWorldMapManager* map = GameWorldMapManager::getInstance();
    map->loadMapData(reply->arrayForKey("MapArray"));
    map->setChapterNum(manager->userModelGetUserCurTaskChapterCount());
    SystemGoodsMananger::getInstance()->loadGoodsData(reply->dictionaryForKey("systemGoods"));
    manager->userModelSetUserLoginSignData(reply->dictionaryForKey("logins"));
}

void RecordsTest::applyCardDataReply(Dictionary* reply) {
    ASSERT_TRUE(applyCardDataReplyToGameRecord(reply));
}

std::vector<std::string> textsOf(const Array* array) {
    std::vector<std::string> texts;
    if (!array)
        return texts;
    for (const orv::Ref* object : *array) {
        auto* text = dynamic_cast<const orv::String*>(object);
        texts.push_back(text ? text->getString() : "<not a string>");
    }
    return texts;
}
