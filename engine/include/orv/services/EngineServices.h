#pragma once

#include <string>
#include <vector>

namespace orv {

// The engine's process-wide services, brought up and torn down in one order:
// the director, the http client, the notification centre, the animation,
// sprite-frame and texture caches, the audio engine, the settings store and
// the file finder. Every app, test fixture and benchmark ends through
// shutdown(), so a new service is added here and nowhere else.
// Invariant: shutdown() ends the scenes before anything they may still use
// goes, frees only what exists (it never makes a service to free it), and may
// be called any number of times; the services come back on first use.
class EngineServices {
public:
    struct Options {
        // Where the settings store and downloads go; empty keeps the default
        // (see FileUtils).
        std::string writablePath;
        // Where relative file names are looked up, in order; empty keeps
        // the default.
        std::vector<std::string> searchPaths;
    };

    // Points the file finder at the options' folders and makes the director,
    // so the first scene has a main loop.
    static void start(const Options& options);
    // Frees every engine service that exists, then drains the autorelease
    // pool.
    static void shutdown();

    EngineServices() = delete;
};

// The services for a scope's lifetime, for programs and tests that read or
// deal data without running scenes: leaving the scope drains the
// autorelease pool with everything else.
class EngineServicesScope {
public:
    explicit EngineServicesScope(const EngineServices::Options& options) {
        EngineServices::start(options);
    }
    ~EngineServicesScope() { EngineServices::shutdown(); }
    EngineServicesScope(const EngineServicesScope&) = delete;
    EngineServicesScope& operator=(const EngineServicesScope&) = delete;
};

}  // namespace orv
