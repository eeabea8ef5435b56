#pragma once

// The store's panels against the real game server on loopback: a new
// player logged in (the catalogue and the record are the server's), an empty
// scene on the stage, taps by touch, and the server's own view of the
// player's balances by a fresh login.

#include <atomic>

#include "UserManager/UserManager.h"
#include "VideoManager/DesktopPlatformSide.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/scene/Scene.h"
#include "orv/widgets/MenuItem.h"
#include "protocol/EmbeddedServerTest.h"

namespace store_test {
// What a new player owns.
constexpr int kNewDiamonds = 20;
}  // namespace store_test

class StoreServerTest : public EmbeddedServerTest {
protected:
    StoreServerTest() {
        gameServer.setAnswerDropper([this] { return dropAnswers > 0 && dropAnswers-- > 0; });
    }

    void SetUp() override {
        EmbeddedServerTest::SetUp();
        ASSERT_TRUE(runQueue({RequestType_UserLogin}));
        scene = orv::Scene::create();
        orv::Director::getInstance()->runWithScene(scene);
        orv::Director::getInstance()->mainLoop(0);
    }

    UserManager* user() const { return UserManager::sharedUserManager(); }

    // Taps the middle of a node on the screen.
    void tap(orv::Node* node) {
        orv::Director::getInstance()->getTouchDispatcher()->injectTap(node->convertToWorldSpace(
            orv::Point(node->getContentSize().width / 2, node->getContentSize().height / 2)));
    }
    void runFor(float seconds) {
        runUntil([] { return false; }, seconds);
    }

    struct Balances {
        int coins, diamonds, energy, extraEnergy;
    };
    // The server's record of the player, as a fresh login reads it.
    Balances serverBalances() {
        EXPECT_TRUE(runQueue({RequestType_UserLogin}));
        return {user()->userModelGetUserCoin(), user()->userModelGetUserDiamond(),
                user()->userModelGetUserEnergy(), user()->userModelGetUserExtraEnergyCount()};
    }

    orv::Scene* scene = nullptr;
    // Answers to drop after the server applied the request; set by the
    // test, read on the server's thread.
    std::atomic<int> dropAnswers{0};
};
