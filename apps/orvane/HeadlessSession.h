#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "TableBot.h"
#include "orv/base/Log.h"

namespace orv {
class Scene;
}

class EmbeddedGameServer;
class LoadingObject;
class SessionLoader;

// A whole session of the game without a window, against a game server: the
// game logs in through the start-up request queue, plays a new player's two
// tutorial games, then the chosen level with the chosen mission treasure
// (and the levels after it, one game each; a level the player has not
// unlocked gives way to the highest one unlocked), each time fetching the card data,
// building the table, letting the bot play to the end and posting the
// result, as the loading screens do. A short report per game, and a line per
// scene the director runs, go to `out`.
// Without a server address it starts the real game server inside the
// process, on a free loopback port, with its data under the data folder.
// Invariant: every server exchange goes through the game's own request
// manager and loading object; the session only plays the screens' part.
class HeadlessSession {
public:
    struct Options {
        // The first map level to play and its mission treasure.
        int level = 1;
        int treasure = 1;
        // Map games to play (the tutorial games of a new player come first).
        int games = 1;
        // The game server's endpoint; empty: run one in this process.
        std::string serverUrl;
        // The client's settings folder and the embedded server's database.
        std::string dataDirectory;
        // The embedded server logs one line per request.
        bool logRequests = false;
        // Seconds to wait for one answer of the server.
        double requestTimeout = 20;
        // The engine's warnings ([W] lines on standard error) are shown;
        // without it only errors are.
        bool verbose = false;
    };

    // The player's standing as the user record shows it.
    struct Standing {
        int coins = 0;
        int diamonds = 0;
        int energy = 0;
        int extraEnergy = 0;
        int currentLevel = 0;
        int unlockedLevel = 0;
    };

    struct GameReport {
        int level = 0;
        int treasure = 0;
        bool tutorial = false;
        TableBot::Outcome play;
        int score = 0;
        int coins = 0;
        int stars = 0;
        bool accepted = false;
        Standing before;
        Standing after;
    };

    HeadlessSession(Options options, std::FILE* out);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // Runs the session; 0 when every step went through, 1 otherwise (the
    // reason is printed).
    int run();

    const std::vector<GameReport>& getReports() const { return reports_; }
    // The scenes the director ran, by name, in the order they came.
    const std::vector<std::string>& getSceneChanges() const { return sceneChanges_; }
    // The name a scene change is printed with: the window's driver's name
    // for the running scene ("game", "result", "map", ...), "blank" for a
    // scene without a layer.
    static std::string sceneName(const orv::Scene* scene);
    const std::string& getServerUrl() const { return serverUrl_; }

    static const char* endTypeName(int endType);

private:
    bool setUp();
    void tearDown();
    bool logIn();
    // Prints the running scene when it is not the one printed last; checked
    // every frame while the session runs.
    void noteScene();
    // The level a map game asks for: the one wanted when the player has it
    // unlocked, else the highest unlocked one, said in one line.
    int playableLevel(int wanted);
    bool playOneGame(bool tutorial, int level, int treasure);
    bool fetchCardData(bool tutorial, int level, int treasure);
    void playTable(GameReport& report);
    bool postResult(GameReport& report);
    // Runs a loading screen's queue of one request type; false when it did
    // not end well within the time allowed.
    bool runQueue(int type);
    int chapterOfLevel(int level) const;
    Standing standing() const;
    void printReport(const GameReport& report);
    bool fail(const std::string& why);

    Options options_;
    std::FILE* out_;
    std::string serverUrl_;
    std::unique_ptr<EmbeddedGameServer> server_;
    std::unique_ptr<SessionLoader> loader_;
    std::vector<GameReport> reports_;
    std::vector<std::string> sceneChanges_;
    const orv::Scene* shownScene_ = nullptr;
    bool watchingScenes_ = false;
    // Put back when the session ends: the log level is the process's.
    orv::LogLevel previousLogLevel_ = orv::LogLevel::Info;
    bool logLevelSet_ = false;
};
