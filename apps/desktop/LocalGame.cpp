/*
 * Deals one level without the game server by putting a canned card-data reply through the game's
 * own handling of such replies. The caller makes the scene with createLocalGameScene, runs it,
 * opens the table with startLocalGame and finishes with endLocalGame. When the game's headers are
 * not found at compile time, the same three functions are built without it, so callers need no
 * condition of their own and get a null scene.
 */
#include "LocalGame.h"

#include "orv/scene/Scene.h"
#include "orv/services/EngineServices.h"

#if __has_include("GameScene/GameLayer.h")

#include "GameScene/GameLayer.h"
#include "GameServices.h"
#include "NetworkManager/CardDataReply.h"
#include "NetworkManager/ZJson.h"
#include "UserManager/UserManager.h"
#include "orv/base/Dictionary.h"
#include "orv/platform/Random.h"
#include "orv/platform/WallClock.h"

namespace {

// What the server answers for a level's cards, every scalar a string.
const char* kLevelReply = R"({
  "playerTasks": {
    "PlayTime": "120", "TaskID": "1", "TaskCardsID": "1", "Diamonds": "0",
    "Silvers": "100", "EnergyCount": "1", "TransactionID": "LOCAL",
    "levelItems": {
      "FlopObject": {"FlopCount": "41"},
      "BundleObject": [
        {"CoinCount": "10", "MissionTreasure": "0", "TreasureName": "宝箱1"},
        {"CoinCount": "20", "MissionTreasure": "0", "TreasureName": "宝箱2"},
        {"CoinCount": "30", "MissionTreasure": "1", "TreasureName": "宝箱3"},
        {"CoinCount": "40", "MissionTreasure": "0", "TreasureName": "宝箱4"},
        {"CoinCount": "50", "MissionTreasure": "0", "TreasureName": "宝箱5"},
        {"CoinCount": "60", "MissionTreasure": "0", "TreasureName": "宝箱6"},
        {"CoinCount": "70", "MissionTreasure": "0", "TreasureName": "宝箱7"}
      ],
      "EnvironmentObject": {"EnvironmentScreenMoveCount": "3", "EnvironmentType": "0"}
    },
    "userTaskWinBonus": {
      "BonusTag": ["1"], "BonusName": ["金币"], "BonusCount": ["100"],
      "BonusFileName": ["bonus_coin.png"]
    }
  }
})";

}  // namespace

orv::Scene* createLocalGameScene(int level, long seed) {
    // Seed 0 leaves the clock and the random sources alone. Otherwise they are set before the new
    // game begins, so that nothing in it draws from an unseeded source; seed 7 fixes the clock at
    // 1700000007 and starts both generators from 7.
    if (seed != 0) {
        // The deal seeds itself with the time: a fixed time repeats it.
        orv::WallClock::setFixed(1700000000.0 + static_cast<double>(seed));
        orv::random::seedArc4random(static_cast<std::uint32_t>(seed));
        orv::random::srand48(seed);
    }
    UserManager* user = UserManager::sharedUserManager();
    user->gameSceneNewGame(1, level, 0);
    JsonObject_Type kind = JsonObject_None;
    // The cast gives null both when the parser returns null and when the result is not a
    // dictionary, so one test covers the two.
    auto* reply = dynamic_cast<orv::Dictionary*>(ZJson::getObjectFromJsonStr(kLevelReply, kind));
    if (!reply)
        return nullptr;
    if (!applyCardDataReplyToGameRecord(reply))
        return nullptr;
    return GameLayer::scene();
}

// Does nothing for a null scene, an empty one or one whose first child is not a GameLayer, so the
// result of createLocalGameScene can be passed on unchecked.
void startLocalGame(orv::Scene* scene) {
    if (!scene || scene->getChildren().empty())
        return;
    if (auto* layer = dynamic_cast<GameLayer*>(scene->getChildren().front()))
        layer->loadingSpriteDisappearAnimationEnd();
}

void endLocalGame() {
    GameServices::shutdown();
}

#else

orv::Scene* createLocalGameScene(int, long) {
    return nullptr;
}

void startLocalGame(orv::Scene*) {}

void endLocalGame() {
    orv::EngineServices::shutdown();
}

#endif
