// The placeholder art the build drew: every name of the frame list is in its
// atlas at its size, the pictures and strips exist, and the list's reader
// refuses what it cannot read; button captions say what the button does.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ArtList.h"
#include "Caption.h"
#include "DesktopTestSupport.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Dictionary.h"
#include "orv/scene/ParticleSystem.h"
#include "orv/scene/SpriteFrame.h"
#include "orv/scene/Texture2D.h"
#include "orv/services/PropertyList.h"
#include "orv/services/SpriteFrameCache.h"

using namespace orv;

namespace {

// Streams the whole list into one string, line breaks included, because the reader reports errors
// by line number. A file that cannot be opened gives an empty string here, with no error of its
// own.
std::string shippedList() {
    std::ifstream in(ORV_TEST_ART_LIST);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Takes its set-up from DesktopTest: the engine services start with the art folder as a search
// path, so the tests can name atlases and effects by bare file name.
class ArtTest : public DesktopTest {};

TEST_F(ArtTest, EveryListedFrameIsInItsAtlasAtItsSize) {
    artgen::ArtList list;
    std::string error;
    ASSERT_TRUE(list.parse(shippedList(), &error)) << error;
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // All atlases are loaded before any entry is checked, since frames are then looked up by name
    // alone in the one shared cache.
    for (const std::string& atlas : list.atlases()) {
        frames->addSpriteFramesWithFile(atlas);
        EXPECT_TRUE(frames->isLoaded(atlas)) << atlas;
    }
    for (const artgen::ArtEntry& entry : list.entries()) {
        const std::string path = std::string(ORV_TEST_ART_DIR) + "/" + entry.name;
        // Entries that are not frames are loose files in the art folder, so they are looked for on
        // disk and never in the cache.
        if (entry.type != artgen::ArtEntry::Type::Frame) {
            EXPECT_TRUE(FileUtils::getInstance()->isFileExist(path)) << path;
            if (entry.type == artgen::ArtEntry::Type::CharMap) {
                const PixelImage strip = PixelImage::load(path);
                // A strip holds one cell per character side by side: a cell width of 10 with 12
                // characters must give a picture 120 pixels wide and one cell high.
                EXPECT_EQ(strip.width, entry.width * static_cast<int>(entry.characters.size()));
                EXPECT_EQ(strip.height, entry.height);
            }
            continue;
        }
        SpriteFrame* frame = frames->spriteFrameByName(entry.name);
        ASSERT_NE(frame, nullptr);
        // A frame that is not null proves little, because a missing name can come back as a
        // placeholder; this is the check that catches it.
        EXPECT_FALSE(frame->isPlaceholder()) << entry.name << " is missing from " << entry.atlas;
        EXPECT_EQ(frame->getOriginalSize(),
                  Size(static_cast<float>(entry.width), static_cast<float>(entry.height)))
            << entry.name;
        // The frame can be known to the cache while the picture behind it did not load, so the
        // page is checked separately.
        EXPECT_FALSE(frame->getTexture()->isPlaceholder()) << entry.atlas << "'s page";
    }
}

TEST_F(ArtTest, TheCardTableFramesTheGameNamesAreAllThere) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("GameCard.plist");
    frames->addSpriteFramesWithFile("GameLayer.plist");
    std::vector<std::string> names = {
        "card_back.png",      "card_back_Addition.png", "card_key.png",  "card_tip.png",
        "winningcard_bg.png", "winningcard_lock.png",   "game_start.png"};
    // Each of the 54 numbers needs two pictures, the plain face and its blurred twin, which makes
    // 108 names.
    for (int n = 1; n <= 54; ++n) {
        names.push_back("card_" + std::to_string(n) + ".png");
        names.push_back("card_blur_" + std::to_string(n) + ".png");
    }
    // These names begin with a capital C, unlike the card_ names above.
    for (int n = 1; n <= 17; ++n)
        names.push_back("Card_Joker_" + std::to_string(n) + ".png");
    for (int n = 1; n <= 10; ++n)
        names.push_back("effect_card_explode2_" + std::to_string(n) + ".png");
    // The clock's fires: twelve animations of nine steps.
    for (int fire = 1; fire <= 12; ++fire) {
        for (int step = 1; step <= 9; ++step)
            names.push_back("clock_" + std::to_string(fire) + "_" + std::to_string(step) + ".png");
    }
    // 250 names in all: 7 single ones, 108 faces, 17 jokers, 10 explosion steps and 108 clock
    // fires.
    for (const std::string& name : names)
        EXPECT_FALSE(frames->spriteFrameByName(name)->isPlaceholder()) << name;
    // The card size is written out here rather than taken from the list, so changing it in the
    // list and the art together still fails this test.
    EXPECT_EQ(frames->spriteFrameByName("card_1.png")->getOriginalSize(), Size(55, 83));
}

TEST_F(ArtTest, EveryParticleFileIsReadWithItsPictureAndStaysSmall) {
    artgen::ArtList list;
    std::string error;
    ASSERT_TRUE(list.parse(shippedList(), &error)) << error;
    int files = 0;
    for (const artgen::ArtEntry& entry : list.entries()) {
        if (entry.type != artgen::ArtEntry::Type::Particle)
            continue;
        // Counted so that a list without particle entries cannot pass by skipping the whole loop.
        ++files;
        SCOPED_TRACE(entry.name);
        ParticleSystem* effect = ParticleSystem::create(entry.name);
        ASSERT_NE(effect, nullptr);
        // An effect that could not be read is still not null; its empty texture name is what tells
        // it from a real one.
        ASSERT_FALSE(effect->getTextureFile().empty()) << "the default effect was shown";
        EXPECT_TRUE(PixelImage::load(effect->getTextureFile()).width > 0);
        EXPECT_GT(effect->getTotalParticles(), 0u);
        // The file is read a second time as plain keys, so the size limit is judged on the values
        // written in it: a start size of 10 with a variance of 4 just passes.
        const Dictionary* keys = PropertyList::dictionaryWithContentsOfFile(
            FileUtils::getInstance()->fullPathForFilename(entry.name));
        ASSERT_NE(keys, nullptr);
        // Larger sparks would hide the cards and text they play over.
        EXPECT_LE(
            keys->floatForKey("startParticleSize") + keys->floatForKey("startParticleSizeVariance"),
            14);
    }
    EXPECT_GE(files, 8);
    // The effects the game leaves to remove themselves must come to an end;
    // the trails run until their owner goes.
    for (const char* burst : {"firestar.plist", "particle_game_victory_start_L.plist",
                              "particle_game_victory_start_R.plist",
                              "particle_reward_diamond.plist", "particle_reward_explore.plist"}) {
        ParticleSystem* effect = ParticleSystem::create(burst);
        EXPECT_FALSE(effect->getTextureFile().empty()) << burst << " is missing";
        EXPECT_TRUE(effect->getDuration() > 0 && effect->getDuration() <= 1) << burst;
    }
    for (const char* trail :
         {"LineParticle.plist", "particle_timeline_node.plist", "followHeartParticle.plist"})
        EXPECT_EQ(ParticleSystem::create(trail)->getDuration(), ParticleSystem::kDurationInfinity)
            << trail;
    // Drains the pool here already; the shutdown in TearDown would drain it too, before the live
    // objects are counted.
    AutoreleasePool::getInstance()->clear();
}

TEST_F(ArtTest, TheListReaderNamesTheLineItCannotRead) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"card.png 55 83 card\n", "line 1: a frame before the first atlas line"},
        {"atlas A.plist\n\ncard_%d.png 55 83 card\n", "line 3: a name with %d needs a range"},
        {"atlas A.plist\ncard_%d.png 55 83 card 5..1\n", "line 2: expected a range"},
        {"atlas A.plist\nf_%d.png 5 5 effect 1..2 1..3\n", "line 2: a name with %d needs"},
        {"atlas A.plist\nf_%d_%d.png 5 5 effect 1..2 3\n", "line 2: expected a range"},
        {"atlas A.plist\nx.png 0 83 card\n", "line 2: width and height must be"},
        {"atlas A\n", "line 1: expected: atlas NAME.plist"},
        {"charmap Digits.png 10 12\n", "line 1: expected: charmap"},
        {"atlas A.plist\nb.png 90 20 banner caption\n", "line 2: expected: caption TEXT"},
        {"atlas A.plist\nb.png 90 20 caption \"x\" banner\n", "line 2: expected: caption TEXT"},
        {"particle spark.png sparks\n", "line 1: expected: particle NAME.plist LOOK"},
        {"particle spark.plist\n", "line 1: expected: particle NAME.plist LOOK"},
    };
    for (const Case& c : cases) {
        // A new list and error for each case, so no message can carry over from the one before.
        artgen::ArtList list;
        std::string error;
        EXPECT_FALSE(list.parse(c.text, &error)) << c.text;
        // Searching backwards from position 0 can only match at the very start, so this holds when
        // the error begins with the expected text, whatever follows it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    artgen::ArtList list;
    std::string error;
    ASSERT_TRUE(
        list.parse("atlas A.plist\n# a comment\nc_%d.png 5 5 icon 2..4  # trailing\n", &error));
    // 2..4 includes both ends and gives c_2, c_3 and c_4; the comment line and the trailing
    // comment add nothing.
    ASSERT_EQ(list.entries().size(), 3u);
    EXPECT_EQ(list.entries()[2].name, "c_4.png");
    EXPECT_EQ(list.entries()[2].number, 4);
    EXPECT_TRUE(list.entries()[2].caption.empty());
    // Two ranges: every number with every step, in that order.
    ASSERT_TRUE(list.parse("atlas A.plist\nf_%d_%d.png 5 5 effect 1..2 3..5\n", &error));
    // Six and not nine: parsing again replaces the three entries read before.
    ASSERT_EQ(list.entries().size(), 6u);
    // The first range is the outer loop: f_1_3, f_1_4, f_1_5, f_2_3, then f_2_4 at index 4.
    EXPECT_EQ(list.entries()[4].name, "f_2_4.png");
    EXPECT_EQ(list.entries()[4].number, 2);
    EXPECT_EQ(list.entries()[4].step, 4);
    // An image line needs no atlas line before it, and the quotes keep a caption of two words
    // together.
    ASSERT_TRUE(list.parse("image t.png 100 20 banner caption \"sound effects\"\n", &error));
    EXPECT_EQ(list.entries()[0].caption, "sound effects");
    EXPECT_EQ(list.entries()[0].kind, "banner");
}

// A plain test without the fixture, as captions are worked out from the name alone.
TEST(ArtCaptionTest, ButtonCaptionsSayWhatTheButtonDoes) {
    // The cases show what is dropped (screen prefixes, endings such as _nor, _sel, _btn and
    // Btn_up) and what stays: capitals split words, a title keeps its number, and game_winStreak
    // keeps its first word.
    struct Case {
        const char* frame;
        const char* caption;
    } cases[] = {
        {"pauseNode_continue_nor.png", "continue"}, {"pauseNode_worldMap_nor.png", "world map"},
        {"pauseNode_pause_title.png", "pause"},     {"pauseNode_setting_title1.png", "setting 1"},
        {"gameFinish_continue.png", "continue"},    {"login_enterGame.png", "enter game"},
        {"loadingAlter_ok_sel.png", "ok"},          {"map_props_close_btn.png", "close"},
        {"oneclick_btn_nor.png", "oneclick"},       {"game_winStreak.png", "game win streak"},
        {"gamealter_btn.png", "gamealter"},         {"gameStoreBtn_up.png", "game store"},
        {"friendsBtn_up.png", "friends"},           {"mapThumbnail_btn.png", "map thumbnail"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(artgen::captionFor(c.frame), c.caption) << c.frame;
    for (const char* backdrop :
         {"pauseNode_bg.png", "pausenode_buttonbg_high.png", "additionProps_bg_nor.png"})
        EXPECT_TRUE(artgen::isBackdrop(backdrop)) << backdrop;
    // A back button is no backdrop: "back" in a name must not be taken for the "bg" that the three
    // names above share.
    EXPECT_FALSE(artgen::isBackdrop("pauseNode_back_nor.png"));
}

}  // namespace
