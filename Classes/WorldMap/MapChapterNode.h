#pragma once

#include "orv/scene/Node.h"

namespace orv {
class Menu;
class Sprite;
}  // namespace orv

class MapStarPlatformNode;
class MapThumbnailScene;
class MenuItemScaleSprite;

// One chapter on the chapter overview: the chapter's tile (a button that
// opens the chapter on the map), the lock over a chapter not open yet, and
// the star plate with the chapter's stars. Placed and tilted at the
// chapter's spot on the overview picture.
// Invariants:
// - Only chapters 1 to 3 have a tile; the others always show their lock.
// - The tile takes taps only while enabled and at a scale of 0.9 or more.
// - The star plate shows only while the chapter is open.
// Does not retain the scene.
class MapChapterNode : public orv::Node {
public:
    static constexpr int kTiledChapters = 3;

    // Returns an autoreleased object.
    static MapChapterNode* create(MapThumbnailScene* scene, int chapter);
    virtual bool initWithChapter(MapThumbnailScene* scene, int chapter);

    virtual int getChapterNumber() const { return chapterNumber_; }
    virtual void setChapterNumber(int chapter) { chapterNumber_ = chapter; }
    virtual bool getIsUnlock() const { return isUnlock_; }
    // Shows or hides the star plate with it.
    virtual void setIsUnlock(bool open);

    // Adds the tile at `scale` (0 for a tile that bursts in later); a
    // chapter without tile art adds nothing.
    void addThumbItem(float scale);
    // The unlock burst: the lock grows and fades away while the tile springs
    // in, then the scene hears unlockChapterFinish().
    void unlockChapter();
    // Enables the tile when `enabled` and the tile is at full size.
    void setChapterIsEnable(bool enabled);

    // Null when the chapter has none (any more).
    MenuItemScaleSprite* getTileItem() const { return tileItem_; }
    orv::Sprite* getLockSprite() const { return lockSprite_; }
    MapStarPlatformNode* getStarPlatform() const { return starPlatform_; }

protected:
    MapChapterNode() = default;

private:
    void addLock();

    int chapterNumber_ = 0;
    bool isUnlock_ = false;
    MapThumbnailScene* scene_ = nullptr;
    // Children of the node (the tile through its menu); the lock is dropped
    // when it bursts.
    orv::Menu* menu_ = nullptr;
    MenuItemScaleSprite* tileItem_ = nullptr;
    orv::Sprite* lockSprite_ = nullptr;
    MapStarPlatformNode* starPlatform_ = nullptr;
};
