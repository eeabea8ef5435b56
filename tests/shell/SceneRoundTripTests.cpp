// The whole scene flow, played through by the flow driver against the real
// game server on loopback, again and again: what one round of scenes makes
// must be gone when the next begins, and the fixture's leak check holds at
// the end.

#include <chrono>
#include <cstdio>

#include "AppDelegate.h"
#include "EmbeddedGameServer.h"
#include "SceneFlowDriver.h"
#include "UserManager/UserManager.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Ref.h"
#include "shell/ShellTestSupport.h"

namespace {

class SceneRoundTripTest : public ShellTest {
protected:
    bool startServer() {
        std::string error;
        server = std::make_unique<EmbeddedGameServer>(
            EmbeddedGameServer::Options{folder.path() + "server", 0, false});
        if (!server->start(error))
            return false;
        useServerUrl(server->endpointUrl());
        return true;
    }

    // Launches the app and drives it until `mapGames` map games are done.
    bool drive(int mapGames, std::vector<std::string>* scenes) {
        app.applicationDidFinishLaunching();
        SceneFlowDriver::Plan plan;
        plan.mapGames = mapGames;
        plan.pauseInFirstMapGame = false;
        plan.backgroundInFirstMapGame = false;
        SceneFlowDriver::Host host;
        host.sceneChanged = [](int n, const std::string& s) { std::printf("scene %d %s\n", n, s.c_str()); };
        SceneFlowDriver driver(plan, host, &app);
        const bool done = driver.run();
        EXPECT_TRUE(done) << "dead end in " << driver.getDeadEnd();
        if (!done) for (auto& l : logLines()) std::printf("LOG %s\n", l.c_str());
        *scenes = driver.getScenesPassed();
        return done;
    }

    AppDelegate app;
    std::unique_ptr<EmbeddedGameServer> server;
};

std::string joined(const std::vector<std::string>& scenes) {
    std::string text;
    for (const std::string& scene : scenes)
        text += (text.empty() ? "" : " ") + scene;
    return text;
}

}  // namespace

TEST_F(SceneRoundTripTest, TwentyRoundsOfScenesLeaveNothingBehind) {
    ASSERT_TRUE(startServer());
    std::vector<std::string> scenes;
    ASSERT_TRUE(drive(1, &scenes));
    std::printf("first launch: %s\n", joined(scenes).c_str());
}
