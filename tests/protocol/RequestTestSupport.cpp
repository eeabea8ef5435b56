/*
 * Prepares each request test by pointing the game at the loopback server, registering the
 * recording screen as the manager's delegate and counting the manager's error notifications. The
 * target object made in setup is the key by which teardown takes that subscription away again.
 * settle steps frames until the network and the main-thread queue have both stayed idle.
 */
#include "protocol/RequestTestSupport.h"

#include "UserManager/UserManager.h"
#include "orv/base/String.h"
#include "orv/director/Director.h"
#include "orv/net/HttpClient.h"
#include "orv/services/NotificationCenter.h"

namespace {

// Observers are identified by a target object.
class ObserverTarget : public orv::Ref {
public:
    ObserverTarget() = default;
};

}  // namespace

void RequestTest::SetUp() {
    ProtocolTest::SetUp();
    ASSERT_TRUE(server.isListening());
    useServerUrl(server.url());
    manager()->setDelegate(&screen);
    auto* target = new ObserverTarget();
    observer_.reset(target);
    // reset took a reference of its own, so the one from creation is given up and observer_ alone
    // keeps the target alive.
    target->release();
    orv::NotificationCenter::getInstance()->addObserver(
        target,
        [this](orv::Ref* object) {
            EXPECT_EQ(object, GameRequestManager::shareRequestManager());
            ++errorNotifications_;
        },
        GameRequestManager::kRequestErrorNotification);
}

void RequestTest::TearDown() {
    // Comes before observer_ is reset, because the lookup needs that pointer and the callback
    // writes to this test.
    orv::NotificationCenter::getInstance()->removeAllObservers(observer_.get());
    observer_.reset();
    screen.lastReply.reset();
    ProtocolTest::TearDown();
}

void RequestTest::logIn(const std::string& token, const std::string& serverUrl) {
    orv::RefPtr<orv::Dictionary> user = orv::Dictionary::create();
    user->setString("1", "UserLogin");
    user->setString(token, "UserToken");
    if (!serverUrl.empty())
        user->setString(serverUrl, "ServerUrl");
    user->setString("1", "CurTaskLevel");
    UserManager::sharedUserManager()->userManagerSetUserInfoData(user.get());
}

bool RequestTest::settle(double seconds) {
    // The client stops counting an answer just before it hands it to the
    // main thread, so quiet must hold over a few frames.
    int quietFrames = 0;
    return runUntil(
        [&quietFrames] {
            bool quiet = orv::HttpClient::getInstance()->pendingRequestCount() == 0 &&
                         orv::Director::getInstance()->pendingMainThreadTasks() == 0;
            // One busy frame starts the count over: quiet, quiet, busy, quiet still needs two more
            // quiet frames.
            quietFrames = quiet ? quietFrames + 1 : 0;
            return quietFrames >= 3;
        },
        seconds);
}
