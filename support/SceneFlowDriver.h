#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "TableBot.h"

class AppDelegate;
class GameWorldMapScene;

// Plays the game's scenes through by itself, as a patient player would:
// skips the launch video after a moment, types a name and presses enter,
// waits through login and loading (answering the download question, and
// sending a failed exchange again a few times), plays every game with the table bot,
// presses the result card's buttons, taps a level on the map and goes through its treasure and
// entry panels (choosing props when the plan asks), taps through the map's stories and skips its
// videos, signs in on the day's sign-in board, and in one game opens the pause panel, changes a
// volume, closes it, and goes to the background and back. When the plan asks, once the map games
// are done it launches the app again (a returning player's first visit of the day brings the
// sign-in board), opens the friends ranking (another tab, then closed) and the mail panel, looks
// at the store from the map's button, and visits the chapter overview. It names every scene or
// panel it passes (see sceneName()) and tells the host, which may take a picture. Frames are fixed
// steps of game time; while a server answer is on its way (or a resource archive is being fetched)
// the game's clock stands (zero-length frames), so stepping faster than real time never makes a
// request or a download look late. Invariants:
// - It acts only through touches, typed text, the video cancel and the
//   host's background path (and the map's mail button, hidden until there
//   are messages, which it presses directly, and the app's launch when the
//   plan relaunches it); the game's own rules decide where it goes.
// - A scene it cannot leave within its time limit (game time, and wall time
//   for answers) is a dead end: run() stops and names it.
class SceneFlowDriver {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    struct Plan {
        std::string playerName = "Orva";
        // Levels pressed on the map once the tutorial games are done; the
        // run ends on the map after the last.
        int mapGames = 1;
        // The level pressed for every map game (0: the one the player stands
        // on); a level not unlocked becomes the highest unlocked one.
        int level = 0;
        // With a level: only the first map game goes there, the later ones to
        // the level the player stands on after the game before.
        bool levelForFirstMapGameOnly = false;
        // The mission treasure of every map game (0: the map's own choice).
        int treasure = 0;
        // Props chosen on the entry panel of the first map game (tapped one
        // after the other; a prop the coins do not reach stays unchosen).
        int propsInFirstMapGame = 0;
        // Once the map games are done: the chapter overview, and back into
        // the chapter.
        bool visitChapters = false;
        // Once the map games are done: the app launched again, as a
        // returning player opens it (the day's first visit to the map after
        // a login brings the sign-in board).
        bool relaunchAtEnd = false;
        // Once the map games are done: the friends ranking and the mail
        // panel, each opened and closed.
        bool visitSocialPanels = false;
        // Once the map games are done, before the overview: the store from
        // the map's button, looked at and closed.
        bool visitStore = false;
        // In the first map game: the pause panel with a volume change, then
        // the background and back.
        bool pauseInFirstMapGame = true;
        bool backgroundInFirstMapGame = true;
        // Game seconds a scene may last: a game, any other scene.
        float gameTimeLimit = 600;
        float sceneTimeLimit = 60;
        // Wall seconds to wait for one server answer.
        double answerTimeLimit = 30;
    };

    // What the host does for the driver; every member may stay empty.
    struct Host {
        // Moves the game on by dt (default: the director's main loop);
        // `draw` asks for a picture on screen this frame.
        std::function<void(float dt, bool draw)> step;
        // A scene or panel the driver has come to; `number` counts the
        // scenes passed from 1.
        std::function<void(int number, const std::string& scene)> sceneChanged;
        // The scene is ready to be looked at (drawn in the last step);
        // `number` counts these moments from 1, one per scene passed at most.
        std::function<void(int number, const std::string& scene)> sceneSettled;
        // Cancels the playing video as a click would (default: the desktop
        // platform side's skip).
        std::function<void()> cancelVideo;
        // The window is minimised and restored (default: the app's
        // background and foreground entries, when an app is given).
        std::function<void()> enterBackground;
        std::function<void()> enterForeground;
        // A game's result card is about to be pressed on: the game record
        // still holds the game; `play` is what the table bot did in it.
        std::function<void(const TableBot::Outcome& play)> gameEnded;
        // Where the driver's one-line notes go (a level not unlocked); null:
        // standard error. Does not own the file.
        std::FILE* notes = nullptr;
    };

    // Does not retain the app; it may be null.
    SceneFlowDriver(Plan plan, Host host, AppDelegate* app = nullptr);

    // Drives until the plan is done (true) or a dead end (false).
    bool run();

    // The scene or panel on the stage now: launch-video, name-entry,
    // app-loading, game-loading, game, pause, result, map, sign-in, rankings,
    // messages, treasure-panel, entry-panel, story, chapters, or "none" and
    // "unknown".
    static std::string sceneName();

    // The scenes passed, in order (a scene visited again appears again).
    const std::vector<std::string>& getScenesPassed() const { return passed_; }
    // The scene of the dead end, empty after a good run.
    const std::string& getDeadEnd() const { return deadEnd_; }
    int getGamesPlayed() const { return gamesPlayed_; }

private:
    struct Visit;

    void frame(bool draw);
    void settle(Visit& visit);
    bool act(Visit& visit);
    bool answerCurtain(Visit& visit);
    void onLaunchVideo(Visit& visit);
    void onNameEntry(Visit& visit);
    void onAppLoading(Visit& visit);
    void onGame(Visit& visit);
    void onPause(Visit& visit);
    void onResult(Visit& visit);
    bool onMap(Visit& visit);
    void onTreasurePanel(Visit& visit);
    void onEntryPanel(Visit& visit);
    void onStory(Visit& visit);
    void onSignIn(Visit& visit);
    void onRankings(Visit& visit);
    void onMessages(Visit& visit);
    bool onChapters(Visit& visit);
    void onStore(Visit& visit);
    void applyPlanTreasure(GameWorldMapScene* map);
    void cancelVideo();

    Plan plan_;
    Host host_;
    AppDelegate* app_;
    std::vector<std::string> passed_;
    std::string deadEnd_;
    int gamesPlayed_ = 0;
    int shots_ = 0;
    int mapGamesStarted_ = 0;
    bool inMapGame_ = false;
    // The level the last map game went into, until the plan's treasure is in.
    int plannedLevel_ = 0;
    bool chaptersVisited_ = false;
    bool relaunched_ = false;
    bool rankingsVisited_ = false;
    bool messagesVisited_ = false;
    bool storeVisited_ = false;
    // What the pause visits are for, in the first map game.
    bool volumeChanged_ = false;
    bool wentToBackground_ = false;
    TableBot::Outcome outcome_;
    // The game time when the playing game's table could first be played.
    double tableOpenedAt_ = -1;
};
