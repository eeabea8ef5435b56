// The map's stories as the player meets them: each kind of dialogue entry
// on the screen, taps moving the story on, embedded videos, the closing
// text, the touches it holds back, and the end told to the map once.

#include <set>

#include "MapStoryTestSupport.h"
#include "WorldMap/MapDialogueEntry.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Sprite.h"
#include "orv/scene/SpriteFrame.h"
#include "orv/services/PropertyList.h"
#include "orv/services/TextureCache.h"

namespace {

constexpr int kChapter = 2;
constexpr int kFirstLevel = 15;

class StoryLayerTest : public MapStoryTest {
protected:
    // Chapter 2 open, with one story: the chapter opening `entries`.
    MapIllustrationLayer* openOpening(const std::vector<std::string>& entries) {
        writeStories({{}, {entries, {}}});
        loadChapters({{true, 42, {{}}}, {true, 42, {{}, {}}}}, kChapter);
        enterMap(kChapter);
        return openStory(kChapter, 0, kMapIllustrationChapterOpening);
    }

    static std::string activeText(MapIllustrationLayer* layer) {
        return layer->getActiveTextLabel() ? layer->getActiveTextLabel()->getString() : "";
    }

    // The names of what the layer shows, in a fixed order.
    static std::string shown(MapIllustrationLayer* layer) {
        std::string names;
        auto add = [&names](bool visible, const char* name) {
            if (visible)
                names += (names.empty() ? "" : " ") + std::string(name);
        };
        add(layer->getBlackBackground()->isVisible(), "black");
        add(layer->getPictureSprite()->isVisible(), "picture");
        add(layer->getCaptionLabel()->isVisible(), "caption");
        add(layer->getLeftLabel()->isVisible(), "left");
        add(layer->getRightLabel()->isVisible(), "right");
        add(layer->getClosingLabel()->isVisible(), "closing");
        add(layer->getGenieSprite()->isVisible(), "genie");
        add(layer->getLeftPortrait()->isVisible(), "leftPortrait");
        add(layer->getRightPortrait()->isVisible(), "rightPortrait");
        return names;
    }

    static bool showsFrame(orv::Sprite* sprite, const std::string& frame) {
        orv::SpriteFrame* wanted = orv::SpriteFrameCache::getInstance()->spriteFrameByName(frame);
        return wanted && sprite->isFrameDisplayed(wanted);
    }

    // Writes an atlas holding the portraits, so a portrait's frame can be
    // told from another's.
    void loadPortraitAtlas() {
        writeAtlas("GameMapDialogFrames.plist",
                   {"mapDialogBg.png", "characterHeader_1.png", "characterHeader_2.png",
                    "characterHeader_3.png", "Tutorial_Immortal_CornerIdle_1.png"});
        orv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GameMapDialogFrames.plist");
    }
};

// Kind 4 with its lines in brackets: the picture with the genie saying the
// first line, a tap for the right-hand speaker's line over the same
// picture, a tap for the next entry.
TEST_F(StoryLayerTest, BracketedLinesAreSpokenOnePerTapOverThePicture) {
    loadPortraitAtlas();
    MapIllustrationLayer* layer = openOpening(
        {"4_3_[_6-0-0-Follow my light._6-1-2-Who goes there?_]", "6_1_1_The gate opens."});
    EXPECT_EQ(listener.began, 1);
    EXPECT_EQ(layer->getPictureNumber(), 3);
    EXPECT_EQ(shown(layer), "picture left genie");
    EXPECT_EQ(activeText(layer), "Follow my light.");
    EXPECT_EQ(layer->getQueuedLineCount(), 1u);

    tap();
    EXPECT_EQ(shown(layer), "picture right rightPortrait");
    EXPECT_TRUE(showsFrame(layer->getRightPortrait(), "characterHeader_2.png"));
    EXPECT_EQ(activeText(layer), "Who goes there?");
    EXPECT_EQ(layer->getPictureNumber(), 3);

    tap();
    EXPECT_EQ(shown(layer), "right rightPortrait") << "a line without the picture";
    EXPECT_TRUE(showsFrame(layer->getRightPortrait(), "characterHeader_1.png"));
    EXPECT_EQ(activeText(layer), "The gate opens.");
    EXPECT_EQ(listener.finished, 0);

    tap();
    EXPECT_EQ(listener.finished, 1);
    EXPECT_EQ(layer->getParent(), nullptr) << "the map removes the layer";
    opened.reset();
    director()->mainLoop(0);
    EXPECT_EQ(orv::TextureCache::getInstance()->textureForKey("illustrationImage_3.jpg"), nullptr)
        << "the story's pictures go with it";
}

// What each kind of entry puts on the screen, as the first entry of a story.
TEST_F(StoryLayerTest, EveryKindOfEntryShowsItsPictureAndText) {
    loadPortraitAtlas();
    struct Case {
        const char* entry;
        const char* shown;
        const char* text;
        int picture;
    };
    const Case cases[] = {
        {"4_21_Clouds over the palace.", "picture caption", "Clouds over the palace.", 21},
        {"4_22_A caption - with a dash_and more", "picture caption",
         "A caption - with a dash_and more", 22},
        {"3_3_0_4-25-The path gives way", "picture caption", "The path gives way", 25},
        {"6_0_0_Step on my light.", "left genie", "Step on my light.", -1},
        {"6_0_3_A stranger speaks.", "left leftPortrait", "A stranger speaks.", -1},
        {"6_1_4_From the right.", "right rightPortrait", "From the right.", -1},
        {"8_The end of book two", "black closing", "The end of book two", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        MapIllustrationLayer* layer = openOpening({c.entry});
        EXPECT_EQ(shown(layer), c.shown);
        EXPECT_EQ(activeText(layer), c.text);
        EXPECT_EQ(layer->getPictureNumber(), c.picture);
        EXPECT_EQ(layer->getLastDescripType(), MapDialogueEntry::parse(c.entry).rawKind);
        if (std::string(c.shown).find("leftPortrait") != std::string::npos) {
            EXPECT_TRUE(showsFrame(layer->getLeftPortrait(), "characterHeader_3.png"));
            EXPECT_TRUE(layer->getLeftPortrait()->isFlipX()) << "the left speaker faces right";
        }
    }
}

// A caption first, then the bracketed lines one per tap over its picture.
TEST_F(StoryLayerTest, ACaptionBeforeTheBracketIsShownFirst) {
    MapIllustrationLayer* layer = openOpening({"4_26_In the garden._[_6-1-2-Who is there?_]"});
    EXPECT_EQ(shown(layer), "picture caption");
    EXPECT_EQ(activeText(layer), "In the garden.");
    tap();
    EXPECT_EQ(shown(layer), "picture right rightPortrait");
    EXPECT_EQ(activeText(layer), "Who is there?");
    tap();
    EXPECT_EQ(listener.finished, 1);
}

// The genie's corner animation runs only while the genie speaks.
TEST_F(StoryLayerTest, TheGenieMovesOnlyWhileItSpeaks) {
    MapIllustrationLayer* layer = openOpening({"6_0_0_Me first.", "6_1_1_Then me."});
    orv::Sprite* genie = layer->getGenieSprite();
    orv::SpriteFrame* first = genie->displayFrame();
    play(0.3f);
    EXPECT_NE(genie->displayFrame(), first) << "the idle loop runs";
    tap();
    orv::SpriteFrame* stopped = genie->displayFrame();
    play(0.3f);
    EXPECT_EQ(genie->displayFrame(), stopped) << "paused while hidden";
}

// A video entry plays its video with touches off and goes on to the next
// entry by itself; one as the last entry ends the story.
TEST_F(StoryLayerTest, AVideoEntryPlaysAndTheStoryGoesOnWithoutATap) {
    MapIllustrationLayer* layer = openOpening({"6_0_0_Watch this.", "7_13", "6_1_1_After."});
    tap();
    ASSERT_EQ(platform()->getVideoRequests().size(), 1u);
    const auto& request = platform()->getVideoRequests().back();
    EXPECT_NE(request.path.find("GameVideo/gamevideo13.mp4"), std::string::npos);
    EXPECT_TRUE(request.first);
    EXPECT_TRUE(request.second) << "the path goes through the search paths";
    EXPECT_FALSE(touches()->isDispatchEvents());
    EXPECT_EQ(layer->getLastDescripType(), kRPGDialogVideo);
    ASSERT_NE(layer->getVideoPlayer(), nullptr);

    ASSERT_TRUE(playUntil([layer] { return layer->getVideoPlayer() == nullptr; }));
    EXPECT_TRUE(touches()->isDispatchEvents());
    EXPECT_EQ(activeText(layer), "After.");
    EXPECT_EQ(listener.finished, 0);
    tap();
    EXPECT_EQ(listener.finished, 1);

    // The same story without its last line: the video ends it.
    layer = openOpening({"6_0_0_Watch this.", "7_14"});
    tap();
    ASSERT_TRUE(playUntil([this] { return listener.finished == 2; }));
    EXPECT_TRUE(touches()->isDispatchEvents());
}

// The closing text on black: the tap ends the story with kind 8 as the last
// kind, which sends the map to the chapter overview; later taps are not
// heard again.
TEST_F(StoryLayerTest, TheClosingTextEndsTheChaptersStoryOnce) {
    MapIllustrationLayer* layer = openOpening({"6_0_0_We made it.", "8_The end"});
    listener.removeOnFinish = false;
    tap();
    EXPECT_EQ(shown(layer), "black closing");
    tap();
    EXPECT_EQ(listener.finished, 1);
    EXPECT_EQ(listener.lastKindAtFinish, kRPGDialogClosingText);
    EXPECT_FALSE(layer->isShowing());
    tap();
    tap();
    EXPECT_EQ(listener.finished, 1) << "the end is told once";
    layer->showIllustrationImage();
    EXPECT_EQ(listener.began, 1) << "a story told is not started again";
}

// A story that starts while the walk has switched touches off takes taps,
// holds every touch back from the map under it, and leaves touches off
// again at its end for the walk to go on.
TEST_F(StoryLayerTest, TheStoryTakesEveryTouchAndGivesTheWalkItsTouchStateBack) {
    writeStories({{}, {{}, {{}, {{}, {}, {"3_1_0_4-25-The clouds part", "6_0_0_Careful!"}}}}});
    loadChapters({{true, 42, {{}}}, {true, 42, {{}, {}}}}, kChapter);
    enterMap(kChapter);
    touches()->setDispatchEvents(false);
    MapIllustrationLayer* layer = openStory(kChapter, kFirstLevel + 1, kMapIllustrationWalkEvent);
    EXPECT_TRUE(touches()->isDispatchEvents());
    EXPECT_EQ(activeText(layer), "The clouds part");
    tap();
    EXPECT_EQ(activeText(layer), "Careful!");
    touches()->injectDrag(orv::Point(100, 100), orv::Point(300, 200));
    EXPECT_EQ(below->began, 0) << "nothing under a story takes a touch";
    tap();
    EXPECT_EQ(listener.finished, 1);
    EXPECT_FALSE(touches()->isDispatchEvents()) << "the walk's touch state is back";
}

// The story of each type comes from its own place in the story file.
TEST_F(StoryLayerTest, EachStoryTypeTellsItsOwnEntries) {
    writeStories(
        {{},
         {{"6_0_0_opening"},
          {{{"6_0_0_start"}, {"6_0_0_finish"}, {"6_0_0_walk"}}, {{"6_0_0_next level"}, {}, {}}}}});
    loadChapters({{true, 42, {{}}}, {true, 42, {{}, {}}}}, kChapter);
    enterMap(kChapter);
    const struct {
        int level;
        int type;
        const char* text;
    } cases[] = {
        {0, kMapIllustrationChapterOpening, "opening"},
        {kFirstLevel, kMapIllustrationLevelStart, "start"},
        {kFirstLevel, kMapIllustrationLevelFinish, "finish"},
        {kFirstLevel, kMapIllustrationWalkEvent, "walk"},
        {kFirstLevel + 1, kMapIllustrationLevelStart, "next level"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MapIllustrationLayer* layer = openStory(kChapter, c.level, c.type);
        EXPECT_EQ(layer->getCurType(), c.type);
        EXPECT_EQ(activeText(layer), c.text);
    }
}

// Entries that show nothing to read, or that are no story kind, cannot hold
// the player: a picture without a caption waits for a tap, an unknown kind
// is passed over, and a story with no entries ends at once.
TEST_F(StoryLayerTest, EntriesWithoutTextDoNotHoldThePlayer) {
    MapIllustrationLayer* layer = openOpening({"4_24", "9_not a kind", "3_0_0_5-1-odd group"});
    EXPECT_EQ(shown(layer), "picture");
    EXPECT_EQ(layer->getActiveTextLabel(), nullptr);
    tap();
    EXPECT_EQ(layer->getNextEntryIndex(), 3) << "the unknown kind was passed over";
    tap();
    EXPECT_EQ(listener.finished, 1);

    openOpening({});
    EXPECT_EQ(listener.finished, 2) << "an empty story ends as it starts";
    EXPECT_TRUE(touches()->isDispatchEvents());
}

// Every story the game ships can be tapped through to its end, videos
// included, and ends once.
TEST_F(StoryLayerTest, EveryShippedStoryPlaysToItsEnd) {
    orv::Array* shipped = orv::PropertyList::arrayWithContentsOfFile(
        std::string(ORV_RESOURCES_DIR) + "/GameData/illustrationConfig.plist");
    ASSERT_NE(shipped, nullptr);
    const int chapterCount = static_cast<int>(shipped->count());
    std::vector<Chapter> data(static_cast<std::size_t>(chapterCount), Chapter{true, 42, {}});
    for (Chapter& chapter : data)
        chapter.levels.resize(kLevelsPerChapter);
    int stories = 0;
    // Chapter 1 tells its stories as videos of the map's own.
    for (int chapter = 2; chapter <= chapterCount; ++chapter) {
        loadChapters(data, chapter);
        enterMap(chapter);
        const int first = (chapter - 1) * kLevelsPerChapter + 1;
        for (int level = first - 1; level < first + kLevelsPerChapter; ++level) {
            for (int type = kMapIllustrationChapterOpening; type <= kMapIllustrationWalkEvent;
                 ++type) {
                if ((level < first) != (type == kMapIllustrationChapterOpening))
                    continue;
                MapIllustrationLayer* layer = openStory(chapter, level < first ? 0 : level, type);
                if (layer->getEntryCount() == 0)
                    continue;
                SCOPED_TRACE(testing::Message()
                             << "chapter " << chapter << " level " << level << " type " << type);
                const int before = listener.finished;
                ++stories;
                for (int step = 0; step < 40 && listener.finished == before; ++step) {
                    if (layer->getVideoPlayer())
                        ASSERT_TRUE(playUntil([layer] { return !layer->getVideoPlayer(); }));
                    else
                        tap();
                }
                EXPECT_EQ(listener.finished, before + 1);
            }
        }
    }
    EXPECT_GE(stories, 18) << "the shipped stories were found";
}

}  // namespace
