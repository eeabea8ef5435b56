// The debug dump of dictionaries and arrays: nesting, key order, every
// value kind, and tokens never written out.

#include <gtest/gtest.h>

#include "HelperClass/DumpHelper.h"
#include "orv/base/Array.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Log.h"
#include "orv/base/Number.h"
#include "orv/base/String.h"

namespace {

// The containers and strings made here are autoreleased; clearing the pool frees them after each
// test.
class DumpHelperTest : public ::testing::Test {
protected:
    void TearDown() override { orv::AutoreleasePool::getInstance()->clear(); }
};

TEST_F(DumpHelperTest, NestedValuesAreWrittenIndentedInKeyOrder) {
    orv::Dictionary* inner = orv::Dictionary::create();
    // The value comes first and the key second, so this stores Level = "7".
    inner->setString("7", "Level");
    orv::Array* list = orv::Array::create();
    list->addObject(orv::String::create("a"));
    list->addObject(inner);
    orv::Dictionary* reply = orv::Dictionary::create();
    reply->setString("1", "Result");
    reply->setObject(list, "cards");
    reply->setObject(orv::Integer::create(3), "count");
    // Texts are quoted and numbers are not, which keeps "1" and 3 apart in the dump. Each level of
    // nesting adds four spaces.
    EXPECT_EQ(DumpHelper::describe(reply),
              "{\n"
              "    Result = \"1\";\n"
              "    cards = (\n"
              "        \"a\",\n"
              "        {\n"
              "            Level = \"7\";\n"
              "        }\n"
              "    );\n"
              "    count = 3;\n"
              "}");
    EXPECT_EQ(DumpHelper::describe(nullptr), "(null)");
    // An empty array still opens and closes on two lines, unlike a null object.
    EXPECT_EQ(DumpHelper::describe(orv::Array::create()), "(\n)");
}

TEST_F(DumpHelperTest, TokensAreNeverWrittenOut) {
    orv::Dictionary* user = orv::Dictionary::create();
    user->setString("secret-abc", "UserToken");
    // This key only ends in UserToken, so masking has to cover more than the exact name.
    user->setString("secret-def", "SocialData_UserToken");
    user->setString("七号", "UserNickName");
    orv::Dictionary* reply = orv::Dictionary::create();
    reply->setObject(user, "userBaseInfo");
    std::vector<std::string> lines;
    orv::setLogSink([&lines](orv::LogLevel, const std::string& line) { lines.push_back(line); });
    const orv::LogLevel level = orv::getLogLevel();
    // A dump is written at debug level, so the level is raised here and the old one put back
    // afterwards.
    orv::setLogLevel(orv::LogLevel::Debug);
    DumpHelper::dump("登录回复", reply);
    // The sink refers to the local vector and must be gone before it. Doing this ahead of the
    // ASSERT matters, since a failed ASSERT leaves the function at once.
    orv::resetLogSink();
    orv::setLogLevel(level);
    ASSERT_EQ(lines.size(), 1u);
    // Both token values share this prefix, so one search covers them.
    EXPECT_EQ(lines[0].find("secret-"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("UserToken = ***"), std::string::npos);
    // Ordinary fields must stay readable, so masking everything would fail here.
    EXPECT_NE(lines[0].find("七号"), std::string::npos);
}

}  // namespace
