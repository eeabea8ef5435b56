/*
 * Turns a wanted level number into one the player may enter, then enters it through the map
 * manager. Every lookup walks the manager's chapter array through eachLevel(), so the answer
 * follows the map's data at the moment of the call. choose() tries the wanted level first and
 * falls back to the highest unlocked one; enterFromMap() reports the outcome and starts the game.
 */
#include "MapLevelChoice.h"

#include "WorldMap/GameWorldMapManager.h"
#include "WorldMap/GameWorldMapScene.h"
#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"

namespace {

// Calls visit(chapter, levelInfo) for every level of every chapter.
template <class Visit>
void eachLevel(Visit visit) {
    orv::Array* chapters = GameWorldMapManager::getInstance()->getChapterArray();
    if (!chapters)
        return;
    // Chapters are numbered by their place in the array; an entry that is unusable or has no
    // levels still takes up its number.
    int number = 0;
    for (orv::Ref* entry : *chapters) {
        ++number;
        auto* chapter = dynamic_cast<orv::Dictionary*>(entry);
        orv::Array* levels = chapter ? chapter->arrayForKey("LevelArray") : nullptr;
        if (!levels)
            continue;
        for (orv::Ref* levelEntry : *levels) {
            if (auto* info = dynamic_cast<orv::Dictionary*>(levelEntry))
                visit(number, info);
        }
    }
}

// The level's first mission treasure, as a tap on the map would choose it
// (1 when the level names none).
int firstTreasureOf(int level) {
    // An unknown level, a missing list and an empty one all end at the default below.
    orv::Dictionary* info = GameWorldMapManager::getInstance()->getLevelInfo(level);
    orv::Array* treasures = info ? info->arrayForKey("LevelTreasureArray") : nullptr;
    if (treasures) {
        for (orv::Ref* entry : *treasures) {
            if (auto* treasure = dynamic_cast<orv::Dictionary*>(entry))
                return treasure->intForKey("TreasureTag");
        }
    }
    return 1;
}

}  // namespace

int MapLevelChoice::highestUnlockedLevel() {
    // Starting from 0 lets 0 stand for no unlocked level.
    int highest = 0;
    eachLevel([&](int, orv::Dictionary* info) {
        if (info->boolForKey("LevelUnLock") && info->intForKey("LevelSortID") > highest)
            highest = info->intForKey("LevelSortID");
    });
    return highest;
}

MapLevelChoice MapLevelChoice::choose(int wanted) {
    MapLevelChoice choice;
    // The walk cannot stop early, so if two entries shared the number the later one would set the
    // chapter.
    eachLevel([&](int chapter, orv::Dictionary* info) {
        if (info->intForKey("LevelSortID") == wanted && info->boolForKey("LevelUnLock")) {
            choice.level = wanted;
            choice.chapter = chapter;
            choice.wantedUnlocked = true;
        }
    });
    if (choice.wantedUnlocked)
        return choice;
    const int highest = highestUnlockedLevel();
    // A second walk finds the chapter, which highestUnlockedLevel() does not return. With levels 1
    // to 5 unlocked and 9 wanted, this yields level 5 and leaves wantedUnlocked false.
    eachLevel([&](int chapter, orv::Dictionary* info) {
        // Without the check for 0, a locked entry whose LevelSortID is 0 would match when nothing
        // is unlocked.
        if (highest > 0 && info->intForKey("LevelSortID") == highest) {
            choice.level = highest;
            choice.chapter = chapter;
        }
    });
    return choice;
}

bool MapLevelChoice::enterFromMap(GameWorldMapScene* map, int wanted, std::FILE* notes) {
    const MapLevelChoice choice = choose(wanted);
    if (choice.level == 0) {
        if (notes)
            std::fprintf(notes, "orvane: level %d is not unlocked, and no level is yet\n", wanted);
        return false;
    }
    if (!choice.wantedUnlocked && notes)
        std::fprintf(notes, "orvane: level %d is not unlocked yet; playing level %d instead\n",
                     wanted, choice.level);
    GameWorldMapManager* manager = GameWorldMapManager::getInstance();
    // The map serves only as a sign that there is one to enter from; the manager does the work.
    if (!map)
        return false;
    // Another chapter's level is set up from the chapter the map shows.
    manager->setChapterNum(choice.chapter);
    return manager->enterGame(choice.level, firstTreasureOf(choice.level));
}
