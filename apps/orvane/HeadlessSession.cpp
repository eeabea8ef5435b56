/*
 * Runs the game's own scenes through a flow driver and turns what happens into printed lines and a
 * list of game reports. setUp readies the log level, folder, server and services, drive hands
 * control to the driver, and tearDown undoes whatever was set up. During the run the driver calls
 * back into gameEnded, which opens a report, and sceneChanged, which completes it once the loading
 * scene that follows has been left. The pending members carry the open report between these calls.
 */
#include "HeadlessSession.h"

#include <cstdlib>
#include <filesystem>

#include "AppDelegate.h"
#include "EmbeddedGameServer.h"
#include "GameScene/GameReplay.h"
#include "GameServices.h"
#include "HelperClass/DeploymentSettings.h"
#include "HelperClass/LoadingSprite.h"
#include "HelperClass/OPLayer.h"
#include "SceneFlowDriver.h"
#include "UserManager/UserManager.h"
#include "orv/director/Director.h"
#include "orv/platform/Random.h"
#include "orv/scene/Scene.h"
#include "orv/services/AppFolders.h"

namespace {

UserManager* user() {
    return UserManager::sharedUserManager();
}

// The running scene's loading curtain shows its retry alert: an exchange
// failed.
bool retryAlertShown() {
    // The curtain is looked for on the scene's first child. No scene, no child, another layer type
    // or no alert all count as not shown.
    orv::Scene* scene = orv::Director::getInstance()->getRunningScene();
    auto* layer = scene && !scene->getChildren().empty()
                      ? dynamic_cast<OPLayer*>(scene->getChildren().front())
                      : nullptr;
    LoadingSprite* curtain = layer ? layer->getLoadingSprite() : nullptr;
    return curtain && curtain->getErrorAlert() && curtain->getErrorAlert()->isVisible();
}

}  // namespace

HeadlessSession::HeadlessSession(Options options, std::FILE* out)
    : options_(std::move(options)), out_(out) {}

HeadlessSession::~HeadlessSession() {
    // After run this finds the flags cleared and the server pointer empty, so nothing is undone
    // twice. It matters when run was never reached or was left by an exception.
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
    // Returns false so that a step can print its reason and give up in one statement.
    std::fprintf(out_, "orvane: %s\n", why.c_str());
    std::fflush(out_);
    return false;
}

int HeadlessSession::run() {
    // drive is skipped when setUp fails, yet tearDown runs in both cases, because setUp may have
    // stopped halfway with the log level changed or the server started.
    const bool done = setUp() && drive();
    tearDown();
    if (!done)
        return 1;
    // Counts completed reports, so a game whose result loading was never left is missing here. A
    // refused result is counted too and does not by itself change the exit code.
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
    // The error code is tested rather than the return value, since create_directories also returns
    // false for a folder that already exists.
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
        // Asked for after start has succeeded, because the port is not fixed in the options.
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
    servicesStarted_ = true;
    if (options_.seed != 0)
        orv::random::seedArc4random(options_.seed);
    GameReplay::setRecording(true);
    std::fprintf(out_, "orvane: each game is recorded to %s\n",
                 GameReplay::lastReplayPath().c_str());
    return true;
}

void HeadlessSession::tearDown() {
    // Drops the session's hold on the user record before the services go down.
    pendingRecord_ = nullptr;
    if (servicesStarted_) {
        // The scenes go with the services, before the server they talk to.
        GameReplay::setRecording(false);
        GameServices::shutdown();
        servicesStarted_ = false;
    }
    // Does nothing when the server address came from the options, as no server was made then.
    server_.reset();
    // Comes last, so the shutdown above still logs at the session's level. Without the flag,
    // destroying a session that never ran would set the process's level to the member's initial
    // value, Info.
    if (logLevelSet_) {
        orv::setLogLevel(previousLogLevel_);
        logLevelSet_ = false;
    }
}

// --- the flow ------------------------------------------------------------------------------

bool HeadlessSession::drive() {
    // Local to this method, so the app delegate is gone before run calls tearDown and the services
    // shut down.
    AppDelegate app;
    if (!app.applicationDidFinishLaunching())
        return fail("the first scene did not start");
    SceneFlowDriver::Plan plan;
    plan.mapGames = options_.games;
    plan.level = options_.level;
    plan.levelForFirstMapGameOnly = true;
    plan.treasure = options_.treasure;
    plan.propsInFirstMapGame = 1;
    plan.visitChapters = true;
    plan.visitSocialPanels = true;
    plan.answerTimeLimit = options_.requestTimeout;
    SceneFlowDriver::Host host;
    // The callbacks capture this, which holds because the driver is a local and ends before the
    // session does.
    host.sceneChanged = [this](int, const std::string& scene) { sceneChanged(scene); };
    host.gameEnded = [this](const TableBot::Outcome& play) { gameEnded(play); };
    host.notes = out_;
    SceneFlowDriver driver(plan, host, &app);
    if (driver.run())
        return true;
    std::string why = "dead end in the scene " + driver.getDeadEnd();
    // Read while the scene of the dead end is still running; after tearDown there would be no
    // curtain left to ask.
    if (retryAlertShown())
        why += ": an exchange with the game server failed, and sending it again did not help";
    if (driver.getDeadEnd() == "app-loading" && !user()->userModelGetUserLogin())
        why += "; the login did not go through";
    return fail(why);
}

void HeadlessSession::sceneChanged(const std::string& scene) {
    // Copied, not referenced: the push_back below may move the stored strings. It is empty for the
    // first scene.
    const std::string last = sceneChanges_.empty() ? "" : sceneChanges_.back();
    sceneChanges_.push_back(scene);
    // The login has gone through once the app's loading scene is left.
    if (!loginShown_ && last == "app-loading" && user()->userModelGetUserLogin())
        printLogin();
    // The loading after a result card sent the result; what the record
    // shows once it is left is the game's outcome.
    if (pending_ && pendingLoading_ && last == "game-loading") {
        pending_->after = standing();
        // Compares object identity: a different record object means accepted, the same one means
        // refused. pendingRecord_ keeps the old record alive meanwhile, so a new one cannot turn
        // up at the same address.
        pending_->accepted = user()->getUserModel() != pendingRecord_.get();
        // Stored before it is printed, because printReport takes the game's number from the size
        // of the list: the first report prints as game 1.
        reports_.push_back(*pending_);
        pending_.reset();
        pendingRecord_ = nullptr;
        printReport(reports_.back());
    }
    std::fprintf(out_, "scene: %s\n", scene.c_str());
    std::fflush(out_);
    // Must follow the block above, which needs the flag from the earlier change. A loading scene
    // with no pending game leaves the flag false, and a table coming up after loading gives the
    // next report its starting values.
    if (scene == "game-loading")
        pendingLoading_ = pending_ != nullptr;
    else if (scene == "game" && last == "game-loading")
        tableStanding_ = standing();
}

void HeadlessSession::gameEnded(const TableBot::Outcome& play) {
    // Level, score, coins and stars are read at once, while the models still describe the game
    // just ended. A report still open from before would be replaced.
    pending_ = std::make_unique<GameReport>();
    GameReport& report = *pending_;
    report.tutorial = user()->userModelGetUserIsNew();
    report.level = user()->gameModelGetGameLevelTag();
    report.treasure = user()->gameModelGetTaskTreasureTag();
    report.play = play;
    report.score = user()->gameModelGetGameGetScore();
    report.coins = user()->gameModelGetGameGetCoin();
    // The three statuses are added up, so 1, 1 and 0 print as stars 2/3.
    report.stars = user()->gameModelGetStar1Status() + user()->gameModelGetStar2Status() +
                   user()->gameModelGetStar3Status();
    // Taken when the table came up, so the printed change leaves out whatever the record went
    // through before that.
    report.before = tableStanding_;
    pendingRecord_ = user()->getUserModel();
    pendingLoading_ = false;
}

void HeadlessSession::printLogin() {
    // Set first and never cleared, so the login is printed once per session even if app-loading is
    // passed again.
    loginShown_ = true;
    Standing now = standing();
    std::fprintf(out_,
                 "login: player %s, level %d, coins %d, diamonds %d, energy %d, unlocked level "
                 "%d%s\n",
                 user()->userModelGetUserAccount().c_str(), now.currentLevel, now.coins,
                 now.diamonds, now.energy, now.unlockedLevel,
                 user()->userModelGetUserIsNew() ? " (new player)" : "");
    std::fflush(out_);
}

// Returns a copy of the numbers, so an earlier standing keeps its values when the record changes.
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
