/*
 * Brackets every records test: SetUp() counts the live objects and starts the game services,
 * TearDown() stops them and looks for leaks and unexpected assertions. In between, the helpers
 * load fixture replies and apply them to the records.
 */
#include "RecordsTestSupport.h"

#include <gtest/gtest.h>

#include "GameServices.h"
#include "NetworkManager/CardDataReply.h"
#include "NetworkManager/LoginReply.h"
#include "NetworkManager/ZJson.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Log.h"
#include "orv/platform/Random.h"

using orv::Dictionary;

void RecordsTest::SetUp() {
    // Objects left over from before must go first, or they would inflate the baseline and hide a
    // leak.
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
    // Has to follow the shutdown and precede the count, since pooled objects still count as live.
    orv::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(orv::Ref::liveObjectCount(), baseline_) << "objects leaked by the test";
    // Order and number matter too, so an announced assertion that never fires also fails the test.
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
    ASSERT_TRUE(applyLoginReplyToRecords(reply));
}

void RecordsTest::applyCardDataReply(Dictionary* reply) {
    ASSERT_TRUE(applyCardDataReplyToGameRecord(reply));
}
