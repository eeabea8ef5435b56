/*
 * Builds and takes down the surroundings of a protocol test. Setup fixes what could vary between
 * runs (random seed, machine identity, language, server address) and collects assertions and log
 * lines in the fixture. Teardown shuts the services down and restores the hooks before it compares
 * live objects and fired assertions with what was expected.
 */
#include "protocol/ProtocolTestSupport.h"

#include <chrono>
#include <thread>

#include "GameServices.h"
#include "HelperClass/DeploymentSettings.h"
#include "VideoManager/DesktopPlatformSide.h"
#include "VideoManager/PlatformBridge.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Log.h"
#include "orv/base/Ref.h"
#include "orv/director/Director.h"
#include "orv/platform/Random.h"

void ProtocolTest::SetUp() {
    orv::AutoreleasePool::getInstance()->clear();
    baseline_ = orv::Ref::liveObjectCount();
    orv::random::seedArc4random(20240611);
    orv::setAssertHandler([this](const std::string& message) { fired_.push_back(message); });
    orv::setLogSink([this](orv::LogLevel, const std::string& line) { log_.push_back(line); });
    // Port 9 (discard) on loopback: nothing answers there.
    useServerUrl("http://127.0.0.1:9/APICenter/CardAPIGeneralHandler.ashx");
    GameServices::start({folder.path(), {ORV_RESOURCES_DIR}});
    auto side = std::make_unique<DesktopPlatformSide>();
    side->setMachineIdentity("protocol-test-machine");
    side->setLanguageCode("zh");
    desktop_ = side.get();
    PlatformBridge::getInstance()->setSide(std::move(side));
}

void ProtocolTest::TearDown() {
    // The bridge owns the side; this pointer only borrows it and would dangle after the shutdown.
    desktop_ = nullptr;
    GameServices::shutdown();
    serverUrl_.reset();
    orv::random::resetSources();
    orv::resetAssertHandler();
    orv::resetLogSink();
    orv::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(orv::Ref::liveObjectCount(), baseline_) << "objects leaked by the test";
    // Compares whole lists, so an announced assertion that does not fire fails the test too, as
    // does a different order.
    EXPECT_EQ(fired_, expected_) << "assertion failures differ from the announced ones";
}

void ProtocolTest::useServerUrl(const std::string& url) {
    // Assigning directly would create the new setting before destroying the old one, whose cleanup
    // would then come last.
    serverUrl_.reset();
    serverUrl_ = std::make_unique<ScopedEnvironment>("ORV_SERVER_URL", url.c_str());
    DeploymentSettings::destroyInstance();
}

bool ProtocolTest::logContains(const std::string& text) const {
    for (const std::string& line : log_) {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

bool ProtocolTest::stepOnce() {
    orv::Director::getInstance()->mainLoop(1.0f / 60.0f);
    // Answers come from a real socket on the client's worker thread.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return true;
}
