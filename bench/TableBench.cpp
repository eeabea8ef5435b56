// The card table's costs: one frame of a running game (seven full bundles,
// the flop, collected cards flying to the slots, the drawing walk) as a share
// of the 16.7 ms frame budget, and the time to deal a level and build its
// table (the card factory's deal, the level records, the game layer with the
// flop and the seven bundles).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "CannedReplies.h"
#include "GameScene/GameLayer.h"
#include "GameScene/GameManager.h"
#include "GameScene/GameObject/BundleCard.h"
#include "GameScene/GameObject/BundleObject.h"
#include "GameScene/GameObject/CardCollectModel.h"
#include "GameScene/GameObject/FlopObject.h"
#include "GameServices.h"
#include "NetworkManager/CardDataReply.h"
#include "UserManager/UserManager.h"
#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Log.h"
#include "orv/director/Director.h"
#include "orv/platform/Random.h"
#include "orv/render/RecordingRenderer.h"
#include "orv/render/Renderer.h"
#include "orv/scene/Scene.h"

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLevel = 12;

// The shipped resources (the key-card table).
void useShippedResources() {
    GameServices::start(
        {(std::filesystem::temp_directory_path() / "orv-table-bench").string() + "/",
         {ORV_RESOURCES_DIR}});
    orv::setLogLevel(orv::LogLevel::Error);
}

// Deals the level and fills the game record as the game loading scene does
// with the card-data reply.
void dealLevel(orv::Dictionary* reply) {
    UserManager* user = UserManager::sharedUserManager();
    user->gameSceneNewGame(1, kLevel, 3);
    applyCardDataReplyToGameRecord(reply);
}

orv::Dictionary* parsedReply() {
    orv::Dictionary* reply = cardDataReply();
    reply->retain();
    return reply;
}

// The game scene with its objects built (the curtain has opened).
GameLayer* buildTable() {
    orv::Scene* scene = GameLayer::scene();
    auto* layer = static_cast<GameLayer*>(scene->getChildren().front());
    orv::Director::getInstance()->runWithScene(scene);
    orv::Director::getInstance()->mainLoop(0);
    layer->loadingSpriteDisappearAnimationEnd();
    return layer;
}

// The game scene goes, as when the loading scene takes over; the records and
// the caches stay for the next deal.
void endGame() {
    if (GameManager* game = GameManager::sharedGameManagerIfAny())
        game->cleanGameObject();
    GameManager::cleanGameManager();
    orv::Director::destroyInstance();
}

// Copies of the bundles' top cards fly to slot 0, as collected cards do, while
// the table itself stays full.
void launchFlyingCards(GameManager* game, GameLayer* layer) {
    for (int i = 0; i < 7; i += 2) {
        CardCollectModel* model = game->commonInterfaceGetCardCollectModel(i, 0, kCardCollectTaken);
        BundleCard* flying = BundleCard::bundleCard(model->getCardNumber(), true);
        flying->setPosition(layer->convertToNodeSpace(model->getCardWorldPosition()));
        layer->addChild(flying, 9);
        game->setCollectionCardNum(game->getCollectionCardNum() + 1);
        flying->runCardCollectAction(model);
    }
}

void runTableFrames(benchmark::State& state, orv::Renderer* renderer) {
    useShippedResources();
    orv::random::seedArc4random(7);
    orv::Dictionary* reply = parsedReply();
    dealLevel(reply);
    GameLayer* layer = buildTable();
    orv::Director* director = orv::Director::getInstance();
    GameManager* game = GameManager::sharedGameManagerIfAny();
    if (!game) {
        state.SkipWithError("the game scene made no controller");
        reply->release();
        GameServices::shutdown();
        return;
    }
    for (int frame = 0; frame < 600 && !game->commonInterfaceIsEnableUserGameLogicHandle(); ++frame)
        director->mainLoop(kFrame);
    director->runFor(2.0f);
    director->setRenderer(renderer);
    int frame = 0;
    std::size_t inFlight = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (frame++ % 30 == 0)
            launchFlyingCards(game, layer);
        inFlight += static_cast<std::size_t>(game->getCollectionCardNum());
        director->mainLoop(kFrame);
    }
    const std::chrono::duration<double, std::milli> elapsed =
        std::chrono::steady_clock::now() - start;
    state.counters["budget_fraction"] =
        elapsed.count() / static_cast<double>(state.iterations()) / kFrameBudgetMs;
    state.counters["cards_in_flight"] =
        static_cast<double>(inFlight) / static_cast<double>(state.iterations());
    state.counters["table_cards"] = game->bundleObjectCurAllCardCount();
    director->setRenderer(nullptr);
    reply->release();
    GameServices::shutdown();
}

// A running game's frame with a renderer that draws nothing.
void BM_TableFrameWalkOnly(benchmark::State& state) {
    orv::Renderer renderer;
    runTableFrames(state, &renderer);
}

// The same with every draw call recorded.
void BM_TableFrameRecorded(benchmark::State& state) {
    orv::RecordingRenderer renderer;
    runTableFrames(state, &renderer);
}

// Dealing a level and building its table: the factory's deal, the records,
// the game layer, the flop and the seven bundles.
void BM_TableDealAndBuild(benchmark::State& state) {
    useShippedResources();
    orv::random::seedArc4random(11);
    orv::Dictionary* reply = parsedReply();
    for (auto _ : state) {
        dealLevel(reply);
        GameLayer* layer = buildTable();
        benchmark::DoNotOptimize(layer);
        state.PauseTiming();
        endGame();
        state.ResumeTiming();
    }
    reply->release();
    GameServices::shutdown();
}

}  // namespace

BENCHMARK(BM_TableFrameWalkOnly)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TableFrameRecorded)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TableDealAndBuild)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
