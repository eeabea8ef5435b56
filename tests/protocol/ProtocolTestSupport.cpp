#include "protocol/ProtocolTestSupport.h"

#include <chrono>
#include <thread>

#include "GameCardsFactory.h"
#include "HelperClass/DeploymentSettings.h"
#include "NetworkManager/GameRequestManager.h"
#include "UserManager/CredentialStore.h"
#include "UserManager/SystemGoodsMananger.h"
#include "UserManager/UserManager.h"
#include "VideoManager/DesktopPlatformSide.h"
#include "VideoManager/PlatformBridge.h"
#include "WorldMap/GameWorldMapManager.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Log.h"
#include "orv/director/Director.h"
#include "orv/net/HttpClient.h"
#include "orv/platform/Random.h"
#include "orv/services/FileUtils.h"
#include "orv/services/NotificationCenter.h"
#include "orv/services/UserDefault.h"

void ProtocolTest::SetUp() {
    orv::AutoreleasePool::getInstance()->clear();
    baseline_ = orv::Ref::liveObjectCount();
    orv::FileUtils::getInstance()->setWritablePath(folder.path());
    orv::FileUtils::getInstance()->setSearchPaths({ORV_RESOURCES_DIR});
    orv::random::seedArc4random(20240611);
    orv::setAssertHandler([this](const std::string& message) { fired_.push_back(message); });
    orv::setLogSink([this](orv::LogLevel, const std::string& line) { log_.push_back(line); });
    // Port 9 (discard) on loopback: nothing answers there.
    useServerUrl("http://127.0.0.1:9/APICenter/CardAPIGeneralHandler.ashx");
    auto side = std::make_unique<DesktopPlatformSide>();
    side->setMachineIdentity("protocol-test-machine");
    side->setLanguageCode("zh");
    desktop_ = side.get();
    PlatformBridge::getInstance()->setSide(std::move(side));
}

void ProtocolTest::TearDown() {
    orv::HttpClient::destroyInstance();
    GameRequestManager::destroyInstance();
    PlatformBridge::destroyInstance();
    desktop_ = nullptr;
    UserManager::purgeUserManager();
    GameWorldMapManager::destroyInstance();
    SystemGoodsMananger::destroyInstance();
    GameCardsFactory::destoryInstance();
    CredentialStore::destroyInstance();
    orv::NotificationCenter::destroyInstance();
    orv::Director::destroyInstance();
    orv::UserDefault::destroyInstance();
    DeploymentSettings::destroyInstance();
    serverUrl_.reset();
    orv::FileUtils::destroyInstance();
    orv::random::resetSources();
    orv::resetAssertHandler();
    orv::resetLogSink();
    orv::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(orv::Ref::liveObjectCount(), baseline_) << "objects leaked by the test";
    EXPECT_EQ(fired_, expected_) << "assertion failures differ from the announced ones";
}

void ProtocolTest::useServerUrl(const std::string& url) {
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
