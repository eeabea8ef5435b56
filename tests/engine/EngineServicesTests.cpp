/*
 * Checks that shutting down the engine's services frees what they hold and that they can be
 * started again afterwards. A helper puts something into the caches, the director, the
 * notification center and the audio engine; the tests then shut everything down and compare the
 * number of live objects with the one taken at the start.
 */
#include <gtest/gtest.h>

#include "engine/ServicesTestFolder.h"
#include "orv/base/Ref.h"
#include "orv/director/Director.h"
#include "orv/scene/Animation.h"
#include "orv/scene/Scene.h"
#include "orv/scene/Sprite.h"
#include "orv/scene/SpriteFrame.h"
#include "orv/services/AnimationCache.h"
#include "orv/services/AudioEngine.h"
#include "orv/services/EngineServices.h"
#include "orv/services/FileUtils.h"
#include "orv/services/NotificationCenter.h"
#include "orv/services/RecordingAudioBackend.h"
#include "orv/services/SpriteFrameCache.h"
#include "orv/services/TextureCache.h"

using namespace orv;

namespace {

class EngineServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Services left over from an earlier test would distort the baseline, so they are ended
        // before it is counted.
        EngineServices::shutdown();
        baseline_ = Ref::liveObjectCount();
    }
    void TearDown() override { EngineServices::shutdown(); }

    // A scene on the stage whose sprite shares a frame and its texture with
    // the caches, an animation cached over the same frame, an observer and a
    // sound: something held by every service.
    void fillEveryService() {
        EngineServices::start({folder.path(), {folder.path()}});
        Texture2D* texture = TextureCache::getInstance()->addImage("table.png");
        SpriteFrame* frame = SpriteFrame::create(texture, Rect(0, 0, 32, 32));
        // The sprite below looks the frame up by this name, so it has to be in the cache first.
        SpriteFrameCache::getInstance()->addSpriteFrame(frame, "card.png");
        AnimationCache::getInstance()->addAnimation(Animation::create({frame}, 0.1f), "flip");
        Scene* scene = Scene::create();
        scene->addChild(Sprite::createWithSpriteFrameName("card.png"));
        Director::getInstance()->runWithScene(scene);
        // Runs the frame that puts the scene on the stage; until then it is only queued.
        Director::getInstance()->mainLoop(1.0f / 60);
        NotificationCenter::getInstance()->addObserver(
            scene, [this](Ref*) { ++heard_; }, "ping");
        AudioEngine::getInstance()->playEffect("click.ogg");
    }

    ServicesTestFolder folder;
    long baseline_ = 0;
    int heard_ = 0;
};

TEST_F(EngineServicesTest, ShutdownFreesWhatEveryServiceHeldAndTheyComeBackFresh) {
    fillEveryService();
    ASSERT_GT(Ref::liveObjectCount(), baseline_);

    EngineServices::shutdown();

    // Compared before the getInstance() calls below, which bring services back and could add
    // objects of their own.
    EXPECT_EQ(Ref::liveObjectCount(), baseline_);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(TextureCache::getInstance()->textureCount(), 0u);
    EXPECT_EQ(SpriteFrameCache::getInstance()->frameCount(), 0u);
    EXPECT_TRUE(FileUtils::getInstance()->getSearchPaths().empty());
    EXPECT_TRUE(AudioEngine::getInstance()->getRecordingBackend()->effectsPlayed().empty());
    NotificationCenter::getInstance()->postNotification("ping");
    EXPECT_EQ(heard_, 0) << "an observer outlived the scene that registered it";
}

TEST_F(EngineServicesTest, ShutdownRepeatsSafelyAndTheServicesStartAgain) {
    // Nothing started: nothing to free, nothing made.
    EngineServices::shutdown();
    EngineServices::shutdown();
    EXPECT_EQ(Ref::liveObjectCount(), baseline_);

    for (int round = 0; round < 2; ++round) {
        fillEveryService();
        NotificationCenter::getInstance()->postNotification("ping");
        EngineServices::shutdown();
        EngineServices::shutdown();
        EXPECT_EQ(Ref::liveObjectCount(), baseline_) << "round " << round;
    }
    // One ping is heard in each round. An observer that survived the first round would also hear
    // the second ping and make it 3.
    EXPECT_EQ(heard_, 2);
}

}  // namespace
