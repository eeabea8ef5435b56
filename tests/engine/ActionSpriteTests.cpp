/*
 * Runs frame animations, flips and camera orbits on a sprite and checks what it shows after a
 * given number of frames. The fixture cuts four frames from one atlas and gives the sprite a
 * fifth, so shown() can tell them from the original. The fixture keeps its own references to the
 * frames, and TearDown compares the number of live objects with the count taken at the start, so a
 * test that leaks one fails.
 */
#include <gtest/gtest.h>

// Animate and the flips drive sprites.

#include <string>
#include <vector>

#include "orv/actions/Actions.h"
#include "orv/base/Log.h"
#include "orv/base/Ref.h"
#include "orv/base/RefPtr.h"
#include "orv/director/Director.h"
#include "orv/scene/Animation.h"
#include "orv/scene/Scene.h"
#include "orv/scene/Sprite.h"
#include "orv/scene/SpriteFrame.h"
#include "orv/scene/Texture2D.h"

using namespace orv;

namespace {

class SpriteActions : public ::testing::Test {
public:
    void SetUp() override {
        // Must be read before the Director or any other object is created, or the comparison in
        // TearDown would miss them.
        baseline_ = Ref::liveObjectCount();
        Director::getInstance()->runWithScene(Scene::create());
        // The scene is stepped once before getRunningScene() is asked for it.
        Director::getInstance()->mainLoop(1.0f / 60);
        scene_ = Director::getInstance()->getRunningScene();
        Texture2D* atlas = Texture2D::create("atlas.png", Size(256, 64));
        for (int i = 0; i < 4; ++i) {
            frames_.push_back(SpriteFrame::create(atlas, Rect(64.0f * i, 0, 64, 64)));
            frames_.back()->retain();
        }
        sprite_ = Sprite::create();
        scene_->addChild(sprite_);
        original_ = SpriteFrame::create(atlas, Rect(0, 0, 8, 8));
        original_->retain();
        sprite_->setDisplayFrame(original_);
    }
    void TearDown() override {
        // The handler set by countAsserts holds a pointer to this fixture, so it must be gone
        // before the fixture is.
        resetAssertHandler();
        for (SpriteFrame* frame : frames_)
            frame->release();
        frames_.clear();
        original_->release();
        Director::destroyInstance();
        EXPECT_EQ(Ref::liveObjectCount(), baseline_);
    }
    static void step(int frames) { Director::getInstance()->runFrames(frames); }
    // Which of the test frames the sprite shows, -1 for another.
    int shown() const {
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            // Compares pointers, so an equal rectangle in another SpriteFrame object does not
            // count as a match.
            if (sprite_->displayFrame() == frames_[i])
                return static_cast<int>(i);
        }
        return -1;
    }
    // Replaces the assert handler with one that only counts, so a test can go on past a reported
    // misuse. The returned value is the count so far, not a later one.
    int countAsserts() {
        setAssertHandler([this](const std::string&) { ++asserts_; });
        return asserts_;
    }

    long baseline_ = 0;
    Scene* scene_ = nullptr;
    Sprite* sprite_ = nullptr;
    SpriteFrame* original_ = nullptr;
    // Retained by the fixture.
    std::vector<SpriteFrame*> frames_;
    int asserts_ = 0;
};

TEST_F(SpriteActions, AnimateShowsEachFrameForItsDelayOverEveryLoop) {
    // Two loops of 4 * 0.1 s take 0.8 s, or 48 frames; the duration checked below covers a single
    // loop, 0.4 s.
    Animation* animation = Animation::create(frames_, 0.1f, 2);
    sprite_->runAction(Animate::create(animation));
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.4f);
    // (frames stepped so far, frame shown): a frame shows from the frame its
    // time starts, 6 frames per 0.1 s at 60 fps.
    const std::pair<int, int> expected[] = {{1, 0},  {5, 0},  {6, 1},  {11, 1}, {12, 2},
                                            {18, 3}, {23, 3}, {24, 0}, {30, 1}, {48, 3}};
    int stepped = 0;
    for (const auto& [frames, index] : expected) {
        step(frames - stepped);
        stepped = frames;
        EXPECT_EQ(shown(), index) << "after " << frames << " frames";
    }
    EXPECT_EQ(sprite_->numberOfRunningActions(), 0u);
    EXPECT_EQ(shown(), 3) << "the last frame stays";
}

TEST_F(SpriteActions, AnimateRestoresTheOriginalFrameWhenItEndsOrIsStopped) {
    // Held here because two Animate actions use it in turn, and the first has finished before the
    // second is made.
    RefPtr<Animation> animation = Animation::create(frames_, 0.1f);
    animation->setRestoreOriginalFrame(true);
    sprite_->runAction(Animate::create(animation.get()));
    step(24);
    EXPECT_EQ(sprite_->displayFrame(), original_);

    Action* running = sprite_->runAction(Animate::create(animation.get()));
    // 8 frames are about 0.13 s, inside the second picture, so the stop comes in mid-animation and
    // still has to restore the original.
    step(8);
    EXPECT_EQ(shown(), 1);
    sprite_->stopAction(running);
    EXPECT_EQ(sprite_->displayFrame(), original_);
}

TEST_F(SpriteActions, AReversedAnimatePlaysBackwards) {
    sprite_->runAction(Animate::create(Animation::create(frames_, 0.1f))->reverse());
    std::vector<int> seen;
    for (int i = 0; i < 24; ++i) {
        step(1);
        // Keeps only changes, so 24 steps shrink to the order in which the pictures appeared.
        if (seen.empty() || seen.back() != shown())
            seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0}));
}

TEST_F(SpriteActions, ACardFlipMirrorsTurnsAndShowsTheFront) {
    SpriteFrame* front = frames_[2];
    // The flip and the call take no time, so the call falls between the two orbits: 0.1 s is 6
    // frames and 0.15 s another 9, as the steps below count.
    sprite_->runAction(Sequence::create({
        FlipX::create(true),
        OrbitCamera::create(0.1f, 1, 0, 0, 90, 20, 0),
        CallFuncN::create([front](Node* n) { static_cast<Sprite*>(n)->setDisplayFrame(front); }),
        OrbitCamera::create(0.15f, 1, 0, 90, 90, 20, 0),
    }));
    step(1);
    EXPECT_TRUE(sprite_->isFlipX());
    EXPECT_EQ(sprite_->displayFrame(), original_);
    step(5);
    EXPECT_EQ(shown(), 2) << "the front shows once the face is edge-on";
    step(9);
    // The second orbit starts at 90 and turns by 90 more, which leaves the card at 180.
    EXPECT_EQ(getNodeCamera(sprite_).angleZ, 180);
    EXPECT_EQ(sprite_->getAxisTurn(), 180) << "the renderer reads the turn from the sprite";
    EXPECT_EQ(sprite_->getAxisTilt(), 20);

    // Reversing FlipX(true) gives a flip to false, which undoes the mirroring left by the card
    // flip.
    sprite_->runAction(Sequence::create(FlipY::create(true), FlipX::create(true)->reverse()));
    step(1);
    EXPECT_FALSE(sprite_->isFlipX());
    EXPECT_TRUE(sprite_->isFlipY());
}

TEST_F(SpriteActions, SpriteActionsOnAPlainNodeOrWithoutFramesAreReported) {
    countAsserts();
    Node* node = Node::create();
    scene_->addChild(node);
    node->runAction(Animate::create(Animation::create(frames_, 0.1f)));
    node->runAction(FlipX::create(true));
    step(30);
    // One report for each action, although 30 frames have passed: a misuse must not be reported
    // again every frame.
    EXPECT_EQ(asserts_, 2);

    asserts_ = 0;
    // Both a missing animation and one without frames give null plus a report, so nothing unusable
    // reaches runAction.
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    EXPECT_EQ(Animate::create(Animation::create()), nullptr);
    EXPECT_EQ(asserts_, 2);
}

}  // namespace
