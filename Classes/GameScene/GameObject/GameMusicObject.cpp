/*
 * Plays numbered sound files in three ways: ambience that chains itself by a timer, line music in
 * rising order, and a random collect sound. Each ambience schedules its successor, so one call to
 * beginRandomPlayBgMusic keeps it going until stopAllMusic.
 */
#include "GameScene/GameObject/GameMusicObject.h"

#include <cstdio>
#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/platform/Random.h"
#include "orv/services/AudioEngine.h"

namespace {

std::string numbered(const char* pattern, int number) {
    char path[64];
    std::snprintf(path, sizeof path, pattern, number);
    return path;
}

int randomAmbience() {
    // The remainder is taken while the value is unsigned, so the cast cannot give a negative
    // number; adding 1 matches files numbered from 1.
    return static_cast<int>(orv::random::arc4random() % GameMusicObject::kAmbienceCount) + 1;
}

orv::AudioEngine* audio() {
    return orv::AudioEngine::getInstance();
}

}  // namespace

std::string GameMusicObject::ambiencePath(int number) {
    return numbered("GameMusic/game_env_%d.mp3", number);
}

std::string GameMusicObject::lineMusicPath(int number) {
    return numbered("GameMusic/game_timeline_%d.mp3", number);
}

std::string GameMusicObject::collectMusicPath(int number) {
    return numbered("GameMusic/card_bundleCard_%d.mp3", number);
}

GameMusicObject* GameMusicObject::createGameMusicObject() {
    return orv::createAutoreleased(new (std::nothrow) GameMusicObject(),
                                   &GameMusicObject::initGameMusicObject);
}

bool GameMusicObject::initGameMusicObject() {
    if (!Node::init())
        return false;
    for (int i = 1; i <= kAmbienceCount; ++i)
        audio()->preloadEffect(ambiencePath(i));
    for (int i = 1; i <= kLineMusicCount; ++i)
        audio()->preloadEffect(lineMusicPath(i));
    return true;
}

void GameMusicObject::playAmbience(int number) {
    audio()->playEffect(ambiencePath(number));
    playingBgMusic_ = number;
    schedule(orv_schedule_selector(GameMusicObject::playNextBgMusic), kAmbienceInterval);
}

void GameMusicObject::beginRandomPlayBgMusic() {
    playAmbience(randomAmbience());
}

void GameMusicObject::playNextBgMusic(float dt) {
    static_cast<void>(dt);
    unschedule(orv_schedule_selector(GameMusicObject::playNextBgMusic));
    int next = randomAmbience();
    // Draws again until the number differs from the last one, which needs kAmbienceCount to be at
    // least 2 to end.
    while (next == playingBgMusic_)
        next = randomAmbience();
    playAmbience(next);
}

// The counter rests at kLineMusicCount + 1, so calls after the last sound play nothing.
void GameMusicObject::playLineMusic() {
    if (nextLineMusic_ > kLineMusicCount)
        return;
    audio()->playEffect(lineMusicPath(nextLineMusic_));
    ++nextLineMusic_;
}

void GameMusicObject::playNextBundleCardMusic() {
    // The 48-bit generator answers in [0, 2^31).
    const double unit = static_cast<double>(orv::random::lrand48()) / 2147483648.0;
    // `unit` stays below 1, so the result runs from 1 to the count: with 8 sounds, 0.5 gives 5 and
    // 0.999 gives 8.
    audio()->playEffect(collectMusicPath(static_cast<int>(unit * kCollectMusicCount) + 1));
}

void GameMusicObject::stopAllMusic() {
    // Without this the pending timer would start a new ambience after the stop.
    unschedule(orv_schedule_selector(GameMusicObject::playNextBgMusic));
    audio()->stopAllEffects();
    audio()->stopBackgroundMusic();
}
