#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "TableBot.h"
#include "orv/base/Log.h"
#include "orv/base/RefPtr.h"

class EmbeddedGameServer;
class UserModel;

// A whole session of the game without a window, against a game server: the
// app is launched as the window launches it and the flow driver plays the
// same scenes through (launch video, name entry, login, a new player's
// tutorial games and result cards, the map, then the map games asked for:
// the chosen level with the chosen mission treasure first, each later one
// on the level the player stands on; a level not unlocked gives way to the
// highest one unlocked). Each scene change is printed as `scene: NAME`, and
// each game's report once its result has gone to the server.
// Without a server address it starts the real game server inside the
// process, on a free loopback port, with its data under the data folder.
// Invariant: the session only watches; every exchange goes through the
// game's own scenes, request manager and loading object, and every move
// through the driver's touches. Nothing is drawn.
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
        // Wall seconds to wait for one answer of the server.
        double requestTimeout = 20;
        // The engine's warnings ([W] lines on standard error) are shown;
        // without it only errors are.
        bool verbose = false;
        // The play's random sources start from this seed, so the same
        // session deals the same cards every run (each game's deal follows
        // from the one before); 0 leaves them drawn afresh.
        unsigned seed = 0;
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
        // The server's answer replaced the user record.
        bool accepted = false;
        Standing before;
        Standing after;
    };

    HeadlessSession(Options options, std::FILE* out);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // Runs the session; 0 when the flow went through, 1 otherwise (the
    // reason, or the scene of the dead end, is printed).
    int run();

    const std::vector<GameReport>& getReports() const { return reports_; }
    // The scenes passed, by the driver's names, in the order they came.
    const std::vector<std::string>& getSceneChanges() const { return sceneChanges_; }
    const std::string& getServerUrl() const { return serverUrl_; }

    static const char* endTypeName(int endType);

private:
    bool setUp();
    void tearDown();
    bool drive();
    void sceneChanged(const std::string& scene);
    void gameEnded(const TableBot::Outcome& play);
    void printLogin();
    Standing standing() const;
    void printReport(const GameReport& report);
    bool fail(const std::string& why);

    Options options_;
    std::FILE* out_;
    std::string serverUrl_;
    std::unique_ptr<EmbeddedGameServer> server_;
    std::vector<GameReport> reports_;
    std::vector<std::string> sceneChanges_;
    bool servicesStarted_ = false;
    bool loginShown_ = false;
    // The standing when the last game's table came up.
    Standing tableStanding_;
    // A game whose card has been pressed on and whose result is on its way,
    // with the user record it ended on.
    std::unique_ptr<GameReport> pending_;
    orv::RefPtr<UserModel> pendingRecord_;
    bool pendingLoading_ = false;
    // Put back when the session ends: the log level is the process's.
    orv::LogLevel previousLogLevel_ = orv::LogLevel::Info;
    bool logLevelSet_ = false;
};
