// The loading curtain: its four arrival states, the touches it blocks, the
// retry alert after a failed exchange and the download progress box.

#include <fstream>
#include <sstream>

#include "HelperClass/LoadingSprite.h"
#include "HelperClass/OPLayer.h"
#include "NetworkManager/GameRequestManager.h"
#include "NetworkManager/GameRequestModel.h"
#include "UserManager/UserManager.h"
#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/ProgressTimer.h"
#include "orv/scene/Scene.h"
#include "orv/services/NotificationCenter.h"
#include "protocol/LoopbackServer.h"
#include "shell/ShellTestSupport.h"

namespace {

// Runs the loading curtain above a layer that counts touches and checks what the curtain reports,
// blocks and shows. CurtainTest::enter() stores the arrival state in UserManager, then builds a
// scene whose upper layer writes the curtain's callbacks down in the order they come. The retry
// test talks to a scripted loopback server, which fails first and then answers with a reply read
// by fixture(). The download test hands in the resource list and the progress reports itself.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(ORV_PROTOCOL_FIXTURES_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A curtain layer that writes down what its curtain tells it.
class RecordingLayer : public OPLayer {
public:
    // The animation choice is stored before init(), so isNeedLoadingAnimation() already answers
    // correctly if it is asked during the set-up. The layer is autoreleased, so the scene it is
    // added to has to keep it.
    static RecordingLayer* create(bool animate) {
        auto* layer = new RecordingLayer();
        layer->animate_ = animate;
        layer->init();
        layer->autorelease();
        return layer;
    }
    bool isNeedLoadingAnimation() override { return animate_; }
    void loadingSpriteAppearAnimationStart() override { heard.push_back("close begins"); }
    void loadingSpriteAppearAnimationEnd() override { heard.push_back("closed"); }
    void loadingSpriteDisappearAnimationStart() override { heard.push_back("open begins"); }
    void loadingSpriteDisappearAnimationEnd() override { heard.push_back("opened"); }
    void loadingSpriteNetworkRequestEnd() override { heard.push_back("requests done"); }
    // Holds the callbacks in the order they arrived; the tests compare both order and count, so a
    // callback that comes twice fails them.
    std::vector<std::string> heard;

private:
    bool animate_ = false;
};

class CurtainTest : public ShellTest {
protected:
    // The arrival state is set before the layer exists, just as a previous scene would leave it.
    // The counting layer is added first and so lies beneath the curtain's layer.
    RecordingLayer* enter(bool arriveClosed, bool animate) {
        UserManager::sharedUserManager()->setSceneExchangeLoadingSpriteIsAppear(arriveClosed);
        orv::Scene* scene = orv::Scene::create();
        below = CountingLayer::create();
        scene->addChild(below);
        RecordingLayer* layer = RecordingLayer::create(animate);
        scene->addChild(layer);
        runScene(scene);
        return layer;
    }
    // A missing box counts as not shown, so the tests can ask before an alert is created and after
    // it is gone.
    static bool shown(orv::Node* box) { return box && box->isVisible(); }

    // Belongs to the scene that enter() built last and is replaced by the next call, so it is good
    // only while that scene lives.
    CountingLayer* below = nullptr;
};

}  // namespace

TEST_F(CurtainTest, ArrivalFollowsTheStateThePreviousSceneLeft) {
    // Without an animation the curtain reports only the state it is already in. With one it moves
    // to the other state and reports both the beginning and the end.
    struct Case {
        bool arriveClosed;
        bool animate;
        std::vector<std::string> heard;
        bool closedAfter;
    } cases[] = {
        {true, true, {"open begins", "opened"}, false},
        {true, false, {"closed"}, true},
        {false, true, {"close begins", "closed"}, true},
        {false, false, {"opened"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "closed " << c.arriveClosed << ", animated " << c.animate);
        RecordingLayer* layer = enter(c.arriveClosed, c.animate);
        play(0.85f);
        // At 0.85 s an animated curtain has reported only its beginning; at 0.95 s it must have
        // reported its end too. This holds the animation's length between the two times.
        EXPECT_EQ(layer->heard.size(), c.animate ? 1u : c.heard.size()) << "too early";
        play(0.1f);
        EXPECT_EQ(layer->heard, c.heard);
        EXPECT_EQ(layer->getLoadingSprite()->getAppearState(), c.closedAfter);
        // The final state is also written back to UserManager, where the next scene finds it on
        // arrival.
        EXPECT_EQ(UserManager::sharedUserManager()->getSceneExchangeLoadingSpriteIsAppear(),
                  c.closedAfter);
        touches()->injectTap(orv::Point(10, 10));
        EXPECT_EQ(below->began, c.closedAfter ? 0 : 1) << "a closed curtain blocks touches";
        // Ends this row's scene, with one more frame to carry that out, so the next row does not
        // start on top of it.
        director()->end();
        director()->mainLoop(0);
    }
}

TEST_F(CurtainTest, RetryAlertShowsOnlyWhileClosedAndResendsTheRequestThatFailed) {
    LoopbackServer server;
    useServerUrl(server.url());
    server.answerWith(500, "down");

    RecordingLayer* open = enter(false, false);
    // Posted by hand, because no request was sent in this scene: the curtain hears of an error
    // while it is open.
    orv::NotificationCenter::getInstance()->postNotification(
        GameRequestManager::kRequestErrorNotification);
    EXPECT_FALSE(shown(open->getLoadingSprite()->getErrorAlert())) << "alert over an open curtain";
    director()->end();
    director()->mainLoop(0);

    RecordingLayer* layer = enter(true, false);
    play(0.05f);
    LoadingSprite* curtain = layer->getLoadingSprite();
    GameRequestModel* queue = GameRequestModel::createGameRequestModel();
    queue->push(RequestType_UserLogin);
    curtain->startNetWorkMission(queue);
    EXPECT_TRUE(shown(curtain->getBusyBox()));
    ASSERT_TRUE(awaitReply([&] { return shown(curtain->getErrorAlert()); }));
    EXPECT_FALSE(shown(curtain->getBusyBox()));
    // The failed request must not be repeated by itself; only the OK sends it again.
    EXPECT_EQ(server.exchangeCount(), 1u);

    // The new answer has to be in place before the tap, since OK sends the request at once.
    server.answerWith(200, fixture("login_reply.json"));
    // The alert's OK sits below its centre.
    touches()->injectTap(orv::Point(240, 44));
    EXPECT_EQ(curtain->getErrorAlert(), nullptr) << "the alert goes on OK";
    EXPECT_TRUE(shown(curtain->getBusyBox()));
    // back() must not be called on an empty vector, hence the check before it.
    ASSERT_TRUE(awaitReply(
        [&] { return !layer->heard.empty() && layer->heard.back() == "requests done"; }));
    ASSERT_EQ(server.exchangeCount(), 2u) << "the retry is the only request sent again";
    // Equal bodies show that the failed request itself was repeated and not replaced by another.
    EXPECT_EQ(server.exchanges()[0].body, server.exchanges()[1].body);
    EXPECT_TRUE(UserManager::sharedUserManager()->userModelGetUserLogin());
}

TEST_F(CurtainTest, ProgressNeverGoesBackAndEndsAtAHundred) {
    RecordingLayer* layer = enter(true, false);
    play(0.05f);
    LoadingSprite* curtain = layer->getLoadingSprite();
    // A resource list naming an archive where nothing answers: the test
    // drives the progress reports itself before the failure arrives.
    orv::Array* list = orv::Array::create();
    orv::Dictionary* entry = orv::Dictionary::create();
    entry->setString("http://127.0.0.1:9/assets_1.zip", "FilePath");
    list->addObject(entry);
    curtain->downloadNewAssets(1);
    ASSERT_TRUE(shown(curtain->getDownloadQuestion())) << "the first download asks first";
    // The list is handed in directly, without answering the question on the screen. This opens the
    // progress box and starts the download that will fail.
    curtain->loadingObjectGetNewAssetsEnd(nullptr, list);
    orv::Node* box = curtain->getProgressBox();
    ASSERT_TRUE(shown(box));
    auto* bar =
        static_cast<orv::ProgressTimer*>(box->getChildByTag(LoadingSprite::kProgressBarTag));
    auto* percent =
        static_cast<orv::LabelTTF*>(box->getChildByTag(LoadingSprite::kProgressPercentTag));
    // 0.4 gives 40.0%. The smaller 0.2 that follows is ignored and the bar stays at 40, then 0.655
    // moves it on to 65.5%, shown with one decimal.
    struct Step {
        float fraction;
        float shown;
        const char* text;
    } steps[] = {{0.4f, 40, "40.0%"}, {0.2f, 40, "40.0%"}, {0.655f, 65.5f, "65.5%"}};
    for (const Step& s : steps) {
        curtain->assetsManager_download_progress(s.fraction);
        EXPECT_FLOAT_EQ(bar->getPercentage(), s.shown) << s.fraction;
        EXPECT_EQ(percent->getString(), s.text);
    }
    // The unreachable archive fails: the alert offers the download again.
    ASSERT_TRUE(awaitReply([&] { return shown(curtain->getErrorAlert()); }));
    EXPECT_FALSE(curtain->isDownloading());
    touches()->injectTap(orv::Point(240, 44));
    EXPECT_TRUE(curtain->isDownloading());
    // The retry remembers which version was wanted, so nobody has to name it again.
    EXPECT_EQ(curtain->getWantedVersion(), 1);
    EXPECT_TRUE(shown(box));
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0) << "a new download starts its bar again";
    // No progress was reported since the bar went back to 0, so the success itself must fill it.
    curtain->assetsManager_update_success();
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    EXPECT_EQ(percent->getString(), "100.0%");
    curtain->assetsManager_download_progress(0.5f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100) << "reports after success are ignored";
}
