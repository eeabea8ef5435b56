#pragma once

#include <string>

#include "orv/scene/Node.h"

// The game's sounds beyond the scenery's music: a random ambience sound
// every 12 seconds, one sound for each completed time-bonus line and the
// random collect sounds. A node without picture, so that its schedule pauses
// with the game layer.
// Invariants:
// - Two ambience sounds in a row are never the same.
// - The line sound number only grows: lines 1..4 sound, later ones are
//   silent.
class GameMusicObject : public orv::Node {
public:
    // Preloads the ambience and line sounds. Returns an autoreleased object.
    static GameMusicObject* createGameMusicObject();

    virtual bool initGameMusicObject();

    virtual int getNextLineMusicNumber() const { return nextLineMusic_; }
    virtual int getPlayingBgMusicNumber() const { return playingBgMusic_; }

    // A first ambience sound, then one every 12 seconds.
    void beginRandomPlayBgMusic();
    // The scheduled step: another ambience sound than the last.
    void playNextBgMusic(float dt);
    void playLineMusic();
    // One of the five collect sounds at random.
    void playNextBundleCardMusic();
    // The game end: no ambience, no effects, no background music.
    void stopAllMusic();

    static constexpr int kAmbienceCount = 15;
    static constexpr int kLineMusicCount = 4;
    static constexpr int kCollectMusicCount = 5;
    static constexpr float kAmbienceInterval = 12.0f;

    static std::string ambiencePath(int number);
    static std::string lineMusicPath(int number);
    static std::string collectMusicPath(int number);

protected:
    GameMusicObject() = default;

private:
    void playAmbience(int number);

    int nextLineMusic_ = 1;
    int playingBgMusic_ = 0;
};
