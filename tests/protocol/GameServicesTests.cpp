/*
 * Checks that shutting the services down gives back every counted object and that the game can
 * then be started again in the same process. The fixture shuts down before it counts the live
 * objects, so singletons left by an earlier test are not part of the baseline. The tests start
 * everything, shut down and compare with that count. Getters that make their singleton on demand
 * are asked only after the comparison, since the new objects would raise the count.
 */
#include <gtest/gtest.h>

#include "GameCardsFactory.h"
#include "GameScene/GameManager.h"
#include "GameServices.h"
#include "NetworkManager/GameRequestManager.h"
#include "NetworkManager/ZKAssetsManager.h"
#include "UserManager/CredentialStore.h"
#include "UserManager/SystemGoodsMananger.h"
#include "UserManager/UserManager.h"
#include "VideoManager/PlatformBridge.h"
#include "WorldMap/GameWorldMapManager.h"
#include "engine/ServicesTestFolder.h"
#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Ref.h"
#include "orv/director/Director.h"
#include "orv/net/HttpClient.h"
#include "orv/scene/Scene.h"
#include "orv/services/NotificationCenter.h"

namespace {

class GameServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameServices::shutdown();
        baseline_ = orv::Ref::liveObjectCount();
    }
    void TearDown() override { GameServices::shutdown(); }

    // Every game singleton made, the records holding something, a scene on
    // the stage observing a notification.
    void startEverything() {
        GameServices::start({folder.path(), {ORV_RESOURCES_DIR}});
        UserManager::sharedUserManager()->userModelSetUserCoin(1234);
        orv::Array* chapters = orv::Array::create();
        // One empty chapter is enough to give the zero chapters expected after the shutdown a
        // meaning.
        chapters->addObject(orv::Dictionary::create());
        GameWorldMapManager::getInstance()->loadMapData(chapters);
        SystemGoodsMananger::getInstance();
        GameCardsFactory::getInstance();
        CredentialStore::getInstance();
        GameRequestManager::shareRequestManager();
        orv::HttpClient::getInstance();
        PlatformBridge::getInstance();
        ZKAssetsManager::getInstance();
        GameManager::sharedGameManager();
        orv::Scene* scene = orv::Scene::create();
        orv::Director::getInstance()->runWithScene(scene);
        orv::Director::getInstance()->mainLoop(1.0f / 60);
        // The observer's target is the scene itself, so the shutdown has to let go of both the
        // scene and a registration that names it.
        orv::NotificationCenter::getInstance()->addObserver(
            scene, [](orv::Ref*) {}, GameRequestManager::kRequestErrorNotification);
    }

    // The singletons that can be asked without making them.
    static void expectNoneLeft() {
        EXPECT_EQ(GameManager::sharedGameManagerIfAny(), nullptr);
        EXPECT_EQ(GameRequestManager::peekRequestManager(), nullptr);
        EXPECT_EQ(PlatformBridge::peekInstance(), nullptr);
    }

    ServicesTestFolder folder;
    long baseline_ = 0;
};

TEST_F(GameServicesTest, ShutdownFreesEverySingletonAndTheRecordsComeBackFresh) {
    startEverything();
    // Without this growth the equality below would hold even if nothing had been made.
    ASSERT_GT(orv::Ref::liveObjectCount(), baseline_);

    GameServices::shutdown();

    // The records, the managers and the scene are objects: none is left.
    EXPECT_EQ(orv::Ref::liveObjectCount(), baseline_);
    expectNoneLeft();
    // The getter makes a new record here; 0 instead of 1234 shows that the old coins are gone.
    EXPECT_EQ(UserManager::sharedUserManager()->userModelGetUserCoin(), 0);
    EXPECT_EQ(GameWorldMapManager::getInstance()->getChapterArray()->count(), 0u);
    EXPECT_EQ(orv::Director::getInstance()->getRunningScene(), nullptr);
}

TEST_F(GameServicesTest, ShutdownRepeatsSafelyAndTheGameStartsAgain) {
    GameServices::shutdown();
    expectNoneLeft();
    EXPECT_EQ(orv::Ref::liveObjectCount(), baseline_);

    // The second round starts from what a double shutdown left, and both are held against the same
    // baseline, so a leak in either one shows.
    for (int round = 0; round < 2; ++round) {
        startEverything();
        GameServices::shutdown();
        GameServices::shutdown();
        expectNoneLeft();
        EXPECT_EQ(orv::Ref::liveObjectCount(), baseline_) << "round " << round;
    }
}

}  // namespace
