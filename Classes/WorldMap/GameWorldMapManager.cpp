/*
 * Answers questions about chapters, levels, treasures and stories from nested dictionaries, and
 * writes small changes back into them as text. loadMapData() has to fill the chapter list before
 * setChapterNum() picks a chapter, because that call sets the level list and the first level
 * number on which the level lookups rest. loadRPGDialogData() then reads the stories of whichever
 * chapter is current. A treasure is reached by level number, then index, then tag. At the end of a
 * game applyGameEndStars() ties the star checks and the star marking together.
 */
#include "WorldMap/GameWorldMapManager.h"

#include <new>
#include <vector>

#include "UserManager/UserManager.h"
#include "UserManager/UserModel/RecordSupport.h"
#include "WorldMap/MapTextFormats.h"
#include "orv/base/Array.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Log.h"
#include "orv/base/String.h"
#include "orv/services/FileUtils.h"
#include "orv/services/PropertyList.h"

using orv::Array;
using orv::Dictionary;
using orv::String;
using record_support::replaceRetained;

namespace {

// Holds the reference that came from new. destroyInstance() releases it and sets the pointer to
// null, so a later getInstance() makes a new manager with empty lists.
GameWorldMapManager* sharedMapManager = nullptr;

constexpr const char* kStoryFile = "GameData/illustrationConfig.plist";
constexpr int kStarCount = 3;
// The first chapter tells its stories as full videos (played by the map
// scene), not through the story file.
constexpr int kVideoChapter = 1;

// Returns null for a null list, an index outside it or an entry of another type, so callers can
// pass a computed index unchecked and test only the result.
Dictionary* dictionaryAt(const Array* list, int index) {
    if (!list || index < 0 || index >= static_cast<int>(list->count()))
        return nullptr;
    return dynamic_cast<Dictionary*>(list->objectAtIndex(static_cast<std::size_t>(index)));
}

// Accepts a null level, so the result of getLevelInfo() can be passed straight in. The first
// treasure with the tag wins; entries that are not dictionaries are skipped.
Dictionary* findTreasure(Dictionary* level, int tag) {
    Array* treasures = level ? level->arrayForKey("LevelTreasureArray") : nullptr;
    if (!treasures)
        return nullptr;
    for (orv::Ref* entry : *treasures) {
        auto* treasure = dynamic_cast<Dictionary*>(entry);
        if (treasure && treasure->intForKey("TreasureTag") == tag)
            return treasure;
    }
    return nullptr;
}

// Splits the star text, which has the form completeConition() writes, such as "1-0-0". The
// treasure must not be null.
std::vector<std::string> starEntries(Dictionary* treasure) {
    return map_text::splitTriple(treasure->stringForKey("TreasureStars"));
}

// Only the number 1 means won; any other number counts as not won.
bool entryIsWon(const std::string& entry) {
    return orv::textToInt(entry) == 1;
}

// Flags are stored as text because the readers in this file fetch them with boolForKey().
String* flagText(bool value) {
    return String::create(value ? "1" : "0");
}

// The second "_"-field of a dialogue entry.
int secondFieldOf(const std::string& entry) {
    // For "3_5_1" the separators are at 1 and 3, so one character from index 2 is taken and the
    // result is 5.
    std::size_t first = entry.find('_');
    if (first == std::string::npos)
        return -1;
    // Without a second "_" this is npos, the length below becomes huge and substr() stops at the
    // end of the text: "3_5" gives 5 as well.
    std::size_t second = entry.find('_', first + 1);
    return orv::textToInt(entry.substr(first + 1, second - first - 1));
}

}  // namespace

// --- life ---------------------------------------------------------------------------------

GameWorldMapManager* GameWorldMapManager::getInstance() {
    if (!sharedMapManager) {
        sharedMapManager = new (std::nothrow) GameWorldMapManager();
        // A failed init() leaves the shared pointer null, so callers get null and the next call
        // tries again.
        if (sharedMapManager && !sharedMapManager->init()) {
            delete sharedMapManager;
            sharedMapManager = nullptr;
        }
    }
    return sharedMapManager;
}

GameWorldMapManager* GameWorldMapManager::peekInstance() {
    return sharedMapManager;
}

void GameWorldMapManager::destroyInstance() {
    ORV_SAFE_RELEASE_NULL(sharedMapManager);
}

GameWorldMapManager::~GameWorldMapManager() {
    // mapScene_ is not released here because setMapScene() takes no reference.
    ORV_SAFE_RELEASE(chapterArray_);
    ORV_SAFE_RELEASE(levelArray_);
    ORV_SAFE_RELEASE(levelNodeArray_);
    ORV_SAFE_RELEASE(walkingStepArray_);
    ORV_SAFE_RELEASE(rpgDialogData_);
    ORV_SAFE_RELEASE(levelFriendRankInfo_);
}

bool GameWorldMapManager::init() {
    // The methods below use these four lists without null checks, so they have to exist before any
    // other call.
    replaceRetained(chapterArray_, Array::create());
    replaceRetained(levelArray_, Array::create());
    replaceRetained(levelNodeArray_, Array::create());
    replaceRetained(walkingStepArray_, Array::create());
    chapterNum_ = 1;
    return true;
}

// --- loading and chapters ----------------------------------------------------------------

void GameWorldMapManager::loadMapData(Array* chapters) {
    // Emptied before the null check, so loading null leaves no chapters. The current level list is
    // not touched; setChapterNum() has to follow for the levels to come from the new data.
    chapterArray_->removeAllObjects();
    if (chapters)
        chapterArray_->addObjectsFromArray(chapters);
}

// Chapters are numbered from 1: chapter 1 is at index 0, and chapter 0 gives index -1 and so null.
Dictionary* GameWorldMapManager::chapterAt(int n) const {
    return dictionaryAt(chapterArray_, n - 1);
}

void GameWorldMapManager::setChapterNum(int n) {
    // The number is taken and the old levels are dropped before the lookup. A chapter outside the
    // list therefore leaves an empty level list and zero numbers, not the former chapter's levels
    // under the new number.
    chapterNum_ = n;
    levelArray_->removeAllObjects();
    levelCount_ = 0;
    firstLevelNumber_ = 0;
    lastLevelNumber_ = 0;
    Dictionary* chapter = chapterAt(n);
    if (!ORV_CHECK(chapter != nullptr, "超过了地图章节的最大下标"))
        return;
    if (Array* levels = chapter->arrayForKey("LevelArray"))
        levelArray_->addObjectsFromArray(levels);
    // This count is the data's own entry; the last level number below goes by the real size of the
    // list.
    levelCount_ = chapter->intForKey("LevelCount");
    // Known as soon as the chapter is, so that levels can be looked up by
    // number before the map scene has placed its nodes (a game started from
    // the loading screen).
    if (Dictionary* first = dictionaryAt(levelArray_, 0)) {
        firstLevelNumber_ = first->intForKey("LevelSortID");
    }
    // An empty list asks for index -1, gets null and leaves the last level number at 0.
    int count = static_cast<int>(levelArray_->count());
    if (Dictionary* last = dictionaryAt(levelArray_, count - 1)) {
        lastLevelNumber_ = last->intForKey("LevelSortID");
    }
}

bool GameWorldMapManager::chapterIsUnlock(int n) const {
    Dictionary* chapter = chapterAt(n);
    return chapter && chapter->boolForKey("IsUnlock");
}

bool GameWorldMapManager::getChapterIsUnlock(int n) const {
    return chapterIsUnlock(n);
}

void GameWorldMapManager::setChapterIsUnlock(int n, bool open) {
    Dictionary* chapter = chapterAt(n);
    if (!ORV_CHECK(chapter != nullptr, "超过了地图章节的最大下标"))
        return;
    chapter->setObject(flagText(open), "IsUnlock");
}

int GameWorldMapManager::getChapterTotalStarCount(int n) const {
    Dictionary* chapter = chapterAt(n);
    return chapter ? chapter->intForKey("TotalStars") : 0;
}

int GameWorldMapManager::getChapterRecieveStarCount(int n) const {
    if (!chapterIsUnlock(n))
        return 0;
    // chapterAt(n) cannot be null here, since chapterIsUnlock() is true only for a chapter that
    // was found.
    Array* levels = chapterAt(n)->arrayForKey("LevelArray");
    if (!levels)
        return 0;
    int stars = 0;
    for (orv::Ref* levelEntry : *levels) {
        auto* level = dynamic_cast<Dictionary*>(levelEntry);
        Array* treasures = level ? level->arrayForKey("LevelTreasureArray") : nullptr;
        if (!treasures)
            continue;
        for (orv::Ref* treasureEntry : *treasures) {
            auto* treasure = dynamic_cast<Dictionary*>(treasureEntry);
            // Stars count only while their treasure is collected.
            if (!treasure || !treasure->boolForKey("HaveCollect"))
                continue;
            for (const std::string& entry : starEntries(treasure)) {
                if (entryIsWon(entry))
                    ++stars;
            }
        }
    }
    return stars;
}

void GameWorldMapManager::loadRPGDialogData() {
    // The old stories go first, so a chapter missing from the file leaves null and not the events
    // of another chapter.
    cleanRPGDialogData();
    std::string path = orv::FileUtils::getInstance()->fullPathForFilename(kStoryFile);
    Array* chapters = orv::PropertyList::arrayWithContentsOfFile(path);
    Dictionary* chapter = dictionaryAt(chapters, chapterNum_ - 1);
    if (!chapter) {
        ORV_LOG_WARNING("剧情文件中没有第%d章: %s", chapterNum_, kStoryFile);
        return;
    }
    setDialogData(Dictionary::createWithDictionary(chapter));
}

void GameWorldMapManager::cleanRPGDialogData() {
    setDialogData(nullptr);
}

// Null is a valid argument and is how the stories are cleared; the methods that read
// rpgDialogData_ test for it.
void GameWorldMapManager::setDialogData(Dictionary* data) {
    replaceRetained(rpgDialogData_, data);
}

// Keeps the chapter and level lists, so levels can still be looked up after the map has been left.
void GameWorldMapManager::cleanMapData() {
    walkedStepCount_ = 0;
    // A bare pointer to a level node, so it is dropped together with the node list and cannot
    // point at a node that is gone.
    preSelectedNode_ = nullptr;
    levelNodeArray_->removeAllObjects();
    walkingStepArray_->removeAllObjects();
    cleanRPGDialogData();
}

void GameWorldMapManager::forceCleanAllData() {
    cleanMapData();
    chapterArray_->removeAllObjects();
}

// --- levels and treasures ----------------------------------------------------------------

Dictionary* GameWorldMapManager::getLevelInfo(int level) const {
    // The tutorial games ask for levels that no chapter holds; they have no
    // map data, which is not an error.
    return dictionaryAt(levelArray_, level - firstLevelNumber_);
}

void GameWorldMapManager::unlockNewMapLevel(int level) {
    Dictionary* info = getLevelInfo(level);
    if (!ORV_CHECK(info != nullptr, "超过了关卡的最大下标"))
        return;
    info->setObject(flagText(true), "LevelUnLock");
}

bool GameWorldMapManager::levelHasBeenComplete(int level) const {
    Dictionary* info = getLevelInfo(level);
    if (!info)
        return false;
    Array* treasures = info->arrayForKey("LevelTreasureArray");
    if (!treasures)
        return true;
    // One uncollected treasure decides for false; an empty list falls through to true.
    for (orv::Ref* entry : *treasures) {
        auto* treasure = dynamic_cast<Dictionary*>(entry);
        if (treasure && !treasure->boolForKey("HaveCollect"))
            return false;
    }
    return true;
}

void GameWorldMapManager::setMapTreasureState(int level, int tag, bool collected) {
    Dictionary* treasure = findTreasure(getLevelInfo(level), tag);
    if (!treasure) {
        ORV_LOG_WARNING("关卡%d没有宝物%d", level, tag);
        return;
    }
    // Only the flag changes and the star text stays. Taking a treasure back thus removes its stars
    // from getChapterRecieveStarCount(), and collecting it again brings them back.
    treasure->setObject(flagText(collected), "HaveCollect");
}

Dictionary* GameWorldMapManager::getTreasureInfo(int /*chapter*/, int level, int tag) const {
    return findTreasure(getLevelInfo(level), tag);
}

std::string GameWorldMapManager::getTaskTeasureName(int level, int tag) const {
    Dictionary* treasure = findTreasure(getLevelInfo(level), tag);
    return treasure ? treasure->stringForKey("TreasureName") : std::string();
}

// A star beyond the end of a short text counts as not won. A negative star is not caught here, so
// callers must pass 0 or more.
bool GameWorldMapManager::starIsWon(Dictionary* treasure, int star) const {
    std::vector<std::string> stars = starEntries(treasure);
    return star < static_cast<int>(stars.size()) && entryIsWon(stars[star]);
}

bool GameWorldMapManager::checkCompleteCondition(int level, int tag, int star, int value) const {
    if (!ORV_CHECK(star >= 0 && star < kStarCount, "错误的星级下标"))
        return false;
    Dictionary* treasure = findTreasure(getLevelInfo(level), tag);
    if (!treasure)
        return false;
    // A star once won stays won, however the later game went.
    if (starIsWon(treasure, star))
        return true;
    std::vector<std::string> conditions =
        map_text::splitTriple(treasure->stringForKey("TreasureCondition"));
    // A condition the data does not carry cannot be met.
    if (star >= static_cast<int>(conditions.size()))
        return false;
    // Reaching the number exactly is enough: with the condition text "5000-20-8", a value of 5000
    // wins star 0 and 4999 does not.
    return value >= orv::textToInt(conditions[star]);
}

void GameWorldMapManager::completeConition(int level, int tag, int star) {
    if (!ORV_CHECK(star >= 0 && star < kStarCount, "错误的星级下标"))
        return;
    Dictionary* treasure = findTreasure(getLevelInfo(level), tag);
    if (!treasure)
        return;
    std::vector<std::string> stars = starEntries(treasure);
    // A short text is filled up with unwon stars so the result has three.
    if (stars.size() < static_cast<std::size_t>(kStarCount))
        stars.resize(kStarCount, "0");
    // Only this entry changes: star 2 on "1-0-0" gives "1-0-1". Marking a star that is already won
    // leaves it as it was.
    stars[star] = "1";
    treasure->setObject(
        String::createWithFormat("%s-%s-%s", stars[0].c_str(), stars[1].c_str(), stars[2].c_str()),
        "TreasureStars");
}

bool GameWorldMapManager::checkLevelIs3Stars(int level, int tag) const {
    Dictionary* treasure = findTreasure(getLevelInfo(level), tag);
    if (!treasure)
        return false;
    // A text with fewer than three entries gives false, as starIsWon() treats the missing ones as
    // not won.
    for (int star = 0; star < kStarCount; ++star) {
        if (!starIsWon(treasure, star))
            return false;
    }
    return true;
}

bool GameWorldMapManager::checkLevelIsFirst2Play(int level, int tag) const {
    Dictionary* treasure = findTreasure(getLevelInfo(level), tag);
    if (!treasure)
        return false;
    // A treasure with no star entries at all also counts as not yet won; one won star is enough
    // for false.
    for (const std::string& entry : starEntries(treasure)) {
        if (entryIsWon(entry))
            return false;
    }
    return true;
}

int GameWorldMapManager::applyGameEndStars(int level, int tag, int score, int remainingSeconds,
                                           int maxCombo) {
    // Has to run before the loop. completeConition() rewrites the star text, and a treasure
    // finished by this very game would then look as if it had three stars before.
    setHasGet3Stars(checkLevelIs3Stars(level, tag));
    // The position is the star number and has to match the order of the entries in
    // "TreasureCondition".
    const int values[kStarCount] = {score, remainingSeconds, maxCombo};
    int marked = 0;
    for (int star = 0; star < kStarCount; ++star) {
        // Stars won in earlier games pass this check too and are marked and counted again: with
        // "1-0-0" and only the combo reached now, the method returns 2.
        if (!checkCompleteCondition(level, tag, star, values[star]))
            continue;
        UserManager::sharedUserManager()->gameModelChangeStarStatus(star, 1);
        completeConition(level, tag, star);
        ++marked;
    }
    return marked;
}

// --- story events ------------------------------------------------------------------------

Array* GameWorldMapManager::getMapDescriptionData(int /*chapter*/) const {
    return rpgDialogData_ ? rpgDialogData_->arrayForKey("MapDescription") : nullptr;
}

Dictionary* GameWorldMapManager::levelDescriptionAt(int level) const {
    // The story list is in level order like the level list, so the same offset applies: with first
    // level 16, level 18 reads entry 2. Without loaded stories the result is null.
    Array* levels = rpgDialogData_ ? rpgDialogData_->arrayForKey("LevelDescription") : nullptr;
    return dictionaryAt(levels, level - firstLevelNumber_);
}

Dictionary* GameWorldMapManager::getLevelDescriptionData(int /*chapter*/, int level) const {
    return levelDescriptionAt(level);
}

bool GameWorldMapManager::isLevelStartEvent(int chapter, int level) const {
    if (chapter == kVideoChapter)
        return true;
    // Depends on loadRPGDialogData() having run for this chapter; without story data the answer is
    // false.
    Dictionary* events = levelDescriptionAt(level);
    return events && events->objectForKey("GameStart");
}

bool GameWorldMapManager::isLevelFinishEvent(int chapter, int level) const {
    if (chapter == kVideoChapter)
        return false;
    Dictionary* events = levelDescriptionAt(level);
    return events && events->objectForKey("GameFinish");
}

bool GameWorldMapManager::isLevelWalkEvent(int chapter, int level) const {
    if (chapter == kVideoChapter)
        return false;
    Dictionary* events = levelDescriptionAt(level);
    return events && events->objectForKey("WalkEvent");
}

int GameWorldMapManager::getTriggerWalkEventStep(int chapter, int level) const {
    if (chapter == kVideoChapter)
        return -1;
    Dictionary* events = levelDescriptionAt(level);
    Array* walk = events ? events->arrayForKey("WalkEvent") : nullptr;
    // An empty event list has no step either, and this check keeps objectAtIndex(0) below from
    // reading past its end.
    if (!walk || walk->count() == 0)
        return -1;
    // The stopping step is taken from the first entry alone: a first entry of "1_4_2" gives 4, and
    // one without "_" gives -1.
    auto* first = dynamic_cast<String*>(walk->objectAtIndex(0));
    return first ? secondFieldOf(first->getString()) : -1;
}

// --- layout --------------------------------------------------------------------------------

MapLayout GameWorldMapManager::planMapLayout(int newUnlockLevel, int curTaskLevel) {
    MapLayout layout = computeMapLayout(levelArray_, newUnlockLevel, curTaskLevel);
    // With no levels the layout has no level numbers to offer, so those set by setChapterNum() are
    // kept; the scroll target is taken over in either case.
    if (levelArray_->count() > 0) {
        firstLevelNumber_ = layout.firstLevelNumber;
        lastLevelNumber_ = layout.lastLevelNumber;
    }
    autoScrollTarget_ = layout.autoScrollTarget;
    return layout;
}

void GameWorldMapManager::setLevelFriendRankInfo(Dictionary* info) {
    replaceRetained(levelFriendRankInfo_, info);
}
