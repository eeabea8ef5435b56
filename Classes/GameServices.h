#pragma once

#include "orv/services/EngineServices.h"

// The game's singletons, brought up and torn down in one order: the updater,
// the game controller, the request manager, the platform bridge, then the
// scenes, then the records they show (user, map, goods, the card factory,
// the credential store, the deployment settings), and the engine's services
// last. Every app, test fixture and benchmark ends through shutdown(), so a
// new singleton is added here and nowhere else.
// Invariant: shutdown() frees only what exists (it never makes a singleton to
// free it) and may be called any number of times; every singleton comes back
// fresh on first use.
class GameServices {
public:
    using Options = orv::EngineServices::Options;

    // Starts the engine's services with the options' folders; the game's
    // deployment settings are read anew on first use.
    static void start(const Options& options);
    // Frees every game singleton that exists, then the engine's services.
    static void shutdown();

    GameServices() = delete;
};
