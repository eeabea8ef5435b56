/*
 * Checks the director from outside: scene changes, tasks from other threads, pausing, the back key
 * and the mapping from window to design coordinates. Changing the scene or posting a task only
 * queues the request, and the next mainLoop carries it out, so the tests look at the state both
 * before and after a frame. Scenes that write their lifecycle calls to a shared log make the order
 * visible. The director is a single shared instance, so each test destroys it at the end and
 * leaves the next one a fresh start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "orv/director/Director.h"
#include "orv/director/KeypadDelegate.h"
#include "orv/scene/Layer.h"
#include "orv/scene/Scene.h"

using namespace orv;

namespace {

// Records the lifecycle calls it receives into a shared log.
class LoggingScene : public Scene {
public:
    // The name and the log are set before init(), so they are ready for any lifecycle call. The
    // log is borrowed and has to outlive the scene, up to the cleanup that comes with the end of
    // the director.
    static LoggingScene* create(std::string name, std::vector<std::string>* log) {
        auto* scene = new LoggingScene();
        scene->name_ = std::move(name);
        scene->log_ = log;
        scene->init();
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        log_->push_back(name_ + ".enter");
        Scene::onEnter();
    }
    void onExit() override {
        log_->push_back(name_ + ".exit");
        Scene::onExit();
    }
    void cleanup() override {
        log_->push_back(name_ + ".cleanup");
        Scene::cleanup();
    }

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

// Counts the back presses that reach it, so a test can tell which of several layers was chosen.
class BackKeyLayer : public Layer {
public:
    static BackKeyLayer* create() {
        auto* layer = new BackKeyLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    void keyBackClicked() override { ++backPresses; }
    int backPresses = 0;
};

}  // namespace

TEST(Director, ReplacingASceneHappensOnTheNextFrameAndCleansTheOldOne) {
    std::vector<std::string> log;
    Director* director = Director::getInstance();
    director->runWithScene(LoggingScene::create("a", &log));
    EXPECT_TRUE(log.empty()) << "nothing happens before the first frame";
    director->mainLoop(0);
    director->replaceScene(LoggingScene::create("b", &log));
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter"}));
    director->mainLoop(0);
    // The old scene leaves and is cleaned up before the new one enters. It is cleaned because it
    // was replaced; a scene that waits under a pushed one is not, as the last test shows.
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.exit", "a.cleanup", "b.enter"}));
    Director::destroyInstance();
    // The end of the director also cleans up the scene that was still running.
    EXPECT_EQ(log.back(), "b.cleanup");
}

TEST(Director, TasksPostedFromAnotherThreadRunInsideTheMainLoop) {
    Director* director = Director::getInstance();
    const auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::thread worker(
        [&] { director->postToMainThread([&] { ranOn = std::this_thread::get_id(); }); });
    // After the join the task has surely been posted, so an empty id shows that the director held
    // it back and not that the worker was late.
    worker.join();
    EXPECT_EQ(ranOn, std::thread::id()) << "not before the next frame";
    director->mainLoop(1.0f / 60);
    EXPECT_EQ(ranOn, mainThread);
    Director::destroyInstance();
}

// A task left unrun when the director goes is dropped; what its captures
// let go of may post again (a request reporting its end), which must not
// find the task list locked.
TEST(Director, TasksDroppedWithTheDirectorMayPostAsTheyGo) {
    struct PostsWhenDropped {
        ~PostsWhenDropped() {
            Director::getInstance()->postToMainThread([] {});
        }
    };
    auto poster = std::make_shared<PostsWhenDropped>();
    Director::getInstance()->postToMainThread([poster] {});
    // Leaves the queued lambda with the last reference, so the destructor runs, and posts, while
    // the director is dropping its tasks.
    poster.reset();
    Director::destroyInstance();
    // This call makes a new director, and the task posted while the old one ended must not turn up
    // in its list.
    EXPECT_EQ(Director::getInstance()->pendingMainThreadTasks(), 0u);
    Director::destroyInstance();
}

TEST(Director, StoppedFrameLoopDoesNothingAndPauseFreezesTime) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(0);
    int ticks = 0;
    // An interval of 0 means a tick in each frame.
    scene->schedule([&](float) { ++ticks; }, "tick", 0);

    director->pause();
    director->runFrames(5);
    EXPECT_EQ(ticks, 0);
    director->resume();
    director->stopAnimation();
    director->runFrames(5);
    EXPECT_EQ(ticks, 0);
    director->startAnimation();
    director->runFrames(5);
    // The five paused and five stopped frames are not made up for later: the count is 5, not 10 or
    // 15.
    EXPECT_EQ(ticks, 5);
    Director::destroyInstance();
}

TEST(Director, BackKeyGoesToTheLatestKeypadLayerOnStage) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(0);
    BackKeyLayer* lower = BackKeyLayer::create();
    BackKeyLayer* upper = BackKeyLayer::create();
    lower->setKeypadEnabled(true);
    upper->setKeypadEnabled(true);
    scene->addChild(lower);
    scene->addChild(upper);
    director->dispatchBackKey();
    EXPECT_EQ(upper->backPresses, 1);
    EXPECT_EQ(lower->backPresses, 0);
    // With the upper layer off the stage the next press falls to the lower one. The removal may
    // free the upper layer, so it is not read again.
    upper->removeFromParent();
    director->dispatchBackKey();
    EXPECT_EQ(lower->backPresses, 1);
    Director::destroyInstance();
}

TEST(Director, ShowAllKeepsTheDesignAspectWithBorders) {
    Director* director = Director::getInstance();
    director->setDesignResolutionSize(480, 320, ResolutionPolicy::ShowAll);
    director->setFrameSize(Size(1200, 600));  // wider than 3:2
    // The smaller of 1200 / 480 = 2.5 and 600 / 320 = 1.875 is used for both axes. The design is
    // then 480 * 1.875 = 900 pixels wide, which leaves a border of (1200 - 900) / 2 = 150 on each
    // side.
    EXPECT_FLOAT_EQ(director->getScaleX(), 1.875f);
    EXPECT_FLOAT_EQ(director->getScaleY(), 1.875f);
    const Rect viewport = director->getViewport();
    EXPECT_FLOAT_EQ(viewport.origin.x, 150);
    EXPECT_FLOAT_EQ(viewport.origin.y, 0);
    // The window's top-left pixel inside the viewport is the design's top left.
    const Point topLeft = director->convertFrameToDesign(Point(150, 0));
    EXPECT_NEAR(topLeft.x, 0, 1e-3);
    // Window y grows downwards and design y upwards, so the top edge maps to the full design
    // height.
    EXPECT_NEAR(topLeft.y, 320, 1e-3);
    Director::destroyInstance();
}

TEST(Director, SceneStillOnTheStackIsNotCleanedUpByChangesWithinOneFrame) {
    std::vector<std::string> log;
    Director* director = Director::getInstance();
    director->runWithScene(LoggingScene::create("a", &log));
    director->mainLoop(0);

    // Pushed and at once replaced: "a" waits under "c" and keeps its work.
    director->pushScene(LoggingScene::create("b", &log));
    director->replaceScene(LoggingScene::create("c", &log));
    director->mainLoop(0);
    // The scene "b" never reached the stage, so it leaves no line at all, not even a cleanup.
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.exit", "c.enter"}));

    // Pushed and popped before a frame ran: "c" goes on running untouched.
    log.clear();
    director->pushScene(LoggingScene::create("d", &log));
    director->popScene();
    director->mainLoop(0);
    EXPECT_EQ(log, std::vector<std::string>{});

    director->popScene();
    director->mainLoop(0);
    // Popping takes "c" off the stack for good, hence its cleanup, while "a" enters for the second
    // time.
    EXPECT_EQ(log, (std::vector<std::string>{"c.exit", "c.cleanup", "a.enter"}));
    Director::destroyInstance();
}
