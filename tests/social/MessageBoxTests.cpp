// The mail panel: it flies in with an empty table, closes from its continue
// button, and leaves touch dispatch on.

#include "Social/SocailMessageBox.h"
#include "SocialTestSupport.h"
#include "orv/base/Array.h"
#include "orv/base/RefPtr.h"
#include "orv/base/String.h"
#include "orv/widgets/TableView.h"

namespace {

using MessageBoxTest = SocialTest;

TEST_F(MessageBoxTest, OpensEmptyAndClosesFromItsButtonWithTouchesOn) {
    orv::Array* messages = orv::Array::create();
    messages->addObject(orv::String::create("not read"));
    orv::RefPtr<SocailMessageBox> box(SocailMessageBox::create(messages));
    stage()->addChild(box.get(), SocailMessageBox::kMapZOrder);
    box->runAppearAnimationBegin(0.5f);
    EXPECT_FALSE(touchesOn()) << "touches wait for the board";
    step(1.0f);
    EXPECT_FALSE(box->isShown()) << "the delay comes first";
    step(0.6f);
    ASSERT_TRUE(box->isShown());
    EXPECT_TRUE(touchesOn());
    EXPECT_EQ(box->getBoard()->getPosition(), orv::Point(240, 160));
    EXPECT_EQ(box->getTable()->numberOfCells(), 0u);

    // A touch outside the board is swallowed; the continue button closes.
    tapAt(orv::Point(5, 5));
    EXPECT_TRUE(box->getParent());
    tapAt(centreOf(box->getContinueButton()));
    EXPECT_FALSE(touchesOn());
    step(1.1f);
    EXPECT_EQ(box->getParent(), nullptr);
    EXPECT_TRUE(touchesOn());
}

TEST_F(MessageBoxTest, TheMapsEntryPointAddsItFlying) {
    SocailMessageBox* box = SocailMessageBox::showOnMap(stage());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), stage());
    step(1.1f);
    EXPECT_TRUE(box->isShown());
    box->runDisappearAnimationBegin(0);
    box->runDisappearAnimationBegin(0);
    step(1.1f);
    EXPECT_TRUE(stage()->getChildren().empty());
    EXPECT_TRUE(touchesOn());
}

}  // namespace
