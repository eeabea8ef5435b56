/*
 * These tests run the texture, sprite frame and animation caches against files that each test
 * writes to a temporary folder. Small builders make image headers and atlas lists as strings, the
 * file utilities find them through the search path, and the frame cache loads a list and fetches
 * its page through the texture cache. The tests follow what is shared, what is replaced and who
 * still holds a reference after something is unloaded. The caches are singletons, so the fixture
 * destroys them after each test and checks that the count of live objects is back where it began.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ServicesTestFolder.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Log.h"
#include "orv/scene/SpriteFrame.h"
#include "orv/scene/Texture2D.h"
#include "orv/services/AnimationCache.h"
#include "orv/services/FileUtils.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/services/TextureCache.h"

using namespace orv;

namespace {

// The first bytes of a PNG: enough for its header chunk.
std::string pngHeader(unsigned width, unsigned height) {
    // The explicit length is needed because the literal holds zero bytes, at which a plain string
    // conversion would stop. The 16 bytes are the 8-byte signature, the 4-byte chunk length of 13
    // and the chunk type.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (unsigned value : {width, height}) {
        // PNG stores sizes as four bytes, highest first: 512 is 0x200 and becomes 00 00 02 00.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>(value >> shift);
    }
    // The rest of the header chunk is bit depth, colour type, compression, filter and interlace.
    // No checksum or image data follows.
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

// The first bytes of a JPEG: the start marker, an application segment and a
// quantisation table before the frame header of kind `frame` (0xc0 baseline,
// 0xc2 progressive).
std::string jpegHeader(unsigned width, unsigned height, unsigned char frame = 0xc0) {
    // The segment length 0x10 counts its own two bytes, so a reader that skips by length lands
    // exactly on the next marker, 20 bytes in.
    std::string bytes("\xff\xd8\xff\xe0\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 20);
    // This segment's length of 4 covers the two length bytes and two bytes of content. It makes a
    // reader step over more than one segment before it finds the size.
    bytes += std::string("\xff\xdb\0\x04\0\0", 6);
    bytes += std::string("\xff") + static_cast<char>(frame) + std::string("\0\x11\x08", 3);
    // A JPEG frame header gives the height before the width, the reverse of PNG, and in two bytes
    // each: 480 is 0x01e0 and becomes 01 e0.
    for (unsigned value : {height, width}) {
        bytes += static_cast<char>(value >> 8);
        bytes += static_cast<char>(value & 0xff);
    }
    return bytes + std::string("\x03\x01\x22\0", 4);
}

// Both arguments are pasted in as raw XML, so they must already be well formed. Empty metadata
// leaves the metadata key out altogether.
std::string atlasPlist(const std::string& metadata, const std::string& frames) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>frames</key><dict>" +
           frames + "</dict>" + metadata + "</dict></plist>";
}

std::string textureMetadata(const std::string& textureName, int format = 2) {
    return "<key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
           "</integer><key>textureFileName</key><string>" + textureName + "</string></dict>";
}

// The first card is rotated and trimmed, its 55 by 83 picture coming from a 57 by 86 source. The
// second is neither, so a test can tell values that were read from defaults.
const char* const kCardFrames =
    "<key>card_1.png</key><dict><key>frame</key><string>{{2,4},{55,83}}</string>"
    "<key>offset</key><string>{1,-1.5}</string><key>rotated</key><true/>"
    "<key>sourceSize</key><string>{57,86}</string></dict>"
    "<key>card_back.png</key><dict><key>frame</key><string>{{60,4},{55,83}}</string>"
    "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
    "<key>sourceSize</key><string>{55,83}</string></dict>";

class CacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The count is taken before the test loads any texture or frame; TearDown compares against
        // it.
        baseline = Ref::liveObjectCount();
        FileUtils::getInstance()->setSearchPaths({folder.path()});
        folder.write("GameCard.png", pngHeader(512, 256));
        folder.write("GameCard.plist", atlasPlist(textureMetadata("GameCard.png"), kCardFrames));
    }
    void TearDown() override {
        // A test's log sink may refer to that test's locals, which are gone by now, so it is
        // dropped before anything else can log.
        resetLogSink();
        setLogLevel(LogLevel::Info);
        AnimationCache::destroyInstance();
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        FileUtils::destroyInstance();
        // Autoreleased objects stay alive until the pool is cleared, so this has to come before
        // the count is compared.
        AutoreleasePool::getInstance()->clear();
        EXPECT_EQ(Ref::liveObjectCount(), baseline);
    }

    ServicesTestFolder folder;
    // The fixture is built anew for each test, so these pointers are fetched again after the last
    // TearDown destroyed the singletons. They are valid only until this test's own TearDown.
    TextureCache* textures = TextureCache::getInstance();
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    long baseline = 0;
};

// A stand-in for an animation: the cache only counts references.
class Clip : public Ref {};

}  // namespace

TEST_F(CacheTest, TexturesTakeTheirSizeFromThePngOrJpegHeaderAndMissingOnesStandIn) {
    Texture2D* page = textures->addImage("GameCard.png");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getContentSize(), Size(512, 256));
    EXPECT_FALSE(page->isPlaceholder());
    EXPECT_EQ(page->getPath(), folder.path() + "GameCard.png");
    // The short name and the full path lead to the same cached texture, so one file is not held
    // twice.
    EXPECT_EQ(textures->addImage("GameCard.png"), page);
    EXPECT_EQ(textures->textureForKey("GameCard.png"), page);
    EXPECT_EQ(textures->textureForKey(folder.path() + "GameCard.png"), page);

    struct Case {
        const char* name;
        const char* contents;  // null: no file
    } standIns[] = {
        {"missing.png", nullptr},
        {"GameLayer.pvr.ccz", "compressed page"},
        {"truncated.png", "\x89PNG"},
        {"truncated.jpg", "\xff\xd8\xff\xe0"},
    };
    for (const Case& c : standIns) {
        if (c.contents)
            folder.write(c.name, c.contents);
        Texture2D* texture = textures->addImage(c.name);
        ASSERT_NE(texture, nullptr) << c.name;
        EXPECT_TRUE(texture->isPlaceholder()) << c.name;
        EXPECT_EQ(texture->getContentSize(), Size(64, 64)) << c.name;
        EXPECT_EQ(textures->addImage(c.name), texture) << c.name << " is loaded once";
    }
    EXPECT_EQ(textures->textureCount(), 5u);

    // Whole-screen pictures of their own come as JPEGs, baseline or
    // progressive.
    folder.write("story.jpg", jpegHeader(480, 320));
    folder.write("map.jpg", jpegHeader(480, 1600, 0xc2));
    EXPECT_EQ(textures->addImage("story.jpg")->getContentSize(), Size(480, 320));
    EXPECT_EQ(textures->addImage("map.jpg")->getContentSize(), Size(480, 1600));
    EXPECT_FALSE(textures->addImage("map.jpg")->isPlaceholder());
    textures->removeTextureForKey("story.jpg");
    textures->removeTextureForKey("map.jpg");

    // The missing picture arrives with a resource update.
    folder.write("missing.png", pngHeader(32, 16));
    Texture2D* arrived = textures->addImage("missing.png");
    EXPECT_FALSE(arrived->isPlaceholder());
    EXPECT_EQ(arrived->getContentSize(), Size(32, 16));

    textures->removeTextureForKey("GameCard.png");
    EXPECT_EQ(textures->textureForKey("GameCard.png"), nullptr);
    EXPECT_EQ(textures->textureCount(), 4u);
    textures->removeAllTextures();
    EXPECT_EQ(textures->textureCount(), 0u);
}

TEST_F(CacheTest, AtlasFramesLoadOnceAndUnloadWithTheirList) {
    // Loading the list also brings its page into the texture cache, under the name given in the
    // metadata.
    frames->addSpriteFramesWithFile("GameCard.plist");
    EXPECT_TRUE(frames->isLoaded("GameCard.plist"));
    EXPECT_EQ(frames->frameCount(), 2u);
    EXPECT_EQ(textures->textureCount(), 1u);

    SpriteFrame* card = frames->spriteFrameByName("card_1.png");
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->isPlaceholder());
    EXPECT_EQ(card->getRect(), Rect(2, 4, 55, 83));
    EXPECT_TRUE(card->isRotated());
    EXPECT_EQ(card->getOffset(), Point(1, -1.5f));
    EXPECT_EQ(card->getOriginalSize(), Size(57, 86));
    EXPECT_EQ(card->getName(), "card_1.png");
    EXPECT_EQ(card->getTexture(), textures->textureForKey("GameCard.png"));
    EXPECT_FALSE(frames->spriteFrameByName("card_back.png")->isRotated());

    frames->addSpriteFramesWithFile("GameCard.plist");
    EXPECT_EQ(frames->spriteFrameByName("card_1.png"), card) << "a loaded atlas is not reloaded";

    // The cache drops its references when the list is unloaded. This one stands for a sprite that
    // still shows the frame and keeps the pointer valid for the checks up to the release.
    card->retain();
    frames->removeSpriteFramesFromFile("GameCard.plist");
    EXPECT_FALSE(frames->isLoaded("GameCard.plist"));
    EXPECT_EQ(frames->frameCount(), 0u);
    EXPECT_EQ(textures->textureCount(), 1u) << "the page goes through the texture cache";
    EXPECT_EQ(card->getRect(), Rect(2, 4, 55, 83)) << "a sprite's frame outlives the unload";
    card->release();
    textures->removeTextureForKey("GameCard.png");
    EXPECT_EQ(textures->textureCount(), 0u);
}

TEST_F(CacheTest, EveryAtlasFormatGivesTheSameFrames) {
    struct Case {
        const char* what;
        std::string entry;
    } cases[] = {
        {"format 2",
         "<dict><key>frame</key><string>{{10,20},{30,40}}</string>"
         "<key>offset</key><string>{2,3}</string><key>rotated</key><true/>"
         "<key>sourceSize</key><string>{34,46}</string></dict>"},
        {"format 3",
         "<dict><key>textureRect</key><string>{{10,20},{30,40}}</string>"
         "<key>spriteOffset</key><string>{2,3}</string>"
         "<key>textureRotated</key><true/>"
         "<key>spriteSourceSize</key><string>{34,46}</string>"
         "<key>aliases</key><array><string>alias.png</string></array></dict>"},
        {"format 0",
         "<dict><key>x</key><real>10</real><key>y</key><real>20</real>"
         "<key>width</key><real>30</real><key>height</key><real>40</real>"
         "<key>offsetX</key><real>2</real><key>offsetY</key><real>3</real>"
         "<key>originalWidth</key><integer>-34</integer>"
         "<key>originalHeight</key><integer>46</integer></dict>"},
    };
    // The metadata says format 2 in each round while the keys of the entry differ, so the layout
    // has to be recognised from the entry itself.
    for (const Case& c : cases) {
        folder.write("Format.plist",
                     atlasPlist(textureMetadata("Format.pvr.ccz"), "<key>f.png</key>" + c.entry));
        frames->addSpriteFramesWithFile("Format.plist");
        SpriteFrame* frame = frames->spriteFrameByName("f.png");
        EXPECT_FALSE(frame->isPlaceholder()) << c.what;
        EXPECT_EQ(frame->getRect(), Rect(10, 20, 30, 40)) << c.what;
        EXPECT_EQ(frame->getOffset(), Point(2, 3)) << c.what;
        // The format 0 entry gives its original width as -34, and the frame must still report 34:
        // the sign is dropped.
        EXPECT_EQ(frame->getOriginalSize(), Size(34, 46)) << c.what;
        // The format 0 entry has no key for rotation, so its frame counts as upright.
        EXPECT_EQ(frame->isRotated(), std::string(c.what) != "format 0") << c.what;
        ASSERT_NE(frame->getTexture(), nullptr);
        EXPECT_EQ(frame->getTexture()->getPath(), folder.path() + "Format.pvr.ccz") << c.what;
        EXPECT_TRUE(frame->getTexture()->isPlaceholder()) << c.what;
        if (std::string(c.what) == "format 3") {
            EXPECT_EQ(frames->spriteFrameByName("alias.png"), frame);
        }
        // The next round uses the same list name, and a list that counts as loaded is not read
        // again. Without the unload, later rounds would check the first round's frame.
        frames->removeSpriteFramesFromFile("Format.plist");
        EXPECT_EQ(frames->frameCount(), 0u) << c.what;
    }

    // Without metadata the page is the list's name with ".png".
    folder.write("Plain.plist", atlasPlist("", kCardFrames));
    frames->addSpriteFramesWithFile("Plain.plist");
    EXPECT_EQ(frames->spriteFrameByName("card_1.png")->getTexture()->getPath(),
              folder.path() + "Plain.png");
}

TEST_F(CacheTest, UnknownNamesGetOneLoggedPlaceholderUntilAnAtlasHoldsThem) {
    int notes = 0;
    setLogLevel(LogLevel::Debug);
    // Only debug lines that name this frame are counted, so other log output cannot disturb the
    // result. The name is asked for twice below and must be noted once.
    setLogSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Debug && line.find("card_1.png") != std::string::npos)
            ++notes;
    });

    SpriteFrame* standIn = frames->spriteFrameByName("card_1.png");
    ASSERT_NE(standIn, nullptr);
    EXPECT_TRUE(standIn->isPlaceholder());
    EXPECT_EQ(standIn->getOriginalSize(), Size(55, 83));
    EXPECT_EQ(frames->spriteFrameByName("card_1.png"), standIn);
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(frames->spriteFrameByName("pauseNode_bg.png")->getOriginalSize(), Size(40, 40));
    EXPECT_EQ(SpriteFrameCache::placeholderSizeForFrame("Card_Joker1.png"), Size(40, 40));
    EXPECT_EQ(frames->frameCount(), 0u) << "stand-ins are not counted as loaded frames";

    frames->addSpriteFramesWithFile("GameCard.plist");
    EXPECT_FALSE(frames->spriteFrameByName("card_1.png")->isPlaceholder());

    // A list that is missing loads nothing and may be tried again later.
    frames->addSpriteFramesWithFile("Later.plist");
    EXPECT_FALSE(frames->isLoaded("Later.plist"));
}

TEST_F(CacheTest, RemovingUnusedFramesKeepsTheOnesInUseAndAReloadRestoresTheRest) {
    frames->addSpriteFramesWithFile("GameCard.plist");
    frames->spriteFrameByName("unknown.png");
    // References still waiting in the pool would make frames look as if they were in use. After
    // the clear, the extra reference taken below is what sets the one frame apart.
    AutoreleasePool::getInstance()->clear();
    SpriteFrame* inUse = frames->spriteFrameByName("card_back.png");
    inUse->retain();

    frames->removeUnusedSpriteFrames();
    EXPECT_EQ(frames->frameCount(), 1u);
    EXPECT_EQ(frames->spriteFrameByName("card_back.png"), inUse);
    // One of the list's two frames is gone, so the list no longer counts as loaded. Otherwise the
    // next load would be skipped and the missing frame would never come back.
    EXPECT_FALSE(frames->isLoaded("GameCard.plist"));

    frames->addSpriteFramesWithFile("GameCard.plist");
    EXPECT_EQ(frames->frameCount(), 2u);
    EXPECT_EQ(frames->spriteFrameByName("card_back.png"), inUse) << "the frame in use stays";
    inUse->release();

    SpriteFrame* own = SpriteFrame::create(nullptr, Rect(0, 0, 5, 5));
    // Adding under a name already taken replaces the old frame. Removing that name afterwards
    // leaves just the other card in the cache.
    frames->addSpriteFrame(own, "card_back.png");
    EXPECT_EQ(frames->spriteFrameByName("card_back.png"), own);
    frames->removeSpriteFrameByName("card_back.png");
    EXPECT_EQ(frames->frameCount(), 1u);
}

TEST_F(CacheTest, AnimationsAreRetainedByName) {
    AnimationCache* animations = AnimationCache::getInstance();
    // A new object starts with one reference, owned by the test. The cache adds its own, which
    // makes two, and the test gives up its share at the end.
    auto* walk = new Clip();
    auto* idle = new Clip();
    animations->addAnimation(walk, "immortal_walk");
    EXPECT_EQ(walk->getReferenceCount(), 2u);
    EXPECT_EQ(animations->animationByName("immortal_walk"), walk);
    animations->addAnimation(idle, "immortal_walk");
    EXPECT_EQ(walk->getReferenceCount(), 1u) << "the replaced animation is released";
    EXPECT_EQ(animations->animationByName("missing"), nullptr);
    animations->removeAnimationByName("immortal_walk");
    EXPECT_EQ(idle->getReferenceCount(), 1u);
    EXPECT_EQ(animations->animationCount(), 0u);
    walk->release();
    idle->release();
}
