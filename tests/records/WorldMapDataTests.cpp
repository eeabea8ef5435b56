/*
 * Checks the world map manager's view of chapters, levels, treasures, stars, layout and story
 * events. A login reply fills its chapter list and selects chapter 2, and tests about chapter 1
 * switch to it before they ask for its levels. The manager works on the reply's own dictionaries,
 * so a change made through one call is visible in every list that holds the same object, and
 * several tests read results back from there. Layout tests set the unlock flags first and then
 * plan. Story tests must load the dialogue data before they query it.
 */
#include "RecordsTestSupport.h"
#include "UserManager/UserManager.h"
#include "WorldMap/GameWorldMapManager.h"
#include "WorldMap/MapTextFormats.h"

using orv::Array;
using orv::Dictionary;
using orv::Point;

namespace {

class WorldMapDataTest : public RecordsTest {
protected:
    GameWorldMapManager* map() { return GameWorldMapManager::getInstance(); }

    // Logged in on chapter 2 (levels 15 to 22, 15 to 19 open).
    void login() { applyLoginReply(loadFixture("login_reply.json")); }

    // Hands out the dictionary the manager itself uses, so tests can read back the texts it wrote
    // and plant odd ones of their own.
    Dictionary* treasure(int level, int tag) { return map()->getTreasureInfo(0, level, tag); }

    // Writes every level of the current chapter, closing as well as opening, so nothing is left
    // over from an earlier call. In chapter 2, 14 closes all eight levels and 22 opens them all.
    void openLevelsUpTo(int lastOpen) {
        for (orv::Ref* entry : *map()->getLevelArray()) {
            auto* level = static_cast<Dictionary*>(entry);
            level->setString(level->intForKey("LevelSortID") <= lastOpen ? "1" : "0",
                             "LevelUnLock");
        }
    }
};

}  // namespace

TEST_F(WorldMapDataTest, LoginKeepsTheReplysDictionariesForTheCurrentChapter) {
    login();
    EXPECT_EQ(map()->getChapterNum(), 2);
    EXPECT_EQ(map()->getLevelCount(), 8);
    EXPECT_EQ(map()->getFirstLevelNumber(), 15);
    EXPECT_EQ(map()->getLastLevelNumber(), 22);
    ASSERT_NE(map()->getLevelInfo(17), nullptr);
    // Compares pointers, not contents: level 17 is the element at index 17 - 15 = 2. The lookups
    // for 14 and 23 below probe one step past either end.
    EXPECT_EQ(map()->getLevelInfo(17), map()->getLevelArray()->objectAtIndex(2));
    EXPECT_EQ(map()->getLevelInfo(17)->intForKey("LevelSortID"), 17);
    EXPECT_EQ(map()->getLevelInfo(14), nullptr);
    EXPECT_EQ(map()->getLevelInfo(23), nullptr);

    map()->unlockNewMapLevel(20);
    // Chapter 2 sits at index 1 and level 20 at index 5 of its levels. The unlock made through the
    // manager is read here by way of the chapter list.
    Dictionary* chapter = static_cast<Dictionary*>(map()->getChapterArray()->objectAtIndex(1));
    auto* level20 = static_cast<Dictionary*>(chapter->arrayForKey("LevelArray")->objectAtIndex(5));
    EXPECT_EQ(level20->stringForKey("LevelUnLock"), "1") << "one dictionary, seen from both lists";

    // The refused chapter number does not leave chapter 2 in place: the level list becomes empty,
    // and a level found before is now null.
    expectAssertion("超过了地图章节的最大下标");
    map()->setChapterNum(9);
    EXPECT_EQ(map()->getLevelArray()->count(), 0u);
    EXPECT_EQ(map()->getLevelInfo(17), nullptr);
}

TEST_F(WorldMapDataTest, ChaptersOutsideTheListAreClosedAndStarless) {
    login();
    struct Case {
        // A closed chapter still reports its total, 120 for chapter 3. Numbers 0 and 4 lie outside
        // the list and give closed and zero without an assertion.
        int chapter;
        bool open;
        int total, received;
    } cases[] = {
        {1, true, 36, 5}, {2, true, 72, 0}, {3, false, 120, 0}, {4, false, 0, 0}, {0, false, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(map()->chapterIsUnlock(c.chapter), c.open) << "chapter " << c.chapter;
        EXPECT_EQ(map()->getChapterIsUnlock(c.chapter), c.open) << "chapter " << c.chapter;
        EXPECT_EQ(map()->getChapterTotalStarCount(c.chapter), c.total) << "chapter " << c.chapter;
        EXPECT_EQ(map()->getChapterRecieveStarCount(c.chapter), c.received)
            << "chapter " << c.chapter;
    }
    map()->setChapterIsUnlock(3, true);
    EXPECT_TRUE(map()->chapterIsUnlock(3));
}

TEST_F(WorldMapDataTest, ChapterStarsCountOnlyCollectedTreasures) {
    login();
    map()->setChapterNum(1);
    // Level 2: treasure 1 collected with 1-0-1, treasure 2 uncollected with
    // 1-1-1, treasure 3 collected with 1-1-1.
    EXPECT_EQ(map()->getChapterRecieveStarCount(1), 5);
    // The 5 stars are 2 from treasure 1 and 3 from treasure 3. Collecting treasure 2 brings in the
    // 3 stars it already had, making 8, and giving up treasure 3 takes 3 away again.
    map()->setMapTreasureState(2, 2, true);
    EXPECT_EQ(map()->getChapterRecieveStarCount(1), 8);
    map()->setMapTreasureState(2, 3, false);
    EXPECT_EQ(map()->getChapterRecieveStarCount(1), 5);
    EXPECT_EQ(treasure(2, 3)->stringForKey("HaveCollect"), "0");
}

TEST_F(WorldMapDataTest, LevelIsCompleteWhenEveryTreasureIsCollected) {
    login();
    map()->setChapterNum(1);
    struct Case {
        int level;
        bool complete;
    } cases[] = {{1, false}, {2, false}, {3, true}, {99, false}};
    // Level 99 does not exist and must not count as complete merely because it has no uncollected
    // treasure.
    for (const Case& c : cases) {
        EXPECT_EQ(map()->levelHasBeenComplete(c.level), c.complete) << "level " << c.level;
    }
    // Treasure 2 was the only one of level 2 not yet collected, so this single change completes
    // the level.
    map()->setMapTreasureState(2, 2, true);
    EXPECT_TRUE(map()->levelHasBeenComplete(2));
    EXPECT_EQ(map()->getTaskTeasureName(2, 2), "白玉酒杯");
    EXPECT_EQ(map()->getTaskTeasureName(2, 9), "");
    EXPECT_EQ(treasure(2, 9), nullptr);
}

TEST_F(WorldMapDataTest, StarsOnceWonStayWonAndConditionsDecideTheRest) {
    login();
    map()->setChapterNum(1);
    // Level 2, treasure 1: stars 1-0-1, conditions 3000-30-10.
    struct Case {
        // Star indexes run from 0 to 2. Star 1 is unwon and needs 30, so 30 passes and 29 fails.
        // Stars 0 and 2 are already won and pass even with a value of 0.
        int star, value;
        bool accepted;
    } cases[] = {{1, 30, true}, {1, 29, false}, {1, 31, true}, {0, 0, true}, {2, 0, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(map()->checkCompleteCondition(2, 1, c.star, c.value), c.accepted)
            << "star " << c.star << " with " << c.value;
    }
    EXPECT_FALSE(map()->checkLevelIs3Stars(2, 1));
    // False because treasure 1 of level 2 already has stars, although not all three.
    EXPECT_FALSE(map()->checkLevelIsFirst2Play(2, 1));
    // Fills only the middle place, turning 1-0-1 into 1-1-1; the other places keep what they held.
    map()->completeConition(2, 1, 1);
    EXPECT_EQ(treasure(2, 1)->stringForKey("TreasureStars"), "1-1-1");
    EXPECT_TRUE(map()->checkLevelIs3Stars(2, 1));
    EXPECT_TRUE(map()->checkLevelIsFirst2Play(1, 1)) << "level 1 has no star yet";

    // Index 3 is one past the last star. The huge value shows that the refusal comes from the
    // index and not from a missed condition.
    expectAssertion("错误的星级下标");
    EXPECT_FALSE(map()->checkCompleteCondition(2, 1, 3, 100000));
}

TEST_F(WorldMapDataTest, GameEndStarsAreMarkedInTheGameAndOnTheMap) {
    login();
    UserManager* manager = UserManager::sharedUserManager();
    // Starts a game on chapter 2, level 16, treasure 1, whose star marks are read below next to
    // the map's own text.
    manager->gameSceneNewGame(2, 16, 1);
    // Treasure 1 of level 16: no stars, conditions 3000-30-10.
    EXPECT_EQ(map()->applyGameEndStars(16, 1, 3500, 20, 12), 2);
    // 3500 meets 3000, 20 misses 30 and 12 meets 10, which gives two stars and the text 1-0-1.
    EXPECT_FALSE(map()->getHasGet3Stars());
    EXPECT_EQ(manager->gameModelGetStar1Status(), 1);
    EXPECT_EQ(manager->gameModelGetStar2Status(), 0);
    EXPECT_EQ(manager->gameModelGetStar3Status(), 1);
    EXPECT_EQ(treasure(16, 1)->stringForKey("TreasureStars"), "1-0-1");

    // A worse replay keeps both stars and wins the time star.
    manager->gameSceneRestartGame();
    // Only 45 against 30 meets its condition now. The other two stars count because they were won
    // earlier, so the result is 3.
    EXPECT_EQ(map()->applyGameEndStars(16, 1, 100, 45, 0), 3);
    // The flag tells the state before this game, when one star was still missing. It turns true
    // only with the next call, which starts from 1-1-1.
    EXPECT_FALSE(map()->getHasGet3Stars());
    EXPECT_EQ(treasure(16, 1)->stringForKey("TreasureStars"), "1-1-1");
    EXPECT_EQ(map()->applyGameEndStars(16, 1, 0, 0, 0), 3);
    EXPECT_TRUE(map()->getHasGet3Stars()) << "all three before this game";
}

TEST_F(WorldMapDataTest, ShortStarTextsCountAsUnwonAndAreFilledUpWhenWon) {
    login();
    Dictionary* t = treasure(16, 2);
    // Both texts are cut short: the stars lack their third place, and the conditions have only the
    // first.
    t->setString("1-1", "TreasureStars");
    t->setString("3000", "TreasureCondition");
    EXPECT_FALSE(map()->checkLevelIs3Stars(16, 2));
    // Star 2 is unwon and has no condition, so no value can win it. Star 1, below, also has no
    // condition but is already won, which is enough.
    EXPECT_FALSE(map()->checkCompleteCondition(16, 2, 2, 999999)) << "no condition to meet";
    EXPECT_TRUE(map()->checkCompleteCondition(16, 2, 1, 0));
    // Winning star 2 adds the missing third place, so the stored text is a full triple again.
    map()->completeConition(16, 2, 2);
    EXPECT_EQ(t->stringForKey("TreasureStars"), "1-1-1");
}

TEST_F(WorldMapDataTest, PointTextsReadBetweenTheBraces) {
    // Numbers count only between an opening brace and a later closing one, so bare or reversed
    // braces give the origin. Spaces are skipped, a missing second number reads 0, and of two
    // pairs the first is used.
    struct Case {
        const char* text;
        Point point;
    } cases[] = {
        {"{120,3400}", {120, 3400}},
        {"{ 120 , 3400 }", {120, 3400}},
        {"120,3400", {0, 0}},
        {"{-5,7}", {-5, 7}},
        {"{120}", {120, 0}},
        {"}1,2{", {0, 0}},
        {"", {0, 0}},
        {"p{3,4}q{5,6}", {3, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(map_text::pointFromText(c.text), c.point) << "'" << c.text << "'";
    }
    EXPECT_EQ(map_text::splitTriple("3000-30-10"), (std::vector<std::string>{"3000", "30", "10"}));
    // The empty middle part is kept, so the third value does not slide into the second place.
    EXPECT_EQ(map_text::splitTriple("1--1"), (std::vector<std::string>{"1", "", "1"}));
}

TEST_F(WorldMapDataTest, LayoutRulesPlaceTheViewFogFootprintsAndGenie) {
    login();
    // Indexes count from level 15, so level 20 is index 5. With all open, the view goes to the
    // current level, 17 - 15 = 2, and 40 or 3 are held to the ends, 7 and 0. With level 20 locked
    // and nothing new, view and fog stay at index 4, the last open level. Once 20 is the new
    // level, the fog moves to 5 and its three steps are walked, while the view remains at 4.
    struct Case {
        const char* name;
        int lastOpen;  // levels 15 .. lastOpen open
        int newUnlock, curTask;
        int firstLocked, footprintLevels, scroll, fog, walking;
        std::size_t walkingSteps;
    } cases[] = {
        {"all open, current level inside", 22, -1, 17, -1, 8, 2, 7, -1, 0},
        {"all open, current level beyond the chapter", 22, -1, 40, -1, 8, 7, 7, -1, 0},
        {"all open, current level before the chapter", 22, -1, 3, -1, 8, 0, 7, -1, 0},
        {"locked from 20, nothing new", 19, 0, 19, 5, 5, 4, 4, -1, 0},
        {"locked from 20, level 20 just unlocked", 19, 20, 19, 5, 6, 4, 5, 5, 3},
        {"first level locked", 14, -1, 15, 0, 0, 0, 0, -1, 0},
        {"unlock level outside the chapter", 19, 40, 19, 5, 6, 6, 7, -1, 0},
    };
    for (const Case& c : cases) {
        // Has to come before the plan, which finds the first locked level from these flags.
        openLevelsUpTo(c.lastOpen);
        MapLayout layout = map()->planMapLayout(c.newUnlock, c.curTask);
        EXPECT_EQ(layout.firstLevelNumber, 15) << c.name;
        EXPECT_EQ(layout.lastLevelNumber, 22) << c.name;
        EXPECT_EQ(layout.firstLockedIndex, c.firstLocked) << c.name;
        EXPECT_EQ(layout.footprintLevelCount, c.footprintLevels) << c.name;
        EXPECT_EQ(layout.scrollIndex, c.scroll) << c.name;
        EXPECT_EQ(layout.fogIndex, c.fog) << c.name;
        EXPECT_EQ(layout.walkingLevelIndex, c.walking) << c.name;
        EXPECT_EQ(layout.walkingSteps().size(), c.walkingSteps) << c.name;
        // Each level of this chapter has three steps, so five levels with footprints give 15.
        EXPECT_EQ(layout.footprints.size(), 3u * c.footprintLevels) << c.name;

        // The expected target is read from the position text of the level at the scroll index, so
        // it follows the fixture if the positions there change.
        Point scrollLevel = map_text::pointFromText(
            static_cast<Dictionary*>(map()->getLevelArray()->objectAtIndex(c.scroll))
                ->stringForKey("LevelPosition"));
        EXPECT_EQ(layout.autoScrollTarget, scrollLevel) << c.name;
        // Planning also stores the target in the manager, so it is checked there as well as in the
        // returned layout.
        EXPECT_EQ(map()->getAutoScrollTarget(), scrollLevel) << c.name;
        EXPECT_EQ(layout.geniePosition, scrollLevel + Point(-20, 20)) << c.name;
    }

    // The walk to level 20 follows its steps in order, from (200, 1900).
    openLevelsUpTo(19);
    std::vector<MapFootprint> walk = map()->planMapLayout(20, 19).walkingSteps();
    // Fatal, because the lines below index the steps up to 2.
    ASSERT_EQ(walk.size(), 3u);
    EXPECT_EQ(walk[0].position, Point(200, 1900));
    EXPECT_EQ(walk[2].position, Point(210, 1700));
    EXPECT_FLOAT_EQ(walk[2].angle, 20.0f);
}

TEST_F(WorldMapDataTest, GenieStartsOnTheFirstStepOfTheWalkToLevelOne) {
    login();
    map()->setChapterNum(1);
    MapLayout layout = map()->planMapLayout(1, 1);
    // Level 1 is both the new and the current level here, so the view starts at index 0 and the
    // genie stands at the first step instead of at the view's target.
    ASSERT_EQ(layout.walkingSteps().size(), 2u);
    EXPECT_EQ(layout.scrollIndex, 0);
    EXPECT_EQ(layout.geniePosition, layout.walkingSteps()[0].position + Point(-20, 20));

    // Without steps the genie waits where the view starts.
    static_cast<Dictionary*>(map()->getLevelArray()->objectAtIndex(0))
        ->setObject(Array::create(), "LevelStepArray");
    // The layout has to be planned again, as the one returned before still describes the walk with
    // two steps.
    layout = map()->planMapLayout(1, 1);
    EXPECT_TRUE(layout.walkingSteps().empty());
    EXPECT_EQ(layout.geniePosition, layout.autoScrollTarget + Point(-20, 20));
}

TEST_F(WorldMapDataTest, ChapterOneTellsEveryStoryAsAVideo) {
    login();
    map()->setChapterNum(1);
    map()->loadRPGDialogData();
    for (int level = 1; level <= 14; ++level) {
        // Every level of chapter 1 has a start event, also levels 1, 2 and 4, for which
        // StoryFileTest expects no GameStart entries. The trigger step -1 means that no walk event
        // exists.
        EXPECT_TRUE(map()->isLevelStartEvent(1, level)) << level;
        EXPECT_FALSE(map()->isLevelFinishEvent(1, level)) << level;
        EXPECT_FALSE(map()->isLevelWalkEvent(1, level)) << level;
        EXPECT_EQ(map()->getTriggerWalkEventStep(1, level), -1) << level;
    }
}

TEST_F(WorldMapDataTest, StoryEventsOfTheCurrentChapterComeFromTheShippedFile) {
    login();
    map()->loadRPGDialogData();
    ASSERT_NE(map()->getRPGDialogData(), nullptr);
    ASSERT_NE(map()->getMapDescriptionData(2), nullptr);
    EXPECT_GT(map()->getMapDescriptionData(2)->count(), 0u);
    // Levels go by their overall number, so chapter 2 begins at 15. Only level 17 has a walk
    // event, triggered at step 3; the others, and the unknown level 99, give -1.
    struct Case {
        int level;
        bool start, finish, walk;
        int trigger;
    } cases[] = {
        {15, true, false, false, -1}, {16, false, false, false, -1}, {17, false, false, true, 3},
        {18, false, true, false, -1}, {99, false, false, false, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(map()->isLevelStartEvent(2, c.level), c.start) << c.level;
        EXPECT_EQ(map()->isLevelFinishEvent(2, c.level), c.finish) << c.level;
        EXPECT_EQ(map()->isLevelWalkEvent(2, c.level), c.walk) << c.level;
        EXPECT_EQ(map()->getTriggerWalkEventStep(2, c.level), c.trigger) << c.level;
    }
    EXPECT_NE(map()->getLevelDescriptionData(2, 18), nullptr);

    // Gives the step count a value other than zero, so that the reset below can be seen.
    map()->setWalkedStepCount(2);
    map()->cleanMapData();
    EXPECT_EQ(map()->getWalkedStepCount(), 0);
    EXPECT_EQ(map()->getRPGDialogData(), nullptr);
    // After the dialogue data is dropped, a story query answers false, even for level 17, which
    // had a walk event a moment ago.
    EXPECT_FALSE(map()->isLevelWalkEvent(2, 17));
    // The chapters outlast cleanMapData, so chapter 2 is still open; only forceCleanAllData drops
    // them too.
    EXPECT_TRUE(map()->chapterIsUnlock(2));
    map()->forceCleanAllData();
    EXPECT_FALSE(map()->chapterIsUnlock(2));
}
