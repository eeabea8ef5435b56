#pragma once

#include <string>
#include <vector>

// A recorded game as plain values, and its text form (docs/replays.md): what
// the game was dealt (the level, the card-data reply, the cards, keys and
// treasures as dealt on the device, the props taken), the seed of the play's
// random sources, and what the player did (each touch with the frame it came
// before, each frame's step). The result closes the file.
// Invariants:
// - Frames count from 0, the first frame the game scene ran; a touch of
//   frame n reaches the game before frame n is stepped.
// - frameSteps holds one step per frame; the result's frame count is its
//   size.
// - A file reads back only when it is whole: the version line first, the
//   result and the closing line last.
struct GameReplayFile {
    static constexpr int kVersion = 1;

    struct Bundle {
        int coin = 0;
        int treasureTag = 0;
        bool missionTreasure = false;
        std::string treasureName;
        // Kinds top first, and key depths, as the bundle record holds them.
        std::vector<std::string> cards;
        std::vector<std::string> keys;
    };

    // A touch, or the app going to the background or coming back, in the
    // order they came.
    struct Touch {
        enum class Phase { Began, Moved, Ended, Cancelled, Background, Foreground };
        int frame = 0;
        Phase phase = Phase::Began;
        int id = 0;
        float x = 0;
        float y = 0;
    };

    struct Result {
        int endType = 0;
        int score = 0;
        int cardsLeft = 0;
        bool levelCleared = false;
    };

    int mapTag = 1;
    int levelTag = 1;
    int taskTreasureTag = 0;
    unsigned seed = 0;
    double wallClockStart = 0;
    int propsInfo = 0;
    // The extra-props offer counted as made when the game opened.
    bool extraPropsOfferMade = false;
    // The card-data reply the game record was filled from, as JSON.
    std::string levelReply;
    // The player's record (skills, props) and the level's map entry (stars,
    // mission treasure) the game read, as JSON; empty when there was none.
    std::string playerRecord;
    std::string levelInfo;
    std::vector<std::string> stock;
    std::vector<std::string> extraStock;
    bool extraStockUsed = false;
    std::vector<Bundle> bundles;
    // The curtain came closed from the scene before (it then opens with its
    // animation).
    bool curtainClosedAtStart = false;
    // The frame in which the curtain opened and the game was set up; -1
    // when it never opened.
    int curtainFrame = -1;
    std::vector<float> frameSteps;
    std::vector<Touch> touches;
    Result result;

    std::string toText() const;
    // False, with the reason in `error`, for a file that is not whole, comes
    // from another version or does not read as a replay.
    static bool fromText(const std::string& text, GameReplayFile& file, std::string& error);
};
