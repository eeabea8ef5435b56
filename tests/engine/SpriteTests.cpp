/*
 * Checks how a sprite takes its size from a texture or a frame, and which values reach the
 * renderer when it is drawn. A capturing renderer is installed on the director before a fresh
 * scene runs. A test that looks at drawing passes its sprite to drawOnly, which runs a single
 * frame and returns the captured call. Teardown destroys the director first and then compares the
 * count of live objects with the one taken at the start, so a leaked reference fails the test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "orv/base/AutoreleasePool.h"
#include "orv/base/Log.h"
#include "orv/director/Director.h"
#include "orv/render/Renderer.h"
#include "orv/scene/Scene.h"
#include "orv/scene/Sprite.h"
#include "orv/scene/SpriteFrame.h"
#include "orv/scene/Texture2D.h"

using namespace orv;

namespace {

// Keeps every sprite call whole, to read the fields a recording drops.
class SpriteCapture : public Renderer {
public:
    // Clearing here leaves only the calls of the latest frame in the list.
    void beginFrame() override { sprites.clear(); }
    void drawSprite(const SpriteDraw& draw) override { sprites.push_back(draw); }
    std::vector<SpriteDraw> sprites;
};

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before the scene is made, so the scene counts as a leak if it survives teardown.
        baseline_ = Ref::liveObjectCount();
        Director::getInstance()->setRenderer(&capture_);
        scene_ = Scene::create();
        Director::getInstance()->runWithScene(scene_);
    }
    void TearDown() override {
        Director::destroyInstance();
        EXPECT_EQ(Ref::liveObjectCount(), baseline_) << "sprites leaked";
    }
    // The result refers into capture_.sprites, so it goes stale once another frame begins. A step
    // of 0 draws without letting time pass.
    const SpriteDraw& drawOnly(Sprite* sprite) {
        scene_->addChild(sprite);
        Director::getInstance()->mainLoop(0);
        EXPECT_EQ(capture_.sprites.size(), 1u);
        return capture_.sprites.front();
    }

    SpriteCapture capture_;
    Scene* scene_ = nullptr;
    long baseline_ = 0;
};

}  // namespace

TEST_F(SpriteTest, TextureSpriteMeasuresItsRectAndShowsAMatchingFrame) {
    Texture2D* page = Texture2D::create("GameFrames.png", Size(256, 256));
    Sprite* whole = Sprite::createWithTexture(page);
    EXPECT_EQ(whole->getContentSize(), Size(256, 256));
    EXPECT_EQ(whole->getAnchorPoint(), Point(0.5f, 0.5f));

    Sprite* part = Sprite::createWithTexture(page, Rect(10, 20, 55, 83));
    EXPECT_EQ(part->getContentSize(), Size(55, 83));
    ASSERT_NE(part->displayFrame(), nullptr);
    // The frame compared is a new object, so a match rests on texture and rectangle, not on the
    // pointer.
    EXPECT_TRUE(part->isFrameDisplayed(SpriteFrame::create(page, Rect(10, 20, 55, 83))));
    EXPECT_FALSE(part->isFrameDisplayed(SpriteFrame::create(page, Rect(0, 0, 55, 83))));
    EXPECT_FALSE(part->isFrameDisplayed(nullptr));

    // A sprite made empty draws nothing until it has a picture.
    Sprite* empty = Sprite::create();
    EXPECT_EQ(empty->getContentSize(), Size());
    // With no rectangle given, the sprite takes the whole 256 x 256 page.
    empty->setTexture(page);
    EXPECT_EQ(empty->getTextureRect(), Rect(0, 0, 256, 256));

    // The silent handler lets the null arguments run through to the null result; the default one
    // is put back right after.
    setAssertHandler([](const std::string&) {});
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    resetAssertHandler();
    AutoreleasePool::getInstance()->clear();
}

TEST_F(SpriteTest, TrimmedFrameLandsWhereTheAtlasCutIt) {
    Texture2D* page = Texture2D::create("GameFrames.png", Size(256, 256));
    // 20 x 30 of a 40 x 40 image, moved 2 right and 3 down from the centre.
    SpriteFrame* trimmed =
        SpriteFrame::create(page, Rect(100, 50, 20, 30), true, Point(2, -3), Size(40, 40));
    Sprite* sprite = Sprite::createWithSpriteFrame(trimmed);
    // The size is that of the untrimmed image, so trimming does not shift the layout.
    EXPECT_EQ(sprite->getContentSize(), Size(40, 40));
    sprite->setPosition(100, 100);
    const SpriteDraw& draw = drawOnly(sprite);
    // The margins are (40 - 20) / 2 = 10 and (40 - 30) / 2 = 5; adding the offset (2, -3) gives
    // the corner (12, 2).
    EXPECT_EQ(draw.quad, Rect(12, 2, 20, 30));
    EXPECT_EQ(draw.textureRect, Rect(100, 50, 20, 30));
    EXPECT_TRUE(draw.rotated);
    EXPECT_EQ(draw.texture, page);
    // The content is centred on the position.
    EXPECT_EQ(draw.transform.apply(Point(20, 20)), Point(100, 100));
}

TEST_F(SpriteTest, DisplayFrameSwapsAndKeepsTheFrameAlive) {
    Texture2D* page = Texture2D::create("GameFrames.png", Size(256, 256));
    Sprite* card = Sprite::createWithSpriteFrame(SpriteFrame::create(page, Rect(0, 0, 55, 83)));
    // Without this reference the card would go with the pool when it is cleared below.
    card->retain();
    SpriteFrame* face = SpriteFrame::create(page, Rect(60, 0, 40, 40));
    card->setDisplayFrame(face);
    AutoreleasePool::getInstance()->clear();  // only the sprite holds the frame now
    EXPECT_EQ(card->displayFrame(), face);
    EXPECT_EQ(face->getReferenceCount(), 1u);
    EXPECT_EQ(card->getContentSize(), Size(40, 40));
    EXPECT_TRUE(card->isFrameDisplayed(face));
    // Balances the retain; the card's end also drops the last reference to the frame.
    card->release();
}

TEST_F(SpriteTest, FlipTurnColourAndBlendReachTheDrawCall) {
    Texture2D* page = Texture2D::create("card_back.png", Size(55, 83));
    page->setAliasTexParameters();
    Sprite* face = Sprite::createWithTexture(page);
    face->setFlipX(true);
    // Neither this edge-on turn nor the zero opacity may suppress the draw call, as drawOnly
    // expects exactly one.
    face->setAxisTurn(90);
    face->setAxisTilt(20);
    face->setColor(Color3B(166, 166, 166));
    face->setOpacity(0);
    face->setBlendFunc(BlendFunc::destinationColor());
    const SpriteDraw& draw = drawOnly(face);
    EXPECT_EQ(draw.node, face);
    EXPECT_TRUE(draw.flipX);
    EXPECT_FALSE(draw.flipY);
    EXPECT_EQ(draw.axisTurn, 90);
    EXPECT_EQ(draw.axisTilt, 20);
    EXPECT_EQ(draw.color, Color3B(166, 166, 166));
    EXPECT_EQ(draw.opacity, 0);  // drawn, the renderer decides what zero shows
    EXPECT_EQ(draw.blend, BlendFunc::destinationColor());
    // Follows from the alias parameters set on the texture, not from a setting of the sprite.
    EXPECT_FALSE(draw.antiAlias);
    EXPECT_EQ(draw.size, Size(55, 83));
}
