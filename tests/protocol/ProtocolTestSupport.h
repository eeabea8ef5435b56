#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ServicesTestFolder.h"

class DesktopPlatformSide;

// Every protocol test runs with a fresh writable folder (the settings file
// lands there), the game's shipped resources on the search path, the game
// server's address taken from `serverUrl` (a port where nothing listens unless
// the test starts a server), the desktop platform side installed, and fresh
// singletons afterwards. It fails when it leaks objects or when an assertion
// fires that the test did not announce with expectAssertion(); the log is
// kept for tests that look for a line.
class ProtocolTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Points the game at `url` from now on (the deployment setting).
    void useServerUrl(const std::string& url);
    // The desktop side the bridge uses in this test.
    DesktopPlatformSide* desktop() const { return desktop_; }
    // Steps frames until `done` holds or `seconds` of wall time have passed,
    // for answers that come from a real socket. True when `done` held.
    template <class Done>
    bool runUntil(Done done, double seconds = 10.0);

    void expectAssertion(const std::string& message) { expected_.push_back(message); }
    // True when a logged line contains `text`.
    bool logContains(const std::string& text) const;
    const std::vector<std::string>& logLines() const { return log_; }

    ServicesTestFolder folder;

private:
    bool stepOnce();

    long baseline_ = 0;
    DesktopPlatformSide* desktop_ = nullptr;
    std::unique_ptr<ScopedEnvironment> serverUrl_;
    std::vector<std::string> expected_;
    std::vector<std::string> fired_;
    std::vector<std::string> log_;
};

template <class Done>
bool ProtocolTest::runUntil(Done done, double seconds) {
    const int steps = static_cast<int>(seconds / 0.005);
    for (int i = 0; i < steps; ++i) {
        if (done())
            return true;
        stepOnce();
    }
    return done();
}
