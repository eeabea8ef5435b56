#include <gtest/gtest.h>

#include <new>
#include <string>

#include "orv/base/Array.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Ref.h"

using namespace orv;

namespace {

// A Ref whose set-up succeeds or fails on request, with an init under
// another name and one that hands the object to a holder before failing.
class Widget : public Ref {
public:
    bool init(int size, const std::string& name) {
        size_ = size;
        name_ = name;
        return size >= 0;
    }
    bool initJoining(Array* holder, bool succeed) {
        holder->addObject(this);
        return succeed;
    }
    int size() const { return size_; }
    const std::string& name() const { return name_; }

    static Widget* make() { return new (std::nothrow) Widget(); }

protected:
    Widget() = default;

private:
    int size_ = 0;
    std::string name_;
};

class CreateAutoreleased : public ::testing::Test {
protected:
    void TearDown() override {
        AutoreleasePool::getInstance()->clear();
        EXPECT_EQ(Ref::liveObjectCount(), baseline_) << "a created object outlived its pool";
    }
    long baseline_ = Ref::liveObjectCount();
};

}  // namespace

TEST_F(CreateAutoreleased, SuccessfulInitGetsItsArgumentsAndThePoolOwnsTheObject) {
    Widget* widget = createAutoreleased(Widget::make(), &Widget::init, 7, std::string("knob"));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->size(), 7);
    EXPECT_EQ(widget->name(), "knob");
    // The caller's reference went to the pool: draining it destroys the object.
    EXPECT_EQ(widget->getReferenceCount(), 1u);
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Ref::liveObjectCount(), baseline_);
}

TEST_F(CreateAutoreleased, FailedInitFreesTheObjectAtOnce) {
    // Member pointer and lambda forms, and a null allocation, all come back null
    // without leaving an object behind (nor one in the pool).
    EXPECT_EQ(createAutoreleased(Widget::make(), &Widget::init, -1, std::string()), nullptr);
    EXPECT_EQ(createAutoreleased(Widget::make(), [](Widget*) { return false; }), nullptr);
    EXPECT_EQ(createAutoreleased(static_cast<Widget*>(nullptr), &Widget::init, 1, std::string()),
              nullptr);
    EXPECT_EQ(Ref::liveObjectCount(), baseline_);
}

TEST_F(CreateAutoreleased, FailedInitLeavesAHolderItJoinedWithALiveObject) {
    Array* holder = Array::create();
    EXPECT_EQ(createAutoreleased(Widget::make(), &Widget::initJoining, holder, false), nullptr);
    ASSERT_EQ(holder->count(), 1u);
    EXPECT_EQ(holder->objectAtIndex(0)->getReferenceCount(), 1u);
}

TEST_F(CreateAutoreleased, ObjectWithoutInitIsOnlyAutoreleased) {
    Widget* widget = createAutoreleased(Widget::make());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->getReferenceCount(), 1u);
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Ref::liveObjectCount(), baseline_);
    EXPECT_EQ(createAutoreleased(static_cast<Widget*>(nullptr)), nullptr);
}
