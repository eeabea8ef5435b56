/*
 * Draws small scene trees into a recording renderer and checks the records: which nodes were
 * drawn, in what order, and with what opacity, world rectangle and clip. The fixture runs an empty
 * scene, a test hangs its nodes on it, and frame() advances the director by zero seconds so that
 * it draws without time passing. The walk visits a node's children with negative z, then the node,
 * then its other children, and brackets clipped subtrees with push and pop records.
 */
#include <gtest/gtest.h>

#include <vector>

#include "orv/director/Director.h"
#include "orv/render/RecordingRenderer.h"
#include "orv/scene/ClippingNode.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Scene.h"
#include "orv/scene/Sprite.h"
#include "orv/scene/Texture2D.h"

using namespace orv;

namespace {

// A running scene drawn into a recording renderer; the live-object count must
// be back at its baseline once the director is gone.
class RenderWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The baseline is taken before this test touches the director, so whatever the director
        // creates must be gone again after TearDown() too.
        baseline_ = Ref::liveObjectCount();
        Director::getInstance()->setRenderer(&recorder_);
        scene_ = Scene::create();
        Director::getInstance()->runWithScene(scene_);
    }
    void TearDown() override {
        Director::destroyInstance();
        EXPECT_EQ(Ref::liveObjectCount(), baseline_) << "nodes leaked";
    }
    // Draws one frame and returns what was drawn.
    const std::vector<DrawRecord>& frame() {
        // The next frame replaces these records, so the returned reference must be read before
        // drawing again.
        Director::getInstance()->mainLoop(0);
        return recorder_.records();
    }
    static Sprite* sprite(float width, float height) {
        return Sprite::createWithTexture(Texture2D::create("box.png", Size(width, height)));
    }

    RecordingRenderer recorder_;
    Scene* scene_ = nullptr;
    long baseline_ = 0;
};

}  // namespace

TEST_F(RenderWalkTest, DrawsInZOrderAndSkipsInvisibleSubtrees) {
    Sprite* parent = sprite(10, 10);
    Sprite* below = sprite(4, 4);       // z -1: before its parent
    Sprite* firstEqual = sprite(4, 4);  // z 0, added first
    LabelTTF* secondEqual = LabelTTF::create("x", "Helvetica Bold", 18);
    Sprite* above = sprite(4, 4);
    Sprite* hidden = sprite(4, 4);
    Sprite* insideHidden = sprite(4, 4);
    Sprite* back = sprite(4, 4);  // z -5 on the scene: first of all

    scene_->addChild(parent, 1);
    scene_->addChild(back, -5);
    parent->addChild(above, 3);
    parent->addChild(firstEqual, 0);
    parent->addChild(secondEqual, 0);
    parent->addChild(below, -1);
    parent->addChild(hidden, 2);
    hidden->addChild(insideHidden);
    hidden->setVisible(false);

    frame();
    // Depth is compared among siblings: back and parent are ordered by their z on the scene, and
    // then parent's subtree is drawn as a block, sorted by the children's own z.
    const std::vector<const Node*> expected = {back, below, parent, firstEqual, secondEqual, above};
    EXPECT_EQ(recorder_.drawnNodes(), expected);
    // No clips are pushed here, so record 4 belongs to the fifth node, secondEqual.
    EXPECT_EQ(recorder_.records()[4].kind, DrawRecord::Kind::Label);

    // Reordering to an equal z moves the node after its equals.
    parent->reorderChild(firstEqual, 0);
    hidden->setVisible(true);
    frame();
    const std::vector<const Node*> reordered = {back,       below,  parent,       secondEqual,
                                                firstEqual, hidden, insideHidden, above};
    EXPECT_EQ(recorder_.drawnNodes(), reordered);
}

TEST_F(RenderWalkTest, OpacityCascadeAndTransformsReachTheDrawCall) {
    ColorLayer* shade = ColorLayer::create(Color4B(0, 0, 0, 128), 200, 100);
    shade->setPosition(10, 20);
    Sprite* card = sprite(55, 83);
    card->setOpacity(128);
    card->setPosition(100, 50);
    card->setScale(2);
    Sprite* alone = sprite(10, 10);
    // Set on the child itself, this cuts it off from shade's 128: it is drawn at its own 200, not
    // at 200 * 128 / 255 = 100.
    alone->setCascadeOpacityEnabled(false);
    alone->setOpacity(200);
    scene_->addChild(shade);
    shade->addChild(card);
    shade->addChild(alone);

    frame();
    const DrawRecord* layer = recorder_.find(shade);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->kind, DrawRecord::Kind::ColorRect);
    EXPECT_EQ(layer->opacity, 128);
    EXPECT_EQ(layer->worldRect, Rect(10, 20, 200, 100));

    const DrawRecord* cardDraw = recorder_.find(card);
    ASSERT_NE(cardDraw, nullptr);
    // 128 * 128 / 255 is 64.25, kept as 64.
    EXPECT_EQ(cardDraw->opacity, 64);
    // Centred on (110, 70) in the world at twice its size.
    EXPECT_NEAR(cardDraw->worldRect.getMidX(), 110, 1e-3);
    EXPECT_NEAR(cardDraw->worldRect.getMidY(), 70, 1e-3);
    EXPECT_NEAR(cardDraw->worldRect.size.width, 110, 1e-3);
    EXPECT_NEAR(cardDraw->worldRect.size.height, 166, 1e-3);
    EXPECT_EQ(cardDraw->detail, "box.png");

    EXPECT_EQ(recorder_.find(alone)->opacity, 200);

    // A later change reaches the next frame.
    shade->setOpacity(255);
    frame();
    EXPECT_EQ(recorder_.find(card)->opacity, 128);
}

TEST_F(RenderWalkTest, ClippingNodeCutsOnlyItsChildren) {
    // The scrolling tip strip: a 379 x 22 window centred on the node.
    ClippingNode* strip = ClippingNode::create(Rect(-189.5f, -11, 379, 22));
    strip->setPosition(240, 100);
    LabelTTF* text = LabelTTF::create("tip", "Helvetica Bold", 12);
    text->setPosition(300, 0);  // partly outside: the renderer cuts it
    strip->addChild(text);
    ClippingNode* inner = ClippingNode::create(Rect(0, 0, 50, 50));
    Sprite* innerChild = sprite(8, 8);
    inner->addChild(innerChild);
    strip->addChild(inner, 1);
    Sprite* after = sprite(4, 4);
    scene_->addChild(strip);
    scene_->addChild(after, 1);

    const std::vector<DrawRecord>& records = frame();
    using Kind = DrawRecord::Kind;
    std::vector<Kind> kinds;
    for (const DrawRecord& r : records)
        kinds.push_back(r.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::PushClip, Kind::Label, Kind::PushClip, Kind::Sprite,
                                        Kind::PopClip, Kind::PopClip, Kind::Sprite}));
    // A push without its pop would go on clipping whatever is drawn afterwards, here the sprite
    // after.
    EXPECT_EQ(recorder_.openClips(), 0u);
    EXPECT_EQ(recorder_.unbalancedPops(), 0u);

    // With the strip at (240, 100) the window starts at x 240 - 189.5 = 50.5 and y 100 - 11 = 89,
    // and ends at 429.5 and 111.
    const Rect window(50.5f, 89, 379, 22);
    EXPECT_EQ(records[0].worldRect, window);
    EXPECT_TRUE(records[1].clipped);
    EXPECT_EQ(records[1].clip, window);
    // Nested windows cut to their overlap.
    EXPECT_EQ(records[3].clipDepth, 2u);
    // The inner window spans y 100 to 150, but the outer one ends at 111, which leaves a height of
    // 11.
    EXPECT_EQ(records[3].clip, Rect(240, 100, 50, 11));
    EXPECT_FALSE(records[6].clipped);

    // Points on the edges count as inside: (50.5, 89) and (429.5, 111) are opposite corners of the
    // window, while half a unit further in x, at 430, is out.
    struct Case {
        Point world;
        bool inside;
    } cases[] = {{{240, 100}, true}, {{50.5f, 89}, true}, {{429.5f, 111}, true},
                 {{50, 100}, false}, {{240, 112}, false}, {{430, 100}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(strip->isPointInsideClip(c.world), c.inside) << c.world.x << "," << c.world.y;

    // Hidden, the window and everything in it are skipped.
    strip->setVisible(false);
    frame();
    EXPECT_EQ(recorder_.count(Kind::PushClip), 0u);
    EXPECT_EQ(recorder_.drawnNodes(), (std::vector<const Node*>{after}));
}

TEST_F(RenderWalkTest, EmptyClippingRegionHidesChildrenFromHitTests) {
    ClippingNode* empty = ClippingNode::create(Rect(0, 0, 0, 10));
    scene_->addChild(empty);
    // The point lies on the edge of a region with no width. Edges count as inside for the strip
    // above, so emptiness has to be handled separately.
    EXPECT_FALSE(empty->isPointInsideClip(Point(0, 0)));
    // Without a region the window is the content rectangle.
    ClippingNode* content = ClippingNode::create();
    // The size is set after creation, so the window must follow later changes instead of being
    // fixed in create().
    content->setContentSize(Size(30, 30));
    content->setPosition(100, 100);
    scene_->addChild(content);
    EXPECT_TRUE(content->isPointInsideClip(Point(115, 115)));
    EXPECT_FALSE(content->isPointInsideClip(Point(131, 115)));
}
