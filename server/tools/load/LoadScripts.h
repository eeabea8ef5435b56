#pragma once

// LoadScripts: what the load tool's connections send: the tutorial, the game mix, reads, hello.

#include <vector>

#include "load/LoadDriver.h"
#include "load/LoadPlayer.h"

namespace gameserver {

// Logs each of its players in and plays it past the two tutorial games,
// one player after the other; finished when all are ready.
class PreparationScript : public LoadScript {
public:
    explicit PreparationScript(std::vector<LoadPlayer*> players) : players_(std::move(players)) {}
    std::string next() override;
    bool reply(int status, const std::string& body) override;
    bool finished() const override { return failed_ || player_ >= players_.size(); }
    bool failed() const { return failed_; }

private:
    std::vector<LoadPlayer*> players_;
    std::size_t player_ = 0;
    std::size_t step_ = 0;
    bool failed_ = false;
};

// One prepared player sending a cycle of steps over and over; with
// `loginEvery` set, a login after every that many cycles.
class CycleScript : public LoadScript {
public:
    CycleScript(LoadPlayer& player, std::vector<LoadPlayer::Step> cycle, int loginEvery = 0)
        : player_(player), cycle_(std::move(cycle)), loginEvery_(loginEvery) {}
    std::string next() override;
    bool reply(int status, const std::string& body) override;

private:
    LoadPlayer& player_;
    std::vector<LoadPlayer::Step> cycle_;
    int loginEvery_;
    std::vector<LoadPlayer::Step> round_;
    std::size_t at_ = 0;
    long rounds_ = 0;
    LoadPlayer::Step last_ = LoadPlayer::Step::Login;
};

// The anchor's request: any body, answered "hello".
class HelloScript : public LoadScript {
public:
    std::string next() override { return "hello"; }
    bool reply(int status, const std::string&) override { return status == 200; }
};

}  // namespace gameserver
