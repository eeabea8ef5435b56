#pragma once

// The dealt table the desktop benchmarks draw: level 1 from the canned reply
// with a fixed seed, stepped until its table has slid in.
#include "CannedTable.h"
#include "GameServices.h"
#include "orv/desktop/DesktopResources.h"
#include "orv/director/Director.h"
#include "orv/platform/Random.h"
#include "orv/platform/WallClock.h"
#include "orv/scene/Scene.h"
#include "orv/services/FileUtils.h"

namespace benchtable {

// The table slides in for 4 seconds before the game starts.
constexpr int kSlideFrames = 6 * 60;

// A dealt level on the stage, its table in place. False when the game is
// not built in.
inline bool dealFullTable() {
    orv::FileUtils::getInstance()->setSearchPaths({});
    orv::addDesktopSearchPaths();
    orv::Scene* scene = CannedTable::createScene(1, 7);
    if (!scene)
        return false;
    orv::Director* director = orv::Director::getInstance();
    director->runWithScene(scene);
    director->mainLoop(0);
    CannedTable::start(scene);
    director->runFrames(kSlideFrames);
    return true;
}

inline void tearDown() {
    GameServices::shutdown();
    orv::WallClock::reset();
    orv::random::resetSources();
}

}  // namespace benchtable
