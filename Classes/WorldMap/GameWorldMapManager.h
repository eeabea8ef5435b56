#pragma once

#include <string>

#include "WorldMap/MapLayout.h"
#include "orv/base/Geometry.h"
#include "orv/base/Ref.h"

namespace orv {
class Array;
class Dictionary;
class Touch;
}  // namespace orv

class FootNode;
class GameWorldMapScene;
class MapLevelNode;

// The world map's data: the chapters of the login reply's "MapArray", their
// levels and mission treasures with the three star conditions, the
// footprints between levels, and the story-event index of the current
// chapter. It answers what the map screens, the game end and the level
// loader ask, and applies the few changes the device makes to that data.
// A level is named by its number ("LevelSortID"), a treasure by its level
// and its "TreasureTag".
// Invariants:
// - The manager keeps the reply's own dictionaries: the current chapter's
//   level list holds the same level dictionaries as the chapter list, so a
//   change made through one shows through the other.
// - The first and last level numbers are those of the current level list
//   (set with the chapter), so level L sits at index L - first level number.
// - Values the device writes back are decimal strings; they live in memory
//   until the next login replaces the map data.
// - The level nodes and the footprints still to walk belong to the map scene
//   that placed them (addAllMapNode); cleanMapData() forgets them when the
//   player leaves that map.
class GameWorldMapManager : public orv::Ref {
public:
    // Made on first use: empty lists, chapter 1.
    static GameWorldMapManager* getInstance();
    static void destroyInstance();
    // The singleton when it exists, else null (never made here).
    static GameWorldMapManager* peekInstance();
    ~GameWorldMapManager() override;

    virtual bool init();

    // --- loading and chapters -------------------------------------------------
    // Empties the chapter list, then keeps the given chapter dictionaries.
    void loadMapData(orv::Array* chapters);
    // Chapter `n` becomes current: its "LevelArray" is the level list and its
    // "LevelCount" the level count.
    void setChapterNum(int n);
    int getChapterNum() const { return chapterNum_; }
    // Chapter `n`'s "IsUnlock"; false for a chapter outside the list.
    bool chapterIsUnlock(int n) const;
    bool getChapterIsUnlock(int n) const;
    void setChapterIsUnlock(int n, bool open);
    // Chapter `n`'s "TotalStars"; 0 for a chapter outside the list.
    int getChapterTotalStarCount(int n) const;
    // Stars won in collected treasures of an open chapter.
    int getChapterRecieveStarCount(int n) const;
    // Reads "GameData/illustrationConfig.plist" and keeps a copy of the
    // current chapter's story events.
    void loadRPGDialogData();
    void cleanRPGDialogData();
    // Forgets what belongs to one map scene: the walked step count, the level
    // nodes, the walking steps and the story data.
    void cleanMapData();
    // cleanMapData(), then the chapter list emptied.
    void forceCleanAllData();

    // --- levels and treasures ----------------------------------------------------
    // Borrowed; null for a level outside the current chapter.
    orv::Dictionary* getLevelInfo(int level) const;
    void unlockNewMapLevel(int level);
    // True when every treasure of the level is collected (also for a level
    // without treasures); false for a level outside the current chapter.
    bool levelHasBeenComplete(int level) const;
    void setMapTreasureState(int level, int tag, bool collected);
    // Borrowed; null when the level has no treasure with that tag. The
    // chapter argument is not read: the current chapter is searched.
    orv::Dictionary* getTreasureInfo(int chapter, int level, int tag) const;
    std::string getTaskTeasureName(int level, int tag) const;
    // True when star `star` (0, 1 or 2) is already won, or `value` reaches
    // the star's entry of "TreasureCondition".
    bool checkCompleteCondition(int level, int tag, int star, int value) const;
    // Marks star `star` won in "TreasureStars".
    void completeConition(int level, int tag, int star);
    bool checkLevelIs3Stars(int level, int tag) const;
    // True when no star of the treasure is won yet.
    bool checkLevelIsFirst2Play(int level, int tag) const;
    // The star rules at the end of a won game: remembers whether the treasure
    // had all three stars before, then for stars 0, 1, 2 with the score, the
    // remaining seconds and the longest combo marks every star whose
    // condition holds, in the game record and in the map data. Returns the
    // number of stars marked.
    int applyGameEndStars(int level, int tag, int score, int remainingSeconds, int maxCombo);

    // --- story events ------------------------------------------------------------------
    // Chapter 1 tells its stories as videos, so for it every level has a
    // start event and none a finish or walk event, whatever the file holds.
    // Borrowed; null when the story data holds none.
    orv::Array* getMapDescriptionData(int chapter) const;
    orv::Dictionary* getLevelDescriptionData(int chapter, int level) const;
    bool isLevelStartEvent(int chapter, int level) const;
    bool isLevelFinishEvent(int chapter, int level) const;
    bool isLevelWalkEvent(int chapter, int level) const;
    // The step count after which the walk stops for the walk event; -1 when
    // there is none.
    int getTriggerWalkEventStep(int chapter, int level) const;

    // --- layout --------------------------------------------------------------------------
    // The layout rules over the current level list with the user record's
    // new unlock level and current task level; keeps the auto-scroll target.
    MapLayout planMapLayout(int newUnlockLevel, int curTaskLevel);

    // --- entering a game ----------------------------------------------------------------
    // With energy (or extra energy) left: the map data is cleaned and the map
    // scene leaves for the game. Without: the map's alert that energy is
    // short. Energy is never taken here; the server's replies carry it.
    // True when the game was entered.
    bool enterGame(int level, int tag);

    // --- the map scene (GameWorldMapManagerScene.cpp) ----------------------------------
    // Records the scene (not retained), puts a node per level and the
    // footprints into its content, then lays the genie, the fog and the view
    // out by the layout rules.
    void addAllMapNode(GameWorldMapScene* scene);
    GameWorldMapScene* getMapScene() const { return mapScene_; }
    // Does not retain the scene; the scene clears it when it goes.
    void setMapScene(GameWorldMapScene* scene) { mapScene_ = scene; }
    // A touch on the map: the node under it is pre-selected on the way down,
    // dropped when the touch leaves it (or `dragged`: the map moved under
    // the finger), and selected when the touch ends on it.
    void touchBegan(orv::Touch* touch);
    void touchMoved(orv::Touch* touch, bool dragged);
    void touchEnded(orv::Touch* touch);
    void cancelAllMapNodeSelected();
    // Taps the node of `level` as a player would; nothing for a level the
    // map does not show.
    void clickLevelNode(int level);
    // Borrowed; null for a level the map does not show.
    MapLevelNode* getLevelNode(int level) const;
    MapLevelNode* getPreSelectedNode() const { return preSelectedNode_; }
    // The walk to the level just unlocked: touches off, the level opened in
    // the data, then the footprints one pair after the other.
    void beginWalkOnMap();
    void feetWalkFinish(FootNode* step);
    // The reveal of the level just unlocked.
    void mapNodeDisplayBegin();
    void mapNodeDisplayFinished(MapLevelNode* node);
    // Forwarded to the map scene.
    void showMapPropsView(int level, int tag);
    void showGameStoreView(int tab);
    void playLevelVideo(int level);
    void useImmortalSkill(int skill);

    // --- state -----------------------------------------------------------------------------
    orv::Array* getChapterArray() const { return chapterArray_; }
    orv::Array* getLevelArray() const { return levelArray_; }
    int getFirstLevelNumber() const { return firstLevelNumber_; }
    int getLastLevelNumber() const { return lastLevelNumber_; }
    int getLevelCount() const { return levelCount_; }
    // The map scene's level nodes and the footprint nodes still to walk.
    orv::Array* getLevelNodeArray() const { return levelNodeArray_; }
    orv::Array* getWalkingStepArray() const { return walkingStepArray_; }
    int getWalkedStepCount() const { return walkedStepCount_; }
    void setWalkedStepCount(int count) { walkedStepCount_ = count; }
    const orv::Point& getAutoScrollTarget() const { return autoScrollTarget_; }
    void setAutoScrollTarget(const orv::Point& target) { autoScrollTarget_ = target; }
    // The current chapter's story events, or null before loadRPGDialogData.
    orv::Dictionary* getRPGDialogData() const { return rpgDialogData_; }

    virtual int getLevelRankChapterNum() const { return levelRankChapterNum_; }
    virtual void setLevelRankChapterNum(int chapter) { levelRankChapterNum_ = chapter; }
    virtual int getLevelRankLevelNum() const { return levelRankLevelNum_; }
    virtual void setLevelRankLevelNum(int level) { levelRankLevelNum_ = level; }
    virtual int getLevelRankBonusTag() const { return levelRankBonusTag_; }
    virtual void setLevelRankBonusTag(int tag) { levelRankBonusTag_ = tag; }
    virtual orv::Dictionary* getLevelFriendRankInfo() const { return levelFriendRankInfo_; }
    // Retains the ranking and releases the previous one.
    virtual void setLevelFriendRankInfo(orv::Dictionary* info);
    virtual bool getHasGet3Stars() const { return hasGet3Stars_; }
    virtual void setHasGet3Stars(bool value) { hasGet3Stars_ = value; }

protected:
    GameWorldMapManager() = default;

private:
    orv::Dictionary* chapterAt(int n) const;
    orv::Dictionary* levelDescriptionAt(int level) const;
    // The entry `star` of the treasure's "TreasureStars" reads 1.
    bool starIsWon(orv::Dictionary* treasure, int star) const;
    void setDialogData(orv::Dictionary* data);
    // The first open, settled node under the touch becomes pre-selected.
    void preSelectNodeUnder(orv::Touch* touch);
    // The walk to `level` is over: its start story, else its reveal.
    void walkArrived(int level);

    orv::Array* chapterArray_ = nullptr;
    int chapterNum_ = 1;
    orv::Array* levelArray_ = nullptr;
    int firstLevelNumber_ = 0;
    int lastLevelNumber_ = 0;
    int levelCount_ = 0;
    orv::Array* levelNodeArray_ = nullptr;
    orv::Array* walkingStepArray_ = nullptr;
    int walkedStepCount_ = 0;
    orv::Point autoScrollTarget_;
    orv::Dictionary* rpgDialogData_ = nullptr;
    int levelRankChapterNum_ = 0;
    int levelRankLevelNum_ = 0;
    int levelRankBonusTag_ = 0;
    orv::Dictionary* levelFriendRankInfo_ = nullptr;
    bool hasGet3Stars_ = false;
    GameWorldMapScene* mapScene_ = nullptr;
    MapLevelNode* preSelectedNode_ = nullptr;
    orv::Point touchPoint_;
};
