/*
 * Runs actions on nodes and compares the values they leave: position, scale, rotation, opacity,
 * colour, camera angles and progress. Most tests set a known start, let the action finish or stop
 * halfway, and compare with numbers worked out by hand. A comparable record of a node's state
 * serves both as start and as expectation. Tests of refused input first put in a handler that
 * collects failed checks, which the fixture takes out again afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/StageTest.h"
#include "orv/actions/ActionManager.h"
#include "orv/actions/Actions.h"
#include "orv/base/Log.h"
#include "orv/base/Ref.h"
#include "orv/base/RefPtr.h"
#include "orv/director/Director.h"
#include "orv/scene/Animation.h"
#include "orv/scene/Node.h"
#include "orv/scene/Scene.h"

using namespace orv;

namespace {


class ActionValues : public StageTest {
public:
    void SetUp() override {
        StageTest::SetUp();
        stage();
    }
    // The handler goes first because it captures the fixture. The camera count comes after the
    // base tear-down, since the nodes, and with them their camera states, have to be gone by then.
    void TearDown() override {
        resetAssertHandler();
        StageTest::TearDown();
        EXPECT_EQ(nodeCameraCount(), 0u) << "camera states outlived their nodes";
    }

    // Hides the inherited step and is static, so that the static finish can use it. There is no
    // frame count here; these tests look at values only.
    static void step(int frames) { Director::getInstance()->runFrames(frames); }
    // Runs the action on the node until it is done (at most 10 s).
    static void finish(Node* node, Action* action) {
        // The action has to be usable on this node, since the loop waits for the node's action
        // count to reach zero: another action still running on the node would keep it waiting too.
        // The fatal check at the end leaves only this helper, not the test that called it.
        node->runAction(action);
        for (int i = 0; i < 600 && node->numberOfRunningActions() > 0; ++i)
            step(1);
        ASSERT_EQ(node->numberOfRunningActions(), 0u) << "the action did not end";
    }
    // Collects the broken preconditions instead of stopping on them.
    std::vector<std::string>& captureAsserts() {
        // With this handler set, a failed check is recorded and the code goes on with its refusal
        // path. The returned reference is the live list, so a test can keep it, see later reports
        // and clear it between cases.
        setAssertHandler([this](const std::string& message) { asserts_.push_back(message); });
        return asserts_;
    }

    std::vector<std::string> asserts_;
};

// The state the actions below change, in one comparable record.
struct Look {
    Point position;
    float scaleX, scaleY, rotation;
    int opacity;
    Color3B color;

    static Look of(const Node* n) {
        return {n->getPosition(), n->getScaleX(),  n->getScaleY(),
                n->getRotation(), n->getOpacity(), n->getColor()};
    }
    void applyTo(Node* n) const {
        n->setPosition(position);
        n->setScaleX(scaleX);
        n->setScaleY(scaleY);
        n->setRotation(rotation);
        n->setOpacity(static_cast<std::uint8_t>(opacity));
        n->setColor(color);
    }
};

// Floats may differ by the tolerance, but opacity and colour are whole numbers and must match
// exactly.
void expectNear(const Look& a, const Look& b, float tolerance) {
    EXPECT_NEAR(a.position.x, b.position.x, tolerance);
    EXPECT_NEAR(a.position.y, b.position.y, tolerance);
    EXPECT_NEAR(a.scaleX, b.scaleX, tolerance);
    EXPECT_NEAR(a.scaleY, b.scaleY, tolerance);
    EXPECT_NEAR(a.rotation, b.rotation, tolerance);
    EXPECT_EQ(a.opacity, b.opacity);
    EXPECT_EQ(a.color, b.color);
}

// Compares exactly and is true as soon as one field has changed. It guards against an action that
// does nothing and would then seem to come back to its start perfectly.
bool differs(const Look& a, const Look& b) {
    return a.position != b.position || a.scaleX != b.scaleX || a.scaleY != b.scaleY ||
           a.rotation != b.rotation || a.opacity != b.opacity || a.color != b.color;
}

// Values such as 0.7 and 0.9 have no exact binary form, so an end computed as start plus
// difference could miss by a rounding error. The rotation lies just below a full turn, so turning
// to 10 has to cross zero.
const Look kStart{Point(0.7f, -0.2f), 0.9f, 1.1f, 350.0f, 200, Color3B(100, 150, 200)};

// Works on a copy, so the shared start stays untouched and each expectation names only the fields
// its action may change.
Look with(Look look, const std::function<void(Look&)>& change) {
    change(look);
    return look;
}

TEST_F(ActionValues, ToActionsEndExactlyOnTheirValues) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
        Look end;
    };
    // The rotation ends at 370, not 10: from 350 the short way is 20 degrees forward, and the
    // angle is not wrapped back.
    const Case cases[] = {
        {"move to", [] { return MoveTo::create(0.35f, Point(0.1f, 0.3f)); },
         with(kStart, [](Look& l) { l.position = Point(0.1f, 0.3f); })},
        {"scale to", [] { return ScaleTo::create(0.35f, 1.7f, 0.3f); },
         with(kStart, [](Look& l) { l.scaleX = 1.7f, l.scaleY = 0.3f; })},
        {"rotate to, forward across zero", [] { return RotateTo::create(0.35f, 10); },
         with(kStart, [](Look& l) { l.rotation = 370; })},
        {"fade to", [] { return FadeTo::create(0.35f, 77); },
         with(kStart, [](Look& l) { l.opacity = 77; })},
        {"tint to", [] { return TintTo::create(0.35f, 12, 200, 7); },
         with(kStart, [](Look& l) { l.color = Color3B(12, 200, 7); })},
        {"bezier to",
         [] {
             // The first two points only shape the curve; the last one is where the node must end.
             return BezierTo::create(0.35f, {Point(50, 80), Point(90, -40), Point(0.3f, 9.9f)});
         },
         with(kStart, [](Look& l) { l.position = Point(0.3f, 9.9f); })},
        {"place", [] { return Place::create(Point(-3.3f, 4.4f)); },
         with(kStart, [](Look& l) { l.position = Point(-3.3f, 4.4f); })},
        {"negative duration ends at once", [] { return MoveTo::create(-1, Point(5, 5)); },
         with(kStart, [](Look& l) { l.position = Point(5, 5); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        kStart.applyTo(node);
        finish(node, c.make());
        const Look end = Look::of(node);
        // Every field is compared without tolerance, the ones the action should leave alone
        // included.
        EXPECT_EQ(end.position, c.end.position);
        EXPECT_EQ(end.scaleX, c.end.scaleX);
        EXPECT_EQ(end.scaleY, c.end.scaleY);
        EXPECT_EQ(end.rotation, c.end.rotation);
        EXPECT_EQ(end.opacity, c.end.opacity);
        EXPECT_EQ(end.color, c.end.color);
    }
}

TEST_F(ActionValues, RotateToTakesTheShortWayRound) {
    struct Case {
        // The turn is the difference brought to the shorter side: 350 to 10 is -340, so +20, which
        // ends at 370 with 360 halfway. 10 to 350 becomes -20 and ends at -10. From 720 to 0 is
        // two whole turns, so nothing moves and the angle stays 720.
        float from, to, end, middle;
    } cases[] = {{350, 10, 370, 360}, {10, 350, -10, 0}, {0, 90, 90, 45}, {720, 0, 720, 720}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        Node* node = addNode();
        node->setRotation(c.from);
        node->runAction(RotateTo::create(1, c.to));
        step(30);
        EXPECT_NEAR(node->getRotation(), c.middle, 1e-2f);
        step(30);
        EXPECT_EQ(node->getRotation(), c.end);
    }
}

TEST_F(ActionValues, ByActionsAndTheirReversesComeBackToTheStart) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
    };
    // The tint stays inside the colour range: 100, 150, 200 becomes 150, 50, 230. If a channel hit
    // 0 or 255, the clamped part would be lost and the reverse could not restore it.
    const Case cases[] = {
        {"move by", [] { return MoveBy::create(0.2f, Point(30, -12)); }},
        {"scale by", [] { return ScaleBy::create(0.2f, 2.5f, 0.5f); }},
        {"rotate by", [] { return RotateBy::create(0.2f, -275); }},
        {"tint by", [] { return TintBy::create(0.2f, 50, -100, 30); }},
        {"bezier by",
         [] {
             return BezierBy::create(0.3f, {Point(0, 80), Point(40, 80), Point(40, 0)});
         }},
        {"sequence",
         [] {
             return Sequence::create({MoveBy::create(0.1f, Point(10, 0)), DelayTime::create(0.05f),
                                      RotateBy::create(0.1f, 45)});
         }},
        {"spawn of unequal parts",
         [] {
             // The parts last 0.1 and 0.3 s, so the reverse has to keep the full 0.3 s and undo
             // both the move and the scale.
             return Spawn::create(MoveBy::create(0.1f, Point(10, 5)), ScaleBy::create(0.3f, 2));
         }},
        {"repeat", [] { return Repeat::create(MoveBy::create(0.05f, Point(3, 1)), 4); }},
        {"eased", [] { return EaseBackInOut::create(MoveBy::create(0.2f, Point(-20, 7))); }},
        {"elastic with a period",
         [] { return EaseElasticIn::create(RotateBy::create(0.3f, 90), 0.8f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        kStart.applyTo(node);
        FiniteTimeAction* action = c.make();
        // Kept past the frame that drains the pool.
        RefPtr<FiniteTimeAction> back = action->reverse();
        ASSERT_TRUE(back);
        EXPECT_FLOAT_EQ(back->getDuration(), action->getDuration());
        finish(node, action);
        // Without this check an action and a reverse that both do nothing would pass.
        EXPECT_TRUE(differs(Look::of(node), kStart)) << "the action changed nothing";
        finish(node, back.get());
        expectNear(Look::of(node), kStart, 1e-3f);
    }
}

TEST_F(ActionValues, FadeInStartsTransparentAndFadeOutStartsWhereTheNodeIs) {
    Node* node = addNode();
    node->runAction(FadeIn::create(1));
    step(1);
    // One of 60 frames brings 255 / 60, about 4, so a limit of 5 holds only if the fade starts
    // from 0 and not from the node's current 255.
    EXPECT_LE(node->getOpacity(), 5) << "a fresh, opaque node must still fade in";
    step(59);
    EXPECT_EQ(node->getOpacity(), 255);

    node->setOpacity(100);
    node->runAction(FadeOut::create(1));
    step(1);
    // After one frame about 98 of the 100 remain. A fade that started from full opacity would jump
    // up to about 250 instead.
    EXPECT_LE(node->getOpacity(), 100);
    EXPECT_GE(node->getOpacity(), 95);
    step(59);
    EXPECT_EQ(node->getOpacity(), 0);
}

// Target for selector calls: it counts the plain ones and remembers the node passed to the other
// kind. That node is stored as a bare pointer and is meant for comparison only.
class Caller : public Node {
public:
    static Caller* create() {
        auto* caller = new Caller();
        caller->autorelease();
        return caller;
    }
    void onCall() { ++calls; }
    void onCallWith(Node* node) { lastNode = node; }
    int calls = 0;
    Node* lastNode = nullptr;
};

TEST_F(ActionValues, InstantsChangeTheNodeInTheFrameTheyRun) {
    Node* node = addNode();
    Caller* caller = Caller::create();
    scene_->addChild(caller);
    Node* seen = nullptr;
    // Everything before the delay belongs to frame 1. The delay takes 6 frames counted from that
    // same frame, so the five further steps reach the toggle and the place.
    node->runAction(Sequence::create({
        Hide::create(),
        CallFuncN::create([&](Node* n) { seen = n; }),
        CallFunc::create(caller, orv_callfunc_selector(Caller::onCall)),
        CallFuncN::create(caller, orv_callfuncN_selector(Caller::onCallWith)),
        DelayTime::create(0.1f),
        ToggleVisibility::create(),
        Place::create(Point(7, 8)),
    }));
    step(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(seen, node);
    EXPECT_EQ(caller->calls, 1);
    EXPECT_EQ(caller->lastNode, node);
    step(5);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Point(7, 8));

    // The reverse of hiding shows the node, so after both instants in one frame it must be
    // visible.
    node->runAction(Sequence::create(Hide::create(), Hide::create()->reverse()));
    step(1);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionValues, ASelectorCallKeepsItsTargetAliveUntilTheCallIsGone) {
    Caller* caller = Caller::create();
    // Test and call each need their own reference here, because the next frame drains the pool
    // that held the new objects.
    caller->retain();
    CallFunc* call = CallFunc::create(caller, orv_callfunc_selector(Caller::onCall));
    call->retain();
    step(1);
    // Gives up the test's reference, which leaves the one held by the call. From here on the
    // caller may be used only while the call exists, so its count is read before the call is
    // released.
    caller->release();
    EXPECT_EQ(caller->getReferenceCount(), 1u) << "the call holds the only reference";
    Node* node = addNode();
    node->runAction(call);
    step(1);
    EXPECT_EQ(caller->calls, 1);
    call->release();
}

TEST_F(ActionValues, OrbitCameraTurnsACardFaceAboutItsVerticalAxis) {
    Node* face = addNode();
    // The first turn goes from 0 to 90 in 6 frames and the second from 90 to 180 in 9, so the
    // angle is 45 after 3 frames, 90 after 6 and 180 after 15.
    face->runAction(Sequence::create(OrbitCamera::create(0.1f, 1, 0, 0, 90, 20, 0),
                                     OrbitCamera::create(0.15f, 1, 0, 90, 90, 20, 0)));
    // Starting the action does not yet give the node a camera state; it appears once frames are
    // stepped.
    EXPECT_FALSE(hasNodeCamera(face));
    step(3);
    EXPECT_NEAR(getNodeCamera(face).angleZ, 45, 1e-3f);
    EXPECT_EQ(getNodeCamera(face).angleX, 20);
    step(3);
    EXPECT_NEAR(getNodeCamera(face).angleZ, 90, 1e-3f);
    step(9);
    EXPECT_EQ(face->numberOfRunningActions(), 0u);
    EXPECT_EQ(getNodeCamera(face).angleZ, 180);

    face->stopAllActions();
    EXPECT_EQ(getNodeCamera(face).angleZ, 180) << "a turned card stays turned";

    // Forward, this goes from angle 180 to 0, radius 1 to 1.5 and tilt 20 to 0. The reverse plays
    // it backwards, so it ends on the starting values 180, 1 and 20.
    finish(face, OrbitCamera::create(0.2f, 1, 0.5f, 180, -180, 20, -20)->reverse());
    EXPECT_EQ(getNodeCamera(face).angleZ, 180);
    EXPECT_EQ(getNodeCamera(face).radius, 1);
    EXPECT_EQ(getNodeCamera(face).angleX, 20);
    face->removeFromParent();
    step(1);
    EXPECT_EQ(nodeCameraCount(), 0u);
}

// Smallest node that can take a percentage. It starts at 20, so a progress action that wrongly
// began at 0 would show halfway.
class Gauge : public Node, public ProgressTarget {
public:
    static Gauge* create() {
        auto* gauge = new Gauge();
        gauge->autorelease();
        return gauge;
    }
    void setPercentage(float percentage) override { percentage_ = percentage; }
    float getPercentage() const override { return percentage_; }

private:
    float percentage_ = 20;
};

TEST_F(ActionValues, ProgressActionsDriveAProgressTarget) {
    Gauge* gauge = Gauge::create();
    scene_->addChild(gauge);
    gauge->runAction(ProgressTo::create(0.5f, 80));
    step(15);
    // Half of the way from 20 to 80 is 50; starting from 0 it would be 40.
    EXPECT_NEAR(gauge->getPercentage(), 50, 1e-3f);
    step(15);
    EXPECT_EQ(gauge->getPercentage(), 80);

    // The reverse swaps the two ends, so it runs from 0 up to 100.
    finish(gauge, ProgressFromTo::create(0.5f, 100, 0)->reverse());
    EXPECT_EQ(gauge->getPercentage(), 100);

    auto& asserts = captureAsserts();
    // A plain node has no percentage to drive. The action still has to end, and the problem is
    // reported once and not in every one of its 6 frames.
    finish(addNode(), ProgressTo::create(0.1f, 50));
    EXPECT_EQ(asserts.size(), 1u) << "a node without a percentage is reported";
}

TEST_F(ActionValues, BadArgumentsGiveNullAndSayWhy) {
    auto& asserts = captureAsserts();
    // Gives each case a new valid action, so the only fault is the argument under test. The shared
    // one exists for the case that passes the same action twice; no frame is stepped in this test,
    // so the pool keeps it alive.
    auto move = [] { return MoveBy::create(1, Point(1, 1)); };
    MoveBy* shared = move();
    const std::vector<std::pair<const char*, std::function<Ref*()>>> cases = {
        {"empty sequence", [] { return Sequence::create(std::vector<FiniteTimeAction*>()); }},
        {"null in a sequence",
         [&] {
             return Sequence::create({move(), nullptr});
         }},
        {"null in a spawn", [&] { return Spawn::create(nullptr, move()); }},
        {"same action twice in a spawn", [&] { return Spawn::create(shared, shared); }},
        {"repeat of null", [] { return Repeat::create(nullptr, 2); }},
        {"repeat zero times", [&] { return Repeat::create(move(), 0); }},
        {"repeat forever of null", [] { return RepeatForever::create(nullptr); }},
        {"speed of null", [] { return Speed::create(nullptr, 1); }},
        {"negative speed", [&] { return Speed::create(move(), -1); }},
        {"ease of null", [] { return EaseBounceOut::create(nullptr); }},
        {"ease rate zero", [&] { return EaseIn::create(move(), 0); }},
        {"elastic period zero", [&] { return EaseElasticOut::create(move(), 0); }},
        {"animation with a null frame",
         [] { return Animation::create(std::vector<SpriteFrame*>{nullptr}, 0.1f); }},
        {"animation played zero times",
         [] { return Animation::create(std::vector<SpriteFrame*>(), 0.1f, 0); }},
        {"empty function", [] { return CallFunc::create(std::function<void()>()); }},
        {"null selector target",
         [] { return CallFuncN::create(nullptr, orv_callfuncN_selector(Caller::onCallWith)); }},
    };
    // The list is cleared for each case because exactly one report is expected: the first failed
    // check must end the creation, without follow-up reports from further in.
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        asserts.clear();
        EXPECT_EQ(make(), nullptr);
        EXPECT_EQ(asserts.size(), 1u);
    }
}

TEST_F(ActionValues, ARunningActionIsRefusedElsewhereButItsCloneRuns) {
    Node* first = addNode();
    Node* second = addNode();
    // Held by reference because it is used again after it has ended, when nothing else would keep
    // it alive. The nested ease and repeat make the clone copy more than one level.
    RefPtr<Sequence> chain = Sequence::create({MoveBy::create(0.1f, Point(10, 0)),
                                               EaseSineOut::create(ScaleTo::create(0.1f, 2)),
                                               Repeat::create(RotateBy::create(0.05f, 30), 2)});
    first->runAction(chain.get());
    auto& asserts = captureAsserts();
    // An action keeps the state of one run, so a second node has to be refused while the first
    // still uses it: one report, and nothing is started.
    second->runAction(chain.get());
    EXPECT_EQ(asserts.size(), 1u);
    EXPECT_EQ(second->numberOfRunningActions(), 0u);

    second->runAction(chain->clone());
    // The chain takes 0.1 + 0.1 + 2 * 0.05 s, which is 18 frames, so both nodes are done after 30.
    // Two rounds of 30 degrees make 60.
    step(30);
    for (Node* node : {first, second}) {
        EXPECT_EQ(node->getPositionX(), 10);
        EXPECT_EQ(node->getScale(), 2);
        EXPECT_EQ(node->getRotation(), 60);
    }
    // Ended, the original may run again.
    first->runAction(chain.get());
    EXPECT_EQ(first->numberOfRunningActions(), 1u);
}

}  // namespace
