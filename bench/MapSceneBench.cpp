// The world map's costs: one frame of the map scene with every level node,
// the footprints, the fog, the first chapter's ambient animations and the
// genie's walk under way, against one frame of a running card table in the
// same program; and the work of the scene change map -> game -> map (the
// scenes built, their first frames and the table opened), without the
// curtain's animation or the server's answer that the change waits for.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "CannedReplies.h"
#include "GameScene/GameLayer.h"
#include "GameScene/GameLoadingLayer.h"
#include "GameScene/GameManager.h"
#include "GameServices.h"
#include "NetworkManager/CardDataReply.h"
#include "SampleMapChapters.h"
#include "UserManager/UserManager.h"
#include "WorldMap/GameWorldMapManager.h"
#include "WorldMap/GameWorldMapScene.h"
#include "orv/base/AutoreleasePool.h"
#include "orv/base/Log.h"
#include "orv/director/Director.h"
#include "orv/platform/Random.h"
#include "orv/render/Renderer.h"
#include "orv/scene/Scene.h"
#include "orv/services/FileUtils.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void startServices() {
    GameServices::start({(std::filesystem::temp_directory_path() / "orv-map-bench").string() + "/",
                         {ORV_RESOURCES_DIR}});
#ifdef ORV_BENCH_ART_DIR
    // The map's pictures and atlases give it its real height and sizes.
    orv::FileUtils::getInstance()->addSearchPath(ORV_BENCH_ART_DIR);
#endif
    orv::setLogLevel(orv::LogLevel::Error);
}

// The player stands on chapter 1 with `openLevels` levels open; with
// `walkTo`, the level just unlocked that the map walks to.
void logInToMap(int openLevels, int walkTo) {
    MapSetup setup;
    setup.openLevels = openLevels;
    setup.curTaskLevel = openLevels;
    GameWorldMapManager* map = GameWorldMapManager::getInstance();
    map->loadMapData(mapChapters(setup));
    map->setChapterNum(1);
    UserManager* user = UserManager::sharedUserManager();
    user->userModelSetUserCurTaskLevelCount(openLevels);
    user->userModelSetUserNewUnLockLevelTag(walkTo);
    user->userModelSetUserEnergy(5);
}

GameWorldMapScene* runMap() {
    orv::Director* director = orv::Director::getInstance();
    orv::Scene* scene = GameWorldMapScene::scene();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    // The scene arrives, then its arrival steps run.
    director->mainLoop(0);
    director->mainLoop(0);
    return static_cast<GameWorldMapScene*>(scene->getChildren().front());
}

// The game scene with its objects built (the curtain has opened).
void runTable() {
    UserManager::sharedUserManager()->gameSceneNewGame(1, 12, 3);
    applyCardDataReplyToGameRecord(cardDataReply());
    orv::Scene* scene = GameLayer::scene();
    auto* layer = static_cast<GameLayer*>(scene->getChildren().front());
    orv::Director* director = orv::Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    director->mainLoop(0);
    layer->loadingSpriteDisappearAnimationEnd();
    director->mainLoop(0);
}

// A map frame through the director's loop with the drawing walk, while level
// 13 is walked to: fourteen level nodes, thirteen levels of footprints, the
// fog, twelve ambient animations, the genie's animation and its moves.
void BM_MapFrame(benchmark::State& state) {
    startServices();
    logInToMap(12, 13);
    runMap();
    orv::Director* director = orv::Director::getInstance();
    orv::Renderer renderer;
    director->setRenderer(&renderer);
    int frame = 0;
    for (auto _ : state) {
        director->mainLoop(kFrame);
        // A walk lasts a few seconds; the next begins as the map is built
        // again off the clock.
        if (++frame % 300 == 0) {
            state.PauseTiming();
            logInToMap(12, 13);
            runMap();
            state.ResumeTiming();
        }
    }
    director->setRenderer(nullptr);
    GameServices::shutdown();
}

// The baseline: a running table's frame, walked the same way.
void BM_TableFrameBaseline(benchmark::State& state) {
    startServices();
    orv::random::seedArc4random(7);
    runTable();
    orv::Director* director = orv::Director::getInstance();
    GameManager* game = GameManager::sharedGameManagerIfAny();
    for (int frame = 0; frame < 600 && game && !game->commonInterfaceIsEnableUserGameLogicHandle();
         ++frame)
        director->mainLoop(kFrame);
    orv::Renderer renderer;
    director->setRenderer(&renderer);
    for (auto _ : state)
        director->mainLoop(kFrame);
    director->setRenderer(nullptr);
    GameServices::shutdown();
}

// Map -> game -> map: the map built and arrived, a level entered (the game
// recorded, the map data cleaned), the game loading scene built, the table
// built and opened, and the map built again.
void BM_MapToGameToMap(benchmark::State& state) {
    startServices();
    orv::random::seedArc4random(11);
    logInToMap(3, -1);
    runMap();
    for (auto _ : state) {
        GameWorldMapManager::getInstance()->setChapterNum(1);
        GameWorldMapScene* map = runMap();
        map->enterGame(3, 1);
        benchmark::DoNotOptimize(GameLoadingLayer::scene());
        runTable();
        GameWorldMapManager::getInstance()->cleanMapData();
        runMap();
        state.PauseTiming();
        if (GameManager* game = GameManager::sharedGameManagerIfAny())
            game->cleanGameObject();
        orv::AutoreleasePool::getInstance()->clear();
        state.ResumeTiming();
    }
    GameServices::shutdown();
}

}  // namespace

BENCHMARK(BM_MapFrame)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_TableFrameBaseline)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MapToGameToMap)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
