/*
 * Checks the ease curves at their ends, their symmetry, some known points and their reversal.
 * Tables hold small functions that wrap a given action in an ease, so one loop can test many
 * classes and build a fresh action for each. The curve itself is read by calling ease(t) on an
 * ease that is never run; its effect on a node is tested by driving update() by hand and then by
 * letting the Director run frames. Nodes need the stage that the fixture sets up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/StageTest.h"
#include "orv/actions/Actions.h"
#include "orv/base/Ref.h"
#include "orv/base/RefPtr.h"
#include "orv/director/Director.h"
#include "orv/scene/Node.h"
#include "orv/scene/Scene.h"

using namespace orv;

namespace {

using MakeEase = std::function<ActionEase*(ActionInterval*)>;

// The name labels failures through SCOPED_TRACE; make wraps the action it is given in the ease
// under test.
struct EaseCase {
    const char* name;
    MakeEase make;
};

// Every ease the engine has, with the rates and periods the game uses.
const std::vector<EaseCase>& allEases() {
    // Built on the first call and shared afterwards. It stores functions rather than eases, so no
    // action outlives the test that made it.
    static const std::vector<EaseCase> cases = {
        {"in 0.3", [](ActionInterval* a) { return EaseIn::create(a, 0.3f); }},
        {"in 2", [](ActionInterval* a) { return EaseIn::create(a, 2); }},
        {"out 2", [](ActionInterval* a) { return EaseOut::create(a, 2); }},
        {"in-out 2", [](ActionInterval* a) { return EaseInOut::create(a, 2); }},
        {"exponential in", [](ActionInterval* a) { return EaseExponentialIn::create(a); }},
        {"exponential out", [](ActionInterval* a) { return EaseExponentialOut::create(a); }},
        {"exponential in-out", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }},
        {"sine in", [](ActionInterval* a) { return EaseSineIn::create(a); }},
        {"sine out", [](ActionInterval* a) { return EaseSineOut::create(a); }},
        {"sine in-out", [](ActionInterval* a) { return EaseSineInOut::create(a); }},
        {"elastic in", [](ActionInterval* a) { return EaseElasticIn::create(a); }},
        {"elastic out 0.8", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.8f); }},
        {"elastic in-out", [](ActionInterval* a) { return EaseElasticInOut::create(a); }},
        {"bounce in", [](ActionInterval* a) { return EaseBounceIn::create(a); }},
        {"bounce out", [](ActionInterval* a) { return EaseBounceOut::create(a); }},
        {"bounce in-out", [](ActionInterval* a) { return EaseBounceInOut::create(a); }},
        {"back in", [](ActionInterval* a) { return EaseBackIn::create(a); }},
        {"back out", [](ActionInterval* a) { return EaseBackOut::create(a); }},
        {"back in-out", [](ActionInterval* a) { return EaseBackInOut::create(a); }},
    };
    return cases;
}

class Eases : public StageTest {
public:
    void SetUp() override {
        StageTest::SetUp();
        stage();
    }
};

TEST_F(Eases, EveryEaseStartsOnTheStartValueAndEndsExactlyOnTheEnd) {
    // These fractions have no exact float form, so start + (end - start) may round to a neighbour
    // of end. The equality checks below ask for the end value itself.
    const Point start(10.3f, 20.7f);
    const Point end(110.1f, -30.9f);
    for (const EaseCase& c : allEases()) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        scene_->addChild(node);
        node->setPosition(start);
        // The reference keeps the ease alive through both runs: while it is driven by hand no node
        // holds it, and it must still be there for runAction.
        RefPtr<ActionEase> ease = c.make(MoveTo::create(1, end));
        ASSERT_TRUE(ease);
        EXPECT_EQ(ease->getDuration(), 1.0f);

        // startWithTarget must come before update, since it gives the ease and its inner move the
        // node to work on.
        ease->startWithTarget(node);
        ease->update(0);
        EXPECT_EQ(node->getPosition(), start);
        ease->update(1);
        EXPECT_EQ(node->getPosition(), end);
        ease->stop();

        // MoveTo takes its start from where the node stands when the action starts, so the node is
        // put back before the second run.
        node->setPosition(start);
        node->runAction(ease.get());
        // One second is 60 frames: after 59 the action still runs and the 60th ends it, so it
        // finishes neither early nor late.
        Director::getInstance()->runFrames(59);
        EXPECT_EQ(node->numberOfRunningActions(), 1u);
        Director::getInstance()->runFrames(1);
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
        EXPECT_EQ(node->getPosition(), end);
    }
}

// Out curves are in curves turned half a turn, and in-out curves meet in the
// middle; a curve that breaks either shows a jump or a skew on screen.
TEST_F(Eases, OutMirrorsInAndInOutPassesTheMiddle) {
    // One in, out and in-out trio of the same curve. The powers flag marks the trio whose out
    // curve is the inverse of in rather than its mirror image.
    struct Family {
        const char* name;
        MakeEase in, out, inOut;
        bool powers = false;
    };
    const Family families[] = {
        {"exponential", [](ActionInterval* a) { return EaseExponentialIn::create(a); },
         [](ActionInterval* a) { return EaseExponentialOut::create(a); },
         [](ActionInterval* a) { return EaseExponentialInOut::create(a); }},
        {"sine", [](ActionInterval* a) { return EaseSineIn::create(a); },
         [](ActionInterval* a) { return EaseSineOut::create(a); },
         [](ActionInterval* a) { return EaseSineInOut::create(a); }},
        {"elastic", [](ActionInterval* a) { return EaseElasticIn::create(a, 0.8f); },
         [](ActionInterval* a) { return EaseElasticOut::create(a, 0.8f); },
         [](ActionInterval* a) { return EaseElasticInOut::create(a, 0.8f); }},
        {"bounce", [](ActionInterval* a) { return EaseBounceIn::create(a); },
         [](ActionInterval* a) { return EaseBounceOut::create(a); },
         [](ActionInterval* a) { return EaseBounceInOut::create(a); }},
        {"back", [](ActionInterval* a) { return EaseBackIn::create(a); },
         [](ActionInterval* a) { return EaseBackOut::create(a); },
         [](ActionInterval* a) { return EaseBackInOut::create(a); }},
        {"rate 3", [](ActionInterval* a) { return EaseIn::create(a, 3); },
         [](ActionInterval* a) { return EaseOut::create(a, 3); },
         [](ActionInterval* a) { return EaseInOut::create(a, 3); }, true},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(f.name);
        ActionEase* in = f.in(DelayTime::create(1));
        ActionEase* out = f.out(DelayTime::create(1));
        ActionEase* inOut = f.inOut(DelayTime::create(1));
        EXPECT_NEAR(inOut->ease(0.5f), 0.5f, 1e-5f);
        // The samples lie on both sides of 0.5, so both halves of the in-out curves are evaluated.
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            // At rate 3, in(0.5) = 0.125 and out(0.125) = 0.5. The mirror rule would fail here:
            // out(0.5) is the cube root, about 0.794, while 1 - in(0.5) is 0.875.
            if (f.powers) {
                // The power eases: out undoes in.
                EXPECT_NEAR(out->ease(in->ease(t)), t, 1e-5f) << "t = " << t;
            } else {
                // For sine at t = 0.5, in gives about 0.293 and out about 0.707, and the two add
                // up to 1.
                EXPECT_NEAR(out->ease(t), 1 - in->ease(1 - t), 1e-5f) << "t = " << t;
            }
            EXPECT_NEAR(inOut->ease(t), 1 - inOut->ease(1 - t), 1e-5f) << "t = " << t;
        }
    }
}

TEST_F(Eases, CurvesHaveTheirCharacteristicValues) {
    struct Case {
        const char* name;
        MakeEase make;
        float t;
        float expected;
    };
    // Worked values: 0.5 to the power 0.3 is 0.8122524, and the sine of a quarter of pi is
    // 0.7071068. For the exponential, 31 / 1023 is (2^5 - 1) / (2^10 - 1), a curve that starts at
    // exactly 0; a plain 2^(10(t - 1)) would give 1 / 32 here and would not start at 0.
    const Case cases[] = {
        {"in 2 is the square", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0.5f, 0.25f},
        {"out 2 is the square root", [](ActionInterval* a) { return EaseOut::create(a, 2); }, 0.25f,
         0.5f},
        {"in 0.3 starts fast", [](ActionInterval* a) { return EaseIn::create(a, 0.3f); }, 0.5f,
         0.8122524f},
        {"exponential in is slow to start",
         [](ActionInterval* a) { return EaseExponentialIn::create(a); }, 0.5f, 31.0f / 1023},
        {"sine out", [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.5f, 0.7071068f},
        {"elastic out overshoots by a quarter",
         [](ActionInterval* a) { return EaseElasticOut::create(a); }, 0.1f, 1.25f},
        {"bounce out lands first at 1/2.75",
         [](ActionInterval* a) { return EaseBounceOut::create(a); }, 1 / 2.75f, 1.0f},
        {"back in draws back below the start",
         [](ActionInterval* a) { return EaseBackIn::create(a); }, 0.5f, -0.0876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.make(DelayTime::create(1))->ease(c.t), c.expected, 1e-5f);
    }
}

TEST_F(Eases, ReversingAnEaseSwapsInAndOutAndKeepsItsParameter) {
    auto* in = EaseElasticIn::create(MoveBy::create(1, Point(10, 0)), 0.8f);
    // dynamic_cast gives null both for a wrong class and for a failed reverse, so the fatal check
    // has to come before the period is read.
    auto* back = dynamic_cast<EaseElasticOut*>(in->reverse());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getPeriod(), 0.8f);
    auto* rate =
        dynamic_cast<EaseOut*>(EaseIn::create(MoveBy::create(1, Point()), 0.3f)->reverse());
    ASSERT_NE(rate, nullptr);
    // The rate is carried over as it is, not turned into 1 / 0.3: swapping EaseIn for EaseOut
    // already inverts the curve.
    EXPECT_EQ(rate->getRate(), 0.3f);
    // An in-out curve is its own mirror image, so its reverse stays in the same class.
    EXPECT_NE(dynamic_cast<EaseBackInOut*>(EaseBackInOut::create(DelayTime::create(1))->reverse()),
              nullptr);
    // MoveTo has no reverse because it knows only its target; the ease must pass that null on
    // instead of wrapping it.
    EXPECT_EQ(EaseSineIn::create(MoveTo::create(1, Point()))->reverse(), nullptr)
        << "an ease of an action that cannot be reversed cannot be either";
}

}  // namespace
