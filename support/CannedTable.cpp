/*
 * Deals a playable table in two steps: createScene() prepares the game record and builds the
 * scene, and start() later opens it.
 */
#include "CannedTable.h"

#include <cstdint>

#include "CannedReplies.h"
#include "GameScene/GameLayer.h"
#include "NetworkManager/CardDataReply.h"
#include "UserManager/UserManager.h"
#include "orv/platform/Random.h"
#include "orv/platform/WallClock.h"
#include "orv/scene/Scene.h"

orv::Scene* CannedTable::createScene(int level, long seed) {
    if (seed != 0) {
        // The deal seeds itself with the time: a fixed time repeats it.
        orv::WallClock::setFixed(1700000000.0 + static_cast<double>(seed));
        // Both generators are seeded before the game is set up; seed 7 also fixes the clock at
        // 1700000007.
        orv::random::seedArc4random(static_cast<std::uint32_t>(seed));
        orv::random::srand48(seed);
    }
    UserManager::sharedUserManager()->gameSceneNewGame(1, level, 0);
    if (!applyCardDataReplyToGameRecord(cardDataReply()))
        return nullptr;
    return GameLayer::scene();
}

void CannedTable::start(orv::Scene* scene) {
    // Only the first child is looked at; if it is no GameLayer, nothing opens.
    if (!scene || scene->getChildren().empty())
        return;
    if (auto* layer = dynamic_cast<GameLayer*>(scene->getChildren().front()))
        layer->loadingSpriteDisappearAnimationEnd();
}
