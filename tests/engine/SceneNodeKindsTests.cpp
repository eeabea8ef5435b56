/*
 * Exercises node kinds that go beyond a plain sprite: progress bars, particle systems, colour and
 * gradient layers, and nine-slice sprites. A test gets its scene from the shared stage fixture,
 * sets properties and checks what the node reports, and where drawing matters it steps the
 * director and looks at what reached the recording renderer. The tests advance time themselves
 * through mainLoop() and runFor(), so the particle and progress checks depend on the exact
 * sequence of those calls. The last test builds a mixed tree and checks that destroying the
 * director frees it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/StageTest.h"
#include "orv/actions/ProgressFromTo.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Log.h"
#include "orv/director/Director.h"
#include "orv/render/RecordingRenderer.h"
#include "orv/scene/ClippingNode.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/GradientLayer.h"
#include "orv/scene/LabelAtlas.h"
#include "orv/scene/LabelBMFont.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/NineSliceSprite.h"
#include "orv/scene/ParticleSystem.h"
#include "orv/scene/ProgressTimer.h"
#include "orv/scene/Scene.h"
#include "orv/scene/Sprite.h"
#include "orv/scene/SpriteFrame.h"
#include "orv/scene/Texture2D.h"

using namespace orv;

namespace {

class SceneNodeKindsTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        Director::getInstance()->setRenderer(&recorder_);
    }
    Scene* stage() { return StageTest::stage(nullptr, 0); }
    static Texture2D* texture(float width, float height) {
        return Texture2D::create("loadingProgress.png", Size(width, height));
    }

    RecordingRenderer recorder_;
};

// Builds the dictionary a particle file would give: the values are text, as the property list
// reader returns them. A rate of zero or less leaves the key out, so the system has to work out
// its own rate.
Dictionary* particleFile(float duration, int maxParticles, float life, float rate, int position) {
    Dictionary* d = Dictionary::create();
    d->setString(std::to_string(duration), "duration");
    d->setString(std::to_string(maxParticles), "maxParticles");
    d->setString(std::to_string(life), "particleLifespan");
    if (rate > 0)
        d->setString(std::to_string(rate), "emissionRate");
    d->setString(std::to_string(position), "positionType");
    d->setString("star.png", "textureFileName");
    d->setString("50", "speed");
    d->setString("1", "startColorAlpha");
    d->setString("6", "startParticleSize");
    d->setString("770", "blendFuncSource");
    d->setString("771", "blendFuncDestination");
    return d;
}

}  // namespace

TEST_F(SceneNodeKindsTest, ProgressTimerClampsAndDrawsItsSprite) {
    Scene* scene = stage();
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(texture(200, 12)));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), Size(200, 12));
    struct Case {
        float asked;
        float kept;
    } cases[] = {{-5, 0},    {0, 0},     {42.5f, 42.5f},
                 {100, 100}, {150, 100}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    // NaN fails both comparisons of a plain clamp to 0..100, so it has a row of its own and must
    // end as 0.
    for (const Case& c : cases) {
        bar->setPercentage(c.asked);
        EXPECT_EQ(bar->getPercentage(), c.kept) << c.asked;
    }
    bar->setMidpoint(Point(-1, 2));
    EXPECT_EQ(bar->getMidpoint(), Point(0, 1));
    bar->setBarChangeRate(Point(1, 0));
    bar->setType(ProgressTimerType::Bar);
    bar->setPercentage(30);
    bar->setOpacity(128);
    bar->setPosition(240, 160);
    scene->addChild(bar);

    Director::getInstance()->mainLoop(0);
    const DrawRecord* draw = recorder_.find(bar);
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->kind, DrawRecord::Kind::Progress);
    EXPECT_EQ(draw->opacity, 128);
    EXPECT_EQ(draw->detail, "loadingProgress.png");
    // The record holds the full bar, not the 30 percent that is filled: 240 - 200 / 2 = 140 and
    // 160 - 12 / 2 = 154, at 200 x 12.
    EXPECT_EQ(draw->worldRect, Rect(140, 154, 200, 12));

    // The null sprite may trip an assertion, so a silent handler is installed for this call; it is
    // reset afterwards so that later tests do not lose theirs.
    setAssertHandler([](const std::string&) {});
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
    resetAssertHandler();
}

TEST_F(SceneNodeKindsTest, ProgressActionsDriveAProgressTimer) {
    Scene* scene = stage();
    ProgressTimer* bar = ProgressTimer::create(Sprite::createWithTexture(texture(200, 12)));
    scene->addChild(bar);
    // Half way the bar is at 20 + (80 - 20) * 0.5 = 50, give or take rounding in the steps; at the
    // end the action must land on exactly 80.
    bar->runAction(ProgressFromTo::create(1.0f, 20, 80));
    Director::getInstance()->runFor(0.5f);
    EXPECT_NEAR(bar->getPercentage(), 50, 0.01);
    Director::getInstance()->runFor(0.5f);
    EXPECT_EQ(bar->getPercentage(), 80);
}

TEST_F(SceneNodeKindsTest, ParticleSystemWithAutoRemoveLeavesItsParentWhenFinished) {
    Scene* scene = stage();
    // The default effect: a one-second burst.
    ParticleSystem* burst = ParticleSystem::create();
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(240, 160);
    scene->addChild(burst);
    EXPECT_EQ(burst->getDuration(), 1);

    Director::getInstance()->runFor(0.5f);
    EXPECT_TRUE(burst->isActive());
    EXPECT_GT(burst->getParticleCount(), 0u);
    EXPECT_LE(burst->getParticleCount(), burst->getTotalParticles());
    // It stands in for a missing file: its sparks are clear, nothing is drawn.
    EXPECT_EQ(recorder_.find(burst), nullptr);

    // At its duration it stops emitting; its last sparks run out their life.
    Director::getInstance()->runFor(0.55f);
    // At 1.05 seconds emission is over but sparks are left, and auto-remove has to wait for them.
    // This is an ASSERT because the lines below use burst, which the scene keeps alive.
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_FALSE(burst->isActive());
    Director::getInstance()->runFor(burst->getLife() + burst->getLifeVariance() + 0.1f);
    // burst may be freed by now, so the scene is asked instead.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SceneNodeKindsTest, ParticleSystemReadsItsFileAndStaysWithoutAutoRemove) {
    Scene* scene = stage();
    ParticleSystem* sparks =
        ParticleSystem::createWithDictionary(particleFile(0.5f, 10, 0.2f, 100, 2));
    EXPECT_EQ(sparks->getDuration(), 0.5f);
    EXPECT_EQ(sparks->getTotalParticles(), 10u);
    EXPECT_EQ(sparks->getEmissionRate(), 100);
    EXPECT_EQ(sparks->getPositionType(), ParticlePositionType::Grouped);
    EXPECT_EQ(sparks->getTextureFile(), "star.png");
    EXPECT_EQ(sparks->getBlendFunc(), BlendFunc::normal());
    scene->addChild(sparks);

    std::size_t most = 0;
    // Thirty frames cover the half second of emission. At 100 a second and a life of 0.2 seconds
    // about 20 sparks would be alive, so a peak of 10 shows that the total is the limit.
    for (int frame = 0; frame < 30; ++frame) {
        Director::getInstance()->mainLoop(1.0f / 60);
        most = std::max(most, sparks->getParticleCount());
    }
    EXPECT_EQ(most, 10u);  // emission waits while the total is alive
    ASSERT_NE(recorder_.find(sparks), nullptr);
    // All of them but those fading out in their last moment.
    EXPECT_GT(recorder_.find(sparks)->items, 0u);
    EXPECT_LE(recorder_.find(sparks)->items, sparks->getParticleCount());
    EXPECT_EQ(recorder_.find(sparks)->detail, "star.png");
    // A system faded out entirely draws nothing.
    sparks->setOpacity(0);
    Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(recorder_.find(sparks), nullptr);
    sparks->setOpacity(255);

    // After this the duration and the 0.2 second lives of the last sparks have passed; the system
    // is finished but keeps its parent, as auto-remove was not asked for.
    Director::getInstance()->runFor(0.5f);
    EXPECT_TRUE(sparks->isFinished());
    EXPECT_EQ(sparks->getParticleCount(), 0u);
    EXPECT_EQ(sparks->getParent(), scene);

    sparks->resetSystem();
    EXPECT_TRUE(sparks->isActive());
    Director::getInstance()->runFor(0.1f);
    EXPECT_GT(sparks->getParticleCount(), 0u);
    sparks->stopSystem();
    EXPECT_FALSE(sparks->isActive());

    // Without an emission rate the file keeps its total alive; a negative
    // duration runs for ever; absurd counts are bounded.
    ParticleSystem* trail = ParticleSystem::createWithDictionary(particleFile(-1, 40, 2, 0, 0));
    // 40 particles over a life of 2 seconds gives 20 a second.
    EXPECT_EQ(trail->getEmissionRate(), 20);
    EXPECT_EQ(trail->getPositionType(), ParticlePositionType::Free);
    scene->addChild(trail);
    Director::getInstance()->runFor(3);
    EXPECT_TRUE(trail->isActive());
    EXPECT_LE(ParticleSystem::createWithDictionary(particleFile(1, 1 << 30, 1, 0, 0))
                  ->getTotalParticles(),
              10000u);
    EXPECT_EQ(
        ParticleSystem::createWithDictionary(particleFile(1, -4, 1, 0, 0))->getTotalParticles(),
        0u);
}

TEST_F(SceneNodeKindsTest, ColourAndGradientLayersFillTheirCorners) {
    ColorLayer* solid = ColorLayer::create(Color4B(0, 0, 0, 180), 480, 320);
    EXPECT_EQ(solid->getOpacity(), 180);
    EXPECT_EQ(solid->getColor(), Color3B::black());
    EXPECT_EQ(solid->getContentSize(), Size(480, 320));
    EXPECT_EQ(ColorLayer::create(Color4B(0, 0, 0, 120))->getContentSize(), Size(480, 320));
    solid->changeHeight(-0.0f);
    EXPECT_EQ(solid->getContentSize().height, 0);

    // The fog: transparent at the top, alpha 200 at the bottom.
    GradientLayer* fog = GradientLayer::create(Color4B(0, 0, 0, 0), Color4B(0, 0, 0, 200));
    // Corners are given as x and y from 0 to 1 with y upwards. Without a vector the gradient runs
    // from top to bottom, so the first colour is found at y 1.
    EXPECT_EQ(fog->colorAtCorner(0, 1).a, 0);
    EXPECT_EQ(fog->colorAtCorner(1, 1).a, 0);
    EXPECT_EQ(fog->colorAtCorner(0, 0).a, 200);
    fog->setOpacity(128);
    // The layer's opacity scales the corner's alpha: 200 * 128 / 255 is 100.4, kept as 100.
    EXPECT_EQ(fog->colorAtCorner(1, 0).a, 100);

    // Left to right, red to blue: the middle of the vector is halfway.
    GradientLayer* across =
        GradientLayer::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255), Point(1, 0));
    EXPECT_EQ(across->colorAtCorner(0, 0), Color4B(255, 0, 0, 255));
    EXPECT_EQ(across->colorAtCorner(1, 1), Color4B(0, 0, 255, 255));
    across->setVector(Point(0, 0));  // ignored
    EXPECT_EQ(across->getVector(), Point(1, 0));
    GradientLayer* diagonal =
        GradientLayer::create(Color4B(0, 0, 0, 0), Color4B(0, 0, 0, 200), Point(1, 1));
    // This corner lies half way along the diagonal from (0, 0) to (1, 1), so it gets half of 200.
    EXPECT_EQ(diagonal->colorAtCorner(1, 0).a, 100);
    // These layers were never added to a scene, so clearing the pool is what releases them.
    AutoreleasePool::getInstance()->clear();
}

TEST_F(SceneNodeKindsTest, NineSliceSpriteStretchesToItsPreferredSize) {
    Scene* scene = stage();
    SpriteFrame* frame = SpriteFrame::create(texture(30, 30), Rect(0, 0, 30, 30));
    NineSliceSprite* box = NineSliceSprite::createWithSpriteFrame(frame);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), Size(30, 30));
    EXPECT_EQ(box->getCapInsets(), Rect(10, 10, 10, 10));  // the middle third
    // Starting at 25 in an image 30 wide, the middle can be at most 5 wide, so 20 is cut to 5;
    // vertically 5 + 10 fits and stays.
    box->setCapInsets(Rect(25, 5, 20, 10));
    EXPECT_EQ(box->getCapInsets(), Rect(25, 5, 5, 10));  // kept inside the image
    box->setPreferredSize(Size(118, 41));
    box->setPosition(240, 72);
    scene->addChild(box);

    Director::getInstance()->mainLoop(0);
    const DrawRecord* draw = recorder_.find(box);
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->kind, DrawRecord::Kind::NineSlice);
    // Centred on (240, 72): 240 - 118 / 2 = 181 and 72 - 41 / 2 = 51.5.
    EXPECT_EQ(draw->worldRect, Rect(181, 51.5f, 118, 41));
    EXPECT_EQ(box->getOriginalSize(), Size(30, 30));
}

TEST_F(SceneNodeKindsTest, TearingDownATreeOfEveryKindFreesIt) {
    const long before = Ref::liveObjectCount();
    {
        Scene* scene = stage();
        ColorLayer* layer = ColorLayer::create(Color4B(0, 0, 0, 120));
        scene->addChild(layer);
        ClippingNode* clip = ClippingNode::create(Rect(0, 0, 100, 100));
        layer->addChild(clip);
        Sprite* card = Sprite::createWithTexture(texture(55, 83));
        clip->addChild(card);
        card->addChild(LabelTTF::create("-1秒", "Helvetica Bold", 18));
        card->addChild(LabelAtlas::create("+5", "CoinLabelAtlas.png", 32, 32, '+'));
        card->addChild(LabelBMFont::createWithConfiguration("12", "Fnt_Cooper.fnt", nullptr));
        layer->addChild(ProgressTimer::create(Sprite::createWithTexture(texture(10, 10))));
        layer->addChild(NineSliceSprite::createWithSpriteFrame(
            SpriteFrame::create(texture(9, 9), Rect(0, 0, 9, 9))));
        layer->addChild(GradientLayer::create(Color4B(0, 0, 0, 0), Color4B(0, 0, 0, 200)));
        layer->addChild(ParticleSystem::create());
        // Running a quarter of a second draws the tree and starts the particles, so what that
        // creates is covered by the leak check too.
        Director::getInstance()->runFor(0.25f);
        EXPECT_GT(Ref::liveObjectCount(), before);
        EXPECT_EQ(recorder_.openClips(), 0u);
    }
    // Leaving the scope frees nothing, since it ends just the raw pointers; the director has to go
    // before the count can return to its start.
    Director::destroyInstance();
    EXPECT_EQ(Ref::liveObjectCount(), before);
}
