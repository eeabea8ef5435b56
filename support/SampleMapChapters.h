#pragma once

#include <string>

#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Geometry.h"
#include "orv/base/String.h"

// A made-up map for tests and benchmarks, as the login reply gives it: a
// chapter of `levelCount` levels laid out as the game's first chapter is (the first at the top of
// the map, each next one 270 pixels lower, three pairs of footprints leading to each), levels 1 ..
// `openLevels` open, and the player's record. The helpers below build the login reply's "MapArray"
// for it; every object is autoreleased.
struct MapSetup {
    int chapter = 1;
    int levelCount = 14;
    int openLevels = 3;
    int newUnlockLevel = -1;
    int curTaskLevel = 3;
    int energy = 4;
    int extraEnergy = 0;
    int stepsPerLevel = 3;
    // Every genie skill's level.
    int skillLevel = 1;
    // The server has no sign-in from the player today.
    bool firstLoginToday = false;
    // The record's statistics: games played and won, the win streak and the
    // longest; the record carries none while no game is played.
    int gamesPlayed = 0;
    int gamesWon = 0;
    int winStreak = 0;
    int bestWinStreak = 0;
};

inline orv::String* mapText(const std::string& value) {
    return orv::String::create(value);
}
inline orv::String* mapNumber(int value) {
    return mapText(std::to_string(value));
}

inline orv::Point mapLevelPosition(int index) {
    static const int xs[] = {120, 300, 380, 220, 90, 260, 400, 300, 140, 230, 370, 250, 110, 240};
    return orv::Point(static_cast<float>(xs[index % 14]), 3900.0f - 270.0f * index);
}

inline orv::Dictionary* mapLevel(const MapSetup& setup, int index) {
    const int first = setup.chapter == 1 ? 1 : 1 + 14 * (setup.chapter - 1);
    orv::Dictionary* info = orv::Dictionary::create();
    info->setObject(mapNumber(first + index), "LevelSortID");
    info->setObject(mapNumber(index < setup.openLevels ? 1 : 0), "LevelUnLock");
    const orv::Point at = mapLevelPosition(index);
    info->setObject(mapText("{" + std::to_string(static_cast<int>(at.x)) + "," +
                            std::to_string(static_cast<int>(at.y)) + "}"),
                    "LevelPosition");
    orv::Array* steps = orv::Array::create();
    const orv::Point from = index == 0 ? at + orv::Point(0, 200) : mapLevelPosition(index - 1);
    for (int s = 1; s <= setup.stepsPerLevel; ++s) {
        const float t = static_cast<float>(s) / (setup.stepsPerLevel + 1);
        orv::Dictionary* step = orv::Dictionary::create();
        step->setObject(
            mapText("{" + std::to_string(static_cast<int>(from.x + (at.x - from.x) * t)) + "," +
                    std::to_string(static_cast<int>(from.y + (at.y - from.y) * t)) + "}"),
            "progressPos");
        step->setObject(mapText("150"), "StepAngle");
        steps->addObject(step);
    }
    info->setObject(steps, "LevelStepArray");
    orv::Array* treasures = orv::Array::create();
    for (int tag = 1; tag <= 2; ++tag) {
        orv::Dictionary* treasure = orv::Dictionary::create();
        treasure->setObject(mapNumber(tag), "TreasureTag");
        treasure->setObject(mapText(index < setup.openLevels - 1 ? "1" : "0"), "HaveCollect");
        treasure->setObject(mapText("宝物"), "TreasureName");
        treasure->setObject(mapText("宝"), "TreasureNikeName");
        treasure->setObject(mapText("2500-15-6"), "TreasureCondition");
        treasure->setObject(mapText("0-0-0"), "TreasureStars");
        treasures->addObject(treasure);
    }
    info->setObject(treasures, "LevelTreasureArray");
    return info;
}

inline orv::Array* mapChapters(const MapSetup& setup) {
    orv::Array* list = orv::Array::create();
    for (int chapter = 1; chapter <= setup.chapter; ++chapter) {
        MapSetup shown = setup;
        shown.chapter = chapter;
        if (chapter < setup.chapter)
            shown.openLevels = setup.levelCount;
        orv::Dictionary* entry = orv::Dictionary::create();
        entry->setObject(mapNumber(1), "IsUnlock");
        entry->setObject(mapNumber(setup.levelCount), "LevelCount");
        entry->setObject(mapNumber(3 * setup.levelCount), "TotalStars");
        orv::Array* levels = orv::Array::create();
        for (int i = 0; i < setup.levelCount; ++i)
            levels->addObject(mapLevel(shown, i));
        entry->setObject(levels, "LevelArray");
        list->addObject(entry);
    }
    return list;
}
