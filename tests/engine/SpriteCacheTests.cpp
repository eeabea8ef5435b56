// Name-based creation through the texture and frame caches, the file
// utilities and property lists.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "orv/base/AutoreleasePool.h"
#include "orv/base/Dictionary.h"
#include "orv/director/Director.h"
#include "orv/scene/LabelBMFont.h"
#include "orv/scene/NineSliceSprite.h"
#include "orv/scene/ParticleSystem.h"
#include "orv/scene/Sprite.h"
#include "orv/scene/SpriteFrame.h"
#include "orv/scene/Texture2D.h"
#include "orv/services/FileUtils.h"
#include "orv/services/PropertyList.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/services/TextureCache.h"

using namespace orv;

namespace {

// A fresh folder on the search path; the caches start empty.
class SpriteCacheTest : public ::testing::Test {
protected:
    // The count comes first, before the test makes any objects. If the folder cannot be made, the
    // fatal assertion ends the setup and the test body does not run.
    void SetUp() override {
        baseline_ = Ref::liveObjectCount();
        // This must be a writable array, because mkdtemp replaces the trailing X characters in
        // place with the name it chose.
        char pattern[] = "/tmp/orv-sprite-cache-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        FileUtils::getInstance()->setSearchPaths({folder_});
    }
    void TearDown() override {
        // The caches hold references to frames and textures, so they are destroyed before the live
        // objects are counted.
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
        FileUtils::destroyInstance();
        Director::destroyInstance();
        std::filesystem::remove_all(folder_);
        EXPECT_EQ(Ref::liveObjectCount(), baseline_) << "sprites or cached frames leaked";
    }
    // The folder name has no trailing slash, so one is added here. Subfolders are not created, so
    // the name must be a plain file name.
    std::string write(const std::string& name, const std::string& contents) {
        const std::string path = folder_ + "/" + name;
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }

    std::string folder_;
    long baseline_ = 0;
};

}  // namespace

TEST_F(SpriteCacheTest, UnknownFrameNamesGivePlaceholdersOfTheExpectedSize) {
    struct Case {
        const char* name;
        Size size;
    } cases[] = {
        {"card_back.png", Size(55, 83)},
        {"card_12.png", Size(55, 83)},
        {"card_back_Addition.png", Size(55, 83)},
        {"Card_Joker_1.png", Size(40, 40)},
        {"gamelayer_multi_2_16.png", Size(40, 40)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpriteFrameCache::placeholderSizeForFrame(c.name), c.size) << c.name;
        Sprite* sprite = Sprite::createWithSpriteFrameName(c.name);
        ASSERT_NE(sprite, nullptr) << c.name;
        EXPECT_TRUE(sprite->displayFrame()->isPlaceholder()) << c.name;
        EXPECT_EQ(sprite->getContentSize(), c.size) << c.name;
    }
    EXPECT_EQ(SpriteFrameCache::getInstance()->frameCount(), 0u);

    // A missing picture file shows a placeholder texture.
    Sprite* missing = Sprite::create("login_bg.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->getTexture()->isPlaceholder());
    NineSliceSprite* box = NineSliceSprite::createWithSpriteFrameName("login_input_bg.png");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), Size(40, 40));
    // The objects made here are held by the pool and hold frames in turn. TearDown makes no such
    // call of its own, so each test clears the pool before the live objects are counted.
    AutoreleasePool::getInstance()->clear();
}

TEST_F(SpriteCacheTest, CachedFramesAreFoundByName) {
    // The page is made directly with a given size, so no image file is needed and the texture
    // cache is not involved.
    Texture2D* page = Texture2D::create("GameFrames.pvr.ccz", Size(512, 512));
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFrame(SpriteFrame::create(page, Rect(0, 0, 55, 83)), "card_5.png");
    frames->addSpriteFrame(SpriteFrame::create(page, Rect(60, 0, 55, 83)), "card_6.png");
    Sprite* card = Sprite::createWithSpriteFrameName("card_5.png");
    EXPECT_FALSE(card->displayFrame()->isPlaceholder());
    EXPECT_EQ(card->getTextureRect(), Rect(0, 0, 55, 83));
    // Switching by name changes the displayed rectangle as well, here from x 0 to x 60 on the same
    // page.
    card->setDisplayFrameWithName("card_6.png");
    EXPECT_EQ(card->getTextureRect(), Rect(60, 0, 55, 83));
    EXPECT_TRUE(card->isFrameDisplayed(frames->spriteFrameByName("card_6.png")));
    AutoreleasePool::getInstance()->clear();
}

TEST_F(SpriteCacheTest, BitmapFontFileIsReadThroughTheSearchPaths) {
    // Character 49 is the digit 1 with an advance of 15, so the text "11" is 2 * 15 = 30 wide. The
    // height of 30 is the line height, not the 20 of the glyph.
    write("MapLevelNumber.fnt",
          "common lineHeight=30 base=24\n"
          "page id=0 file=\"MapLevelNumber.png\"\n"
          "char id=49 x=0 y=0 width=14 height=20 xoffset=0 yoffset=5 xadvance=15 page=0\n");
    LabelBMFont* label = LabelBMFont::create("11", "MapLevelNumber.fnt");
    ASSERT_TRUE(label->hasFontMetrics());
    EXPECT_EQ(label->getContentSize(), Size(30, 30));

    // Without a font file the label is still created and has a size, so a layout built around it
    // does not collapse to nothing.
    LabelBMFont* missing = LabelBMFont::create("11", "Nowhere.fnt");
    EXPECT_FALSE(missing->hasFontMetrics());
    EXPECT_EQ(missing->getContentSize(), Size(24, 24));
    AutoreleasePool::getInstance()->clear();
}

TEST_F(SpriteCacheTest, ParticleFileIsReadAndAMissingOneGivesTheDefault) {
    // The numbers are stored as strings, so the particle reader has to convert them. Position type
    // "1" is expected to come out as Relative.
    Dictionary* file = Dictionary::create();
    file->setString("0.3", "duration");
    file->setString("25", "maxParticles");
    file->setString("0.5", "particleLifespan");
    file->setString("1", "positionType");
    file->setString("spark.png", "textureFileName");
    ASSERT_TRUE(PropertyList::writeToFile(file, folder_ + "/particle_reward_explore.plist"));

    ParticleSystem* burst = ParticleSystem::create("particle_reward_explore.plist");
    EXPECT_FLOAT_EQ(burst->getDuration(), 0.3f);
    EXPECT_EQ(burst->getTotalParticles(), 25u);
    // The rate is not in the file. It follows from the particle count and the lifespan: 25 / 0.5 =
    // 50 per second.
    EXPECT_FLOAT_EQ(burst->getEmissionRate(), 50);
    EXPECT_EQ(burst->getPositionType(), ParticlePositionType::Relative);
    // The system remembers the name it was asked for, not the full path at which the file was
    // found.
    EXPECT_EQ(burst->getSourceFile(), "particle_reward_explore.plist");

    // A missing file gives a usable system with a duration of 1 and no texture name, not null.
    ParticleSystem* fallback = ParticleSystem::create("LineParticle.plist");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->getDuration(), 1);
    EXPECT_TRUE(fallback->getTextureFile().empty());
    AutoreleasePool::getInstance()->clear();
}
