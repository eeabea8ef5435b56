#pragma once

#include <vector>

class BundleObject;
class FlopObject;
class GameManager;

// Plays the running game through touches, as a patient player would: when a
// table card can be collected it taps the one that opens the longest run of
// collects among the visible cards (an ordinary card before a joker, a fuller
// bundle before an emptier one), otherwise it taps the stock. It waits while
// cards move, so every tap is one the game accepts.
// Invariant: it only reads the table and injects touches; the game's own
// rules decide everything.
class TableBot {
public:
    struct Outcome {
        // The game ended and stored its result in the game record.
        bool ended = false;
        // The game record's end type when the bot stopped.
        int endType = 0;
        int collects = 0;
        int flops = 0;
        float seconds = 0;
    };

    // Plays until the result is stored or `maxSeconds` of game time passed
    // (a game that has ended gets a minute more for its end sequence).
    static Outcome playToEnd(float maxSeconds = 900.0f);
    // One look at the table and at most one tap, counted in `outcome`; the
    // caller steps kFramesPerMove frames before the next. True once there is
    // nothing left to do: no game, or its result is stored.
    static bool playOneMove(Outcome& outcome);
    static bool isGameOver();
    // Frames between two looks at the table: cards settle, the flop cools
    // down.
    static constexpr int kFramesPerMove = 3;
    // Taps the end panel's collect-all button if it shows; true when tapped.
    static bool tapCollectAllWhenShown();
    // Taps the confirm button of a prompt over the game (the joker
    // reminder) once it has flown in; true when tapped.
    static bool tapPromptConfirmWhenShown();
    // Taps the tutorial guide's confirm button when its step shows one;
    // true when tapped. In a guided game the bot makes the move the step
    // asks for (a confirm, a collect, a flop, a swipe).
    static bool tapTutorialConfirm();
    // Declines the extra-props offer (its close button) once the panel has
    // come to rest; true when tapped.
    static bool closeExtraPropsOfferWhenShown();

    TableBot() = delete;

private:
    static bool tableIdle(GameManager* game);
    static int chooseBundle(GameManager* game);
    static BundleObject* bundleAt(GameManager* game, int index);
    static int slotFor(const std::vector<int>& slots, int kind);
    static int visibleRun(const std::vector<int>& slots, const std::vector<int>& tops, int depth);
};
