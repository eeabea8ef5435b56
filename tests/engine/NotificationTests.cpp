/*
 * Tests the notification center: who hears a post, in what order, and what happens when observers
 * come and go while one is being delivered. Listeners and lambdas append to one shared list of
 * strings, so a single comparison checks both the receivers and their order. The center is a
 * singleton, so the fixture destroys it after a test and the next one starts with no
 * registrations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orv/base/AutoreleasePool.h"
#include "orv/base/String.h"
#include "orv/services/NotificationCenter.h"

using namespace orv;

namespace {

// An observer that logs what it heard.
class Listener : public Ref {
public:
    Listener(std::vector<std::string>* heard, std::string id) : heard_(heard), id_(std::move(id)) {}
    void onNotice(Ref* object) {
        // The cast gives null both for a post without an object and for an object that is not a
        // String, so both are logged as "-".
        auto* text = dynamic_cast<String*>(object);
        heard_->push_back(id_ + ":" + (text ? text->getString() : "-"));
    }

private:
    std::vector<std::string>* heard_;
    std::string id_;
};

class NotificationTest : public ::testing::Test {
protected:
    void TearDown() override {
        NotificationCenter::destroyInstance();
        AutoreleasePool::getInstance()->clear();
    }
    NotificationCenter* center = NotificationCenter::getInstance();
    std::vector<std::string> heard;
};

}  // namespace

TEST_F(NotificationTest, ObserversHearTheirNameAndObjectInTheOrderAdded) {
    Listener a(&heard, "a"), b(&heard, "b"), c(&heard, "c");
    String* manager = String::create("manager");
    String* other = String::create("other");
    center->addObserver(&a, orv_callfuncO_selector(Listener::onNotice), "RequestErrorNotification");
    // b names manager as its object, so it hears that post but neither the one about other nor the
    // one without an object.
    center->addObserver(&b, orv_callfuncO_selector(Listener::onNotice), "RequestErrorNotification",
                        manager);
    center->addObserver(
        &c, [&](Ref*) { heard.push_back("c:lambda"); }, "applicationDidEnterBackground_noti");
    // A second registration of the same target and name is ignored.
    center->addObserver(&a, orv_callfuncO_selector(Listener::onNotice), "RequestErrorNotification");

    center->postNotification("RequestErrorNotification", manager);
    center->postNotification("RequestErrorNotification", other);
    center->postNotification("RequestErrorNotification");
    center->postNotification("applicationDidEnterBackground_noti");
    center->postNotification("nobody listens");
    EXPECT_EQ(heard,
              (std::vector<std::string>{"a:manager", "b:manager", "a:other", "a:-", "c:lambda"}));

    heard.clear();
    center->removeObserver(&a, "RequestErrorNotification");
    center->postNotification("RequestErrorNotification", manager);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:manager"}));
    EXPECT_EQ(center->removeAllObservers(&b), 1);
    EXPECT_EQ(center->removeAllObservers(&c), 1);
    EXPECT_EQ(center->observerCount(), 0u);
}

TEST_F(NotificationTest, RemovalsAndAdditionsDuringAPostAreSafe) {
    Listener late(&heard, "late");
    auto* doomed = new Listener(&heard, "doomed");
    Listener self(&heard, "self");

    // The first observer removes itself and destroys a later one.
    center->addObserver(
        &self,
        [&](Ref*) {
            heard.push_back("self");
            // The handler still needs its captures after this removal, so the center must not
            // destroy a callable that is running.
            center->removeObserver(&self, "MapLevelNodeCancelSelectedNotification");
            center->removeAllObservers(doomed);
            // This drops the one reference from new, so delivering to doomed later in the same
            // post would touch a freed object.
            doomed->release();
            center->addObserver(&late, orv_callfuncO_selector(Listener::onNotice),
                                "MapLevelNodeCancelSelectedNotification");
        },
        "MapLevelNodeCancelSelectedNotification");
    center->addObserver(doomed, orv_callfuncO_selector(Listener::onNotice),
                        "MapLevelNodeCancelSelectedNotification");

    center->postNotification("MapLevelNodeCancelSelectedNotification");
    EXPECT_EQ(heard, (std::vector<std::string>{"self"})) << "the removed and the added stay silent";

    heard.clear();
    center->postNotification("MapLevelNodeCancelSelectedNotification");
    EXPECT_EQ(heard, (std::vector<std::string>{"late:-"}));
}

TEST_F(NotificationTest, ObserversAreNotRetained) {
    auto* target = new Listener(&heard, "t");
    center->addObserver(target, orv_callfuncO_selector(Listener::onNotice), "n");
    // Still the one reference from new: registering adds none, so the owner must unregister a
    // target before releasing it.
    EXPECT_EQ(target->getReferenceCount(), 1u);
    center->removeAllObservers(target);
    target->release();
}
