/*
 * Checks the local-time fields and intervals of Date, and the angle, number-list, splitting, title
 * and assets-version helpers of MathHelper. The results depend on process-wide state: the time
 * zone, the wall clock and the random source. ZoneGuard sets the zone for one scope, while the
 * fixtures put the clock or the random source back after each test and then let DataTest check for
 * leaked objects. Tests fix that state first and call the helper afterwards, so the expected
 * values are exact.
 */
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>

#include "DataTestSupport.h"
#include "HelperClass/Date.h"
#include "HelperClass/MathHelper.h"
#include "orv/platform/Random.h"
#include "orv/platform/WallClock.h"

namespace {

// Runs the test in a fixed time zone and puts the previous one back.
class ZoneGuard {
public:
    // Copies the old value, because the pointer from getenv may not survive the setenv below. The
    // flag keeps a variable that was unset apart from one that was empty.
    explicit ZoneGuard(const char* zone) {
        const char* previous = std::getenv("TZ");
        hadZone_ = previous != nullptr;
        if (hadZone_)
            previous_ = previous;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; changing the variable alone need not affect later
        // conversions.
        tzset();
    }
    ~ZoneGuard() {
        if (hadZone_) {
            setenv("TZ", previous_.c_str(), 1);
        } else {
            // An empty TZ is not the same as none, so a variable that was missing has to be
            // removed again.
            unsetenv("TZ");
        }
        tzset();
    }

private:
    bool hadZone_ = false;
    std::string previous_;
};

class DateTest : public DataTest {
protected:
    // Puts the real clock back even when a test stopped early, so a fixed time cannot reach the
    // next test.
    void TearDown() override {
        orv::WallClock::reset();
        DataTest::TearDown();
    }
};

TEST_F(DateTest, FieldsAreTheLocalTimeOfTheInstant) {
    struct Case {
        const char* zone;
        const char* text;
        long time;
        int year, month, day, hour, minute, second;
    };
    // POSIX zone offsets count westwards: "CST-8" is eight hours ahead of UTC, so instant 0 reads
    // 08:00, and "EST5" is five behind, so it reads 19:00 on the day before. The number's prefix
    // picks its base: "0x10" is 16 and "010" is 8.
    const Case cases[] = {
        {"UTC0", "0", 0, 1970, 1, 1, 0, 0, 0},
        {"CST-8", "0", 0, 1970, 1, 1, 8, 0, 0},
        {"EST5", "0", 0, 1969, 12, 31, 19, 0, 0},
        {"UTC0", "1700000000", 1700000000, 2023, 11, 14, 22, 13, 20},
        {"UTC0", "0x10", 16, 1970, 1, 1, 0, 0, 16},
        {"UTC0", "010", 8, 1970, 1, 1, 0, 0, 8},
        {"UTC0", "86399", 86399, 1970, 1, 1, 23, 59, 59},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so the getters below run in the zone of their own case.
        ZoneGuard zone(c.zone);
        Date* date = Date::date(c.text);
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->getTime_t(), c.time) << c.text;
        // The text comes back as it was given: "0x10" is not rewritten as "16".
        EXPECT_EQ(date->getDateString(), c.text);
        EXPECT_EQ(date->getYear(), c.year) << c.zone << " " << c.text;
        EXPECT_EQ(date->getMonth(), c.month) << c.zone << " " << c.text;
        EXPECT_EQ(date->getDay(), c.day) << c.zone << " " << c.text;
        EXPECT_EQ(date->getHour(), c.hour) << c.zone << " " << c.text;
        EXPECT_EQ(date->getMinute(), c.minute) << c.zone << " " << c.text;
        EXPECT_EQ(date->getSecond(), c.second) << c.zone << " " << c.text;
    }
}

TEST_F(DateTest, NowReadsTheWallClockInWholeSeconds) {
    orv::WallClock::setFixed(1700000000.75);
    Date* now = Date::nowDate();
    ASSERT_NE(now, nullptr);
    // The fraction is cut off, not rounded; rounding .75 would give 1700000001.
    EXPECT_EQ(now->getTime_t(), 1700000000L);
    EXPECT_EQ(now->getDateString(), "1700000000");

    orv::WallClock::advance(90);
    // The clock now stands at 1700000090.75, so whole seconds give a difference of exactly 90.
    EXPECT_EQ(Date::nowDate()->timeInterval(now), 90);
}

TEST_F(DateTest, TimeIntervalIsSymmetric) {
    Date* early = Date::date("1000");
    Date* late = Date::date("4600");
    EXPECT_EQ(early->timeInterval(late), 3600);
    EXPECT_EQ(late->timeInterval(early), 3600);
    EXPECT_EQ(late->timeInterval(late), 0);
}

class MathHelperTest : public DataTest {
protected:
    // Removes any seed or script a test has set, so later tests do not draw from it.
    void TearDown() override {
        orv::random::resetSources();
        DataTest::TearDown();
    }
};

TEST_F(MathHelperTest, DegreeUsesTheGamesFactor) {
    struct Case {
        orv::Point from, to;
        float degrees;
    };
    // The factor uses 3.14 for pi, so a right angle comes out slightly above 90. The tolerance of
    // 1e-3 below is tight enough to refuse a plain 90.
    const float quarter = 90.0456f;  // (pi / 2) x 180 / 3.14
    // Angles start at the positive y axis and grow towards positive x, so (0,1) gives 0 and (1,0)
    // a quarter turn. Only the offset between the points counts: (10,10) to (20,20) is half a
    // quarter.
    const Case cases[] = {
        {{0, 0}, {1, 0}, quarter},        {{0, 0}, {0, 1}, 0},
        {{0, 0}, {-1, 0}, -quarter},      {{10, 10}, {20, 20}, quarter / 2},
        {{5, 5}, {5, -100}, 2 * quarter},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(MathHelper::degreeFromPos(c.from, c.to), c.degrees, 1e-3)
            << c.to.x << "," << c.to.y;
    }
}

TEST_F(MathHelperTest, NumberLists) {
    // The first argument is the count and the second the starting number, which may be negative.
    EXPECT_EQ(textsOf(MathHelper::generateOrderNumberArrayWithCount(4, -1)),
              (std::vector<std::string>{"-1", "0", "1", "2"}));
    EXPECT_EQ(MathHelper::generateOrderNumberArrayWithCount(0, 5)->count(), 0u);

    // A fixed seed keeps the comparison with the ordered list from failing by chance. The set
    // shows that no number was drawn twice.
    orv::random::seedArc4random(7);
    std::vector<std::string> shuffled =
        textsOf(MathHelper::generateRandomNumberArrayWithCount(30, 1));
    std::set<std::string> distinct(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled.size(), 30u);
    EXPECT_EQ(distinct.size(), 30u);
    EXPECT_NE(shuffled, textsOf(MathHelper::generateOrderNumberArrayWithCount(30, 1)));
}

TEST_F(MathHelperTest, MakeArrayRandomTakesTheDrawnElementEachTime) {
    orv::Array* array = MathHelper::generateOrderNumberArrayWithCount(4, 1);
    // Draws 2 of {1,2,3,4} -> 3; 0 of {1,2,4} -> 1; 5 mod 2 of {2,4} -> 4.
    orv::random::scriptArc4random({2, 0, 5, 0});
    // Reorders the array it is given. After 3, 1 and 4 are taken, the last draw can only give 2.
    MathHelper::makeArrayRandom(array);
    EXPECT_EQ(textsOf(array), (std::vector<std::string>{"3", "1", "4", "2"}));
}

TEST_F(MathHelperTest, SplitKeepsOnlyNonEmptyPieces) {
    struct Case {
        std::string text, separators;
        std::vector<std::string> pieces;
    };
    // The second text is a set of single characters, not one long separator: "-+" splits "1-2+3"
    // at both signs. Leading, trailing and doubled separators add no empty pieces.
    const Case cases[] = {
        {"4-2-7-", "-", {"4", "2", "7"}},
        {"3+12", "+", {"3", "12"}},
        {"", "-", {}},
        {"--5--6-", "-", {"5", "6"}},
        {"1-2+3", "-+", {"1", "2", "3"}},
        {"abc", "-", {"abc"}},
        {"---", "-", {}},
        // Long texts split as well; a full stock is far shorter.
        {std::string(3000, '9') + "-1", "-", {std::string(3000, '9'), "1"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(textsOf(MathHelper::getArrayForString(c.text, c.separators)), c.pieces)
            << c.text.substr(0, 20);
    }
}

TEST_F(MathHelperTest, TitleNames) {
    EXPECT_EQ(MathHelper::getPlayerTileName(1), "摸金小兵");
    EXPECT_EQ(MathHelper::getPlayerTileName(10), "摸金副都统");
    EXPECT_EQ(MathHelper::getPlayerTileName(12), "摸金将军");
    // Numbers outside the list, such as 0 and -3, get the same title as 13 instead of failing.
    EXPECT_EQ(MathHelper::getPlayerTileName(13), "摸金大将军");
    EXPECT_EQ(MathHelper::getPlayerTileName(0), "摸金大将军");
    EXPECT_EQ(MathHelper::getPlayerTileName(-3), "摸金大将军");
}

TEST_F(MathHelperTest, AssetsVersionsPerLevel) {
    // Only a level named in the list has a version; others such as 4 give -1. The two arrays below
    // match by index: level 3 goes with version 1, and level 15 with version 2.
    EXPECT_EQ(MathHelper::checkNeedDownNewAssets(3), 1);
    EXPECT_EQ(MathHelper::checkNeedDownNewAssets(15), 2);
    EXPECT_EQ(MathHelper::checkNeedDownNewAssets(4), -1);
    EXPECT_EQ(MathHelper::checkNeedDownNewAssets(0), -1);
    EXPECT_EQ(textsOf(MathHelper::getAssetsCheckLevelArray()),
              (std::vector<std::string>{"3", "15"}));
    EXPECT_EQ(textsOf(MathHelper::getAssetsVersionArray()), (std::vector<std::string>{"1", "2"}));
}

}  // namespace
