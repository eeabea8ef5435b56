/*
 * Joins the fixed content with one player's progress into a JSON tree of chapters, levels and
 * treasures. mapArray first indexes the progress rows, then walks the content in order and looks
 * up each treasure as it goes. The content decides what is listed, so a progress row without a
 * matching treasure is left out. Numbers and flags are written as texts.
 */
#include "game/MapView.h"

#include <map>
#include <utility>

namespace gameserver {

// The lowest bit comes first: 5 gives "1-0-1", 1 gives "1-0-0" and 6 gives "0-1-1". Bits above the
// third are ignored.
std::string MapView::starsText(int stars) {
    std::string text;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            text += '-';
        }
        text += (stars & (1 << i)) ? '1' : '0';
    }
    return text;
}

Json::Value MapView::mapArray(const Content& content, const PlayerRecord& player,
                              const std::vector<TreasureProgress>& progress) {
    // Treasure tags are looked up together with their level, so the same tag may occur in several
    // levels. The pointers refer into progress, which must stay unchanged while the map is in use.
    // If two rows share a key, the later one wins.
    std::map<std::pair<int, int>, const TreasureProgress*> played;
    for (const TreasureProgress& p : progress) {
        played[{p.level, p.treasureTag}] = &p;
    }
    Json::Value chapters(Json::arrayValue);
    for (const ChapterDef& chapter : content.chapters()) {
        Json::Value levels(Json::arrayValue);
        for (int number = chapter.firstLevel; number <= chapter.lastLevel; ++number) {
            const LevelDef& level = *content.level(number);
            Json::Value treasures(Json::arrayValue);
            for (const TreasureDef& treasure : level.treasures) {
                auto found = played.find({number, treasure.tag});
                const TreasureProgress* p = found == played.end() ? nullptr : found->second;
                Json::Value entry(Json::objectValue);
                entry["TreasureTag"] = std::to_string(treasure.tag);
                // A treasure without a progress row counts as not collected and gets "0-0-0"
                // below.
                entry["HaveCollect"] = (p && p->collected) ? "1" : "0";
                entry["TreasureName"] = treasure.name;
                entry["TreasureNikeName"] = treasure.shortName;
                entry["TreasureCondition"] = std::to_string(treasure.conditions[0]) + "-" +
                                             std::to_string(treasure.conditions[1]) + "-" +
                                             std::to_string(treasure.conditions[2]);
                entry["TreasureStars"] = starsText(p ? p->stars : 0);
                treasures.append(std::move(entry));
            }
            Json::Value entry(Json::objectValue);
            entry["LevelSortID"] = std::to_string(number);
            // Unlocking is a plain comparison with the highest level reached: maxLevel 7 opens
            // levels 1 to 7.
            entry["LevelUnLock"] = number <= player.maxLevel ? "1" : "0";
            entry["LevelPosition"] = level.position;
            entry["LevelStepArray"] = level.steps;
            entry["LevelTreasureArray"] = std::move(treasures);
            levels.append(std::move(entry));
        }
        Json::Value entry(Json::objectValue);
        entry["IsUnlock"] = chapter.number <= player.maxChapter ? "1" : "0";
        entry["LevelArray"] = std::move(levels);
        // Both ends belong to the chapter: levels 11 to 20 give 20 - 11 + 1 = 10.
        entry["LevelCount"] = std::to_string(chapter.lastLevel - chapter.firstLevel + 1);
        entry["TotalStars"] = std::to_string(chapter.totalStars);
        chapters.append(std::move(entry));
    }
    return chapters;
}

}  // namespace gameserver
