#pragma once

#include <functional>
#include <string>

#include "GameScene/GameReplayFile.h"

namespace orv {
class Dictionary;
class Scene;
}  // namespace orv

// Records a game and plays a recorded one back, frame for frame.
// A recorded game starts its play's random sources from a seed of its own
// and notes what it was dealt; a node in the game scene notes each frame's
// step and every touch (it claims each touch first without swallowing it).
// When the game scene goes, the file is written to lastReplayPath() (the
// one before it kept as previousReplayPath()).
// Playing back fills the game record from the file, runs the game scene
// with the file's seed and feeds it the recorded steps and touches; with
// the same build, every frame's table is the recorded one.
// Invariants:
// - Recording is off until the app turns it on; a replay being played is
//   never recorded over.
// - The game scene, the card-data reply and the user manager call the
//   hooks below and nothing else of this.
class GameReplay {
public:
    // --- recording ------------------------------------------------------------
    static void setRecording(bool on);
    static bool isRecording();
    // In the writable folder: replays/last.replay and replays/previous.replay.
    static std::string lastReplayPath();
    static std::string previousReplayPath();
    // The file of the last game recorded in this process; empty before one.
    static const GameReplayFile& lastRecorded();

    // Hooks. The card-data reply a game record was filled from.
    static void noteLevelReply(orv::Dictionary* reply);
    // The player's record as the server sent it, and the level's map entry.
    static void notePlayerRecord(orv::Dictionary* info);
    static void noteLevelInfo(orv::Dictionary* level);
    // The game layer is about to build: the play's random sources start
    // from the game's seed.
    static void gameLayerWillBuild();
    // The game scene is built; adds the recording node to it, beside the
    // game layer so that pausing the game does not stop its count.
    static void gameSceneBuilt(orv::Scene* scene);
    // The curtain opened: the game record is final, the game is set up.
    static void curtainOpened();

    // Called at the start of each frame of a recorded or replayed game, once
    // the touches before it arrived, with the frame's index (tests compare
    // the tables).
    static void setFrameObserver(std::function<void(int)> observer);

    // The table as one line: slots, bundles, stock, score, time, the genie.
    static std::string tableState();

    // --- playing back ---------------------------------------------------------
    struct Outcome {
        bool played = false;
        std::string error;
        int frames = 0;
        GameReplayFile::Result result;
        // The game ended as the file says it did.
        bool sameEnd = false;
    };
    // Reads a file and checks that this game knows its level; false with a
    // reason in `error` otherwise.
    static bool load(const std::string& path, GameReplayFile& file, std::string& error);
    static bool check(const GameReplayFile& file, std::string& error);
    // Runs one frame of `seconds`; false stops the replay (the window
    // closed). The default runs the director's mainLoop.
    using FrameRunner = std::function<bool(float seconds)>;
    // Plays the file on the director to its last frame. The game services
    // must be running and no game scene open. Leaves the play's random
    // sources seeded and the wall clock fixed where the replay left them.
    static Outcome play(const GameReplayFile& file, const FrameRunner& runFrame = FrameRunner());
    // The outcome in a few lines, for the programs that replay a file.
    static std::string describe(const GameReplayFile& file, const Outcome& outcome);

    GameReplay() = delete;
};
