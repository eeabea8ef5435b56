#include "HeadlessSession.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "EmbeddedGameServer.h"
#include "GameScene/GameLayer.h"
#include "GameScene/GameManager.h"
#include "GameServices.h"
#include "HelperClass/DeploymentSettings.h"
#include "HelperClass/LoadingObject.h"
#include "NetworkManager/GameRequestManager.h"
#include "NetworkManager/GameRequestModel.h"
#include "SceneFlowDriver.h"
#include "UserManager/UserManager.h"
#include "WorldMap/GameWorldMapManager.h"
#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/base/RefPtr.h"
#include "orv/director/Director.h"
#include "orv/scene/Scene.h"
#include "orv/scheduler/Scheduler.h"
#include "orv/services/AppFolders.h"
#include "orv/services/NotificationCenter.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A failed exchange is sent again this many times, as a player pressing the
// loading screen's retry would.
constexpr int kRetries = 3;

orv::Director* director() {
    return orv::Director::getInstance();
}

UserManager* user() {
    return UserManager::sharedUserManager();
}

}  // namespace

// The loading screen's part: runs a LoadingObject and hears how its queue
// ended and whether an exchange failed.
class SessionLoader : public LoadingObjectDelegate {
public:
    SessionLoader() : loader_(LoadingObject::createLoadingObject()) {
        loader_->setLoadingObjectDelegate(this);
        orv::NotificationCenter::getInstance()->addObserver(
            loader_.get(), [this](orv::Ref*) { ++failures_; },
            GameRequestManager::kRequestErrorNotification);
    }
    ~SessionLoader() override {
        orv::NotificationCenter::getInstance()->removeAllObservers(loader_.get());
        loader_->setLoadingObjectDelegate(nullptr);
    }

    void start(int type) {
        ended_ = false;
        result_ = false;
        failures_ = 0;
        GameRequestModel* queue = GameRequestModel::createGameRequestModel();
        queue->push(static_cast<_RequestServerType>(type));
        loader_->startNetworkMission(queue);
    }

    void loadingObjectEnd(LoadingObject*, bool result) override {
        ended_ = true;
        result_ = result;
    }

    bool ended() const { return ended_; }
    bool result() const { return result_; }
    int failures() const { return failures_; }

private:
    orv::RefPtr<LoadingObject> loader_;
    bool ended_ = false;
    bool result_ = false;
    int failures_ = 0;
};

HeadlessSession::HeadlessSession(Options options, std::FILE* out)
    : options_(std::move(options)), out_(out) {}

HeadlessSession::~HeadlessSession() {
    tearDown();
}

const char* HeadlessSession::endTypeName(int endType) {
    switch (endType) {
        case 1:
            return "time over";
        case 2:
            return "no stock and no move";
        case 3:
            return "victory";
        case 4:
            return "left the game";
        default:
            return "not ended";
    }
}

bool HeadlessSession::fail(const std::string& why) {
    std::fprintf(out_, "orvane: %s\n", why.c_str());
    std::fflush(out_);
    return false;
}

int HeadlessSession::run() {
    if (!setUp() || !logIn())
        return 1;
    // A new player first plays the two tutorial games.
    for (int guard = 0; user()->userModelGetUserIsNew() && guard < 4; ++guard) {
        if (!playOneGame(true, 0, 0))
            return 1;
    }
    int level = options_.level;
    for (int game = 0; game < options_.games; ++game) {
        level = playableLevel(level);
        if (!playOneGame(false, level, options_.treasure))
            return 1;
        // The next game is on the level the player stands on now.
        int current = user()->userModelGetUserCurTaskLevelCount();
        if (current >= 1)
            level = current;
    }
    std::fprintf(out_, "orvane: %zu games played\n", reports_.size());
    return 0;
}

// --- set-up and tear-down ----------------------------------------------------------

bool HeadlessSession::setUp() {
    namespace fs = std::filesystem;
    // The report stays readable: the engine's warnings (missing art, files
    // a window would show) only on request.
    previousLogLevel_ = orv::getLogLevel();
    logLevelSet_ = true;
    orv::setLogLevel(options_.verbose ? orv::LogLevel::Info : orv::LogLevel::Error);
    std::error_code made;
    fs::create_directories(fs::path(options_.dataDirectory) / "client", made);
    if (made)
        return fail("cannot make the data folder " + options_.dataDirectory + ": " +
                    made.message());
    GameServices::Options services;
    services.writablePath = (fs::path(options_.dataDirectory) / "client").string() + "/";
    services.searchPaths = {orv::installedOrBuildPath("Resources", ORV_RESOURCES_DIR)};

    if (options_.serverUrl.empty()) {
        EmbeddedGameServer::Options serverOptions;
        serverOptions.dataDirectory = (fs::path(options_.dataDirectory) / "server").string();
        serverOptions.logRequests = options_.logRequests;
        server_ = std::make_unique<EmbeddedGameServer>(serverOptions);
        std::string error;
        if (!server_->start(error))
            return fail("the game server did not start: " + error);
        serverUrl_ = server_->endpointUrl();
        std::fprintf(out_, "orvane: game server on %s (database %s)\n", serverUrl_.c_str(),
                     server_->databasePath().c_str());
    } else {
        serverUrl_ = options_.serverUrl;
        std::fprintf(out_, "orvane: game server at %s\n", serverUrl_.c_str());
    }
    if (!DeploymentSettings::isValidServerUrl(serverUrl_))
        return fail("not a server address: " + serverUrl_);
    // The game reads its endpoint from the deployment settings.
    ::setenv("ORV_SERVER_URL", serverUrl_.c_str(), 1);
    GameServices::start(services);
    loader_ = std::make_unique<SessionLoader>();
    director()->getScheduler()->scheduleUpdate(this, 0, false, [this](float) { noteScene(); });
    watchingScenes_ = true;
    return true;
}

void HeadlessSession::tearDown() {
    if (watchingScenes_) {
        director()->getScheduler()->unscheduleUpdate(this);
        watchingScenes_ = false;
    }
    shownScene_ = nullptr;
    // The loader observes the notification centre and is the request
    // manager's delegate: it goes before them.
    loader_.reset();
    GameServices::shutdown();
    server_.reset();
    if (logLevelSet_) {
        orv::setLogLevel(previousLogLevel_);
        logLevelSet_ = false;
    }
}

// --- the scenes --------------------------------------------------------------------------

std::string HeadlessSession::sceneName(const orv::Scene* scene) {
    if (!scene || scene->getChildren().empty())
        return "blank";
    // The names the window's driver gives the same scenes.
    return scene == director()->getRunningScene() ? SceneFlowDriver::sceneName() : "unknown";
}

void HeadlessSession::noteScene() {
    const orv::Scene* running = director()->getRunningScene();
    if (!running || running == shownScene_)
        return;
    shownScene_ = running;
    sceneChanges_.push_back(sceneName(running));
    std::fprintf(out_, "scene: %s\n", sceneChanges_.back().c_str());
    std::fflush(out_);
}

int HeadlessSession::playableLevel(int wanted) {
    const int unlocked = user()->userModelGetUserMaxTaskLevelCount();
    if (wanted <= unlocked || unlocked < 1)
        return wanted;
    std::fprintf(out_,
                 "orvane: level %d is not unlocked yet; playing level %d, the highest unlocked\n",
                 wanted, unlocked);
    std::fflush(out_);
    return unlocked;
}

// --- the server side -------------------------------------------------------------------

bool HeadlessSession::runQueue(int type) {
    for (int attempt = 0; attempt <= kRetries; ++attempt) {
        if (attempt == 0) {
            loader_->start(type);
        } else {
            std::fprintf(out_, "orvane: the exchange failed; trying again (%d of %d)\n", attempt,
                         kRetries);
            // What the loading screen's retry button does.
            GameRequestManager::shareRequestManager()->requestLastRequestAgain();
        }
        int failuresBefore = loader_->failures();
        auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration<double>(options_.requestTimeout);
        while (!loader_->ended() && loader_->failures() == failuresBefore &&
               std::chrono::steady_clock::now() < deadline) {
            director()->mainLoop(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (loader_->ended())
            return loader_->result();
        if (loader_->failures() == failuresBefore)
            return fail("no answer from the game server within the time allowed");
    }
    return fail("the game server could not be reached");
}

bool HeadlessSession::logIn() {
    if (!runQueue(RequestType_UserLogin) || !user()->userModelGetUserLogin())
        return fail("the login did not go through");
    Standing now = standing();
    std::fprintf(out_,
                 "login: player %s, level %d, coins %d, diamonds %d, energy %d, unlocked level "
                 "%d%s\n",
                 user()->userModelGetUserAccount().c_str(), now.currentLevel, now.coins,
                 now.diamonds, now.energy, now.unlockedLevel,
                 user()->userModelGetUserIsNew() ? " (new player)" : "");
    return true;
}

int HeadlessSession::chapterOfLevel(int level) const {
    orv::Array* chapters = GameWorldMapManager::getInstance()->getChapterArray();
    if (!chapters)
        return 0;
    int number = 0;
    for (orv::Ref* entry : *chapters) {
        ++number;
        auto* chapter = dynamic_cast<orv::Dictionary*>(entry);
        orv::Array* levels = chapter ? chapter->arrayForKey("LevelArray") : nullptr;
        if (!levels)
            continue;
        for (orv::Ref* levelEntry : *levels) {
            auto* info = dynamic_cast<orv::Dictionary*>(levelEntry);
            if (info && info->intForKey("LevelSortID") == level)
                return number;
        }
    }
    return 0;
}

bool HeadlessSession::fetchCardData(bool tutorial, int level, int treasure) {
    if (!tutorial) {
        if (!user()->gameSceneCanStartNewGame())
            return fail("no energy left for level " + std::to_string(level));
        int chapter = chapterOfLevel(level);
        if (chapter == 0)
            return fail("level " + std::to_string(level) + " is not on the map");
        GameWorldMapManager::getInstance()->setChapterNum(chapter);
        user()->gameSceneNewGame(chapter, level, treasure);
    }
    if (!runQueue(RequestType_CardData))
        return fail("the server did not give the card data of level " +
                    std::to_string(tutorial ? user()->userModelGetUserCurTaskLevelCount() : level) +
                    (tutorial ? "" : ", treasure " + std::to_string(treasure)) +
                    " (a level not yet unlocked, or a treasure the level does not have)");
    return true;
}

bool HeadlessSession::postResult(GameReport& report) {
    UserModel* before = user()->getUserModel();
    orv::RefPtr<UserModel> keep(before);
    if (!runQueue(RequestType_GameResult))
        return fail("the result could not be posted");
    // The loading object replaces the user record only with an accepted
    // result's user data.
    report.accepted = user()->getUserModel() != before;
    report.after = standing();
    return true;
}

// --- the table ---------------------------------------------------------------------------

void HeadlessSession::playTable(GameReport& report) {
    orv::Scene* scene = GameLayer::scene();
    auto* layer = static_cast<GameLayer*>(scene->getChildren().front());
    if (director()->getRunningScene())
        director()->replaceScene(scene);
    else
        director()->runWithScene(scene);
    director()->mainLoop(0);
    noteScene();
    // The curtain opens: the table is built and the game starts.
    layer->loadingSpriteDisappearAnimationEnd();
    report.play = TableBot::playToEnd();

    report.score = user()->gameModelGetGameGetScore();
    report.coins = user()->gameModelGetGameGetCoin();
    report.stars = user()->gameModelGetStar1Status() + user()->gameModelGetStar2Status() +
                   user()->gameModelGetStar3Status();
    // What the game loading scene does when it takes over: the game's
    // objects go with the game scene.
    if (GameManager* game = GameManager::sharedGameManagerIfAny())
        game->cleanGameObject();
    GameManager::cleanGameManager();
    director()->replaceScene(orv::Scene::create());
    director()->mainLoop(0);
    noteScene();
}

bool HeadlessSession::playOneGame(bool tutorial, int level, int treasure) {
    GameReport report;
    report.tutorial = tutorial;
    report.before = standing();
    if (!fetchCardData(tutorial, level, treasure))
        return false;
    report.level = user()->gameModelGetGameLevelTag();
    report.treasure = user()->gameModelGetTaskTreasureTag();
    playTable(report);
    if (!report.play.ended)
        return fail("the game on level " + std::to_string(report.level) + " did not end");
    if (!postResult(report))
        return false;
    reports_.push_back(report);
    printReport(report);
    return true;
}

HeadlessSession::Standing HeadlessSession::standing() const {
    Standing now;
    now.coins = user()->userModelGetUserCoin();
    now.diamonds = user()->userModelGetUserDiamond();
    now.energy = user()->userModelGetUserEnergy();
    now.extraEnergy = user()->userModelGetUserExtraEnergyCount();
    now.currentLevel = user()->userModelGetUserCurTaskLevelCount();
    now.unlockedLevel = user()->userModelGetUserMaxTaskLevelCount();
    return now;
}

void HeadlessSession::printReport(const GameReport& report) {
    std::fprintf(out_,
                 "game %zu: %slevel %d, treasure %d: %s after %.1f s (%d collects, %d flops); "
                 "score %d, coins won %d, stars %d/3; result %s\n",
                 reports_.size(), report.tutorial ? "tutorial, " : "", report.level,
                 report.treasure, endTypeName(report.play.endType), report.play.seconds,
                 report.play.collects, report.play.flops, report.score, report.coins, report.stars,
                 report.accepted ? "accepted" : "refused");
    std::fprintf(out_,
                 "  player: coins %d -> %d, energy %d -> %d, level %d -> %d, unlocked level %d "
                 "-> %d\n",
                 report.before.coins, report.after.coins, report.before.energy, report.after.energy,
                 report.before.currentLevel, report.after.currentLevel, report.before.unlockedLevel,
                 report.after.unlockedLevel);
    std::fflush(out_);
}
