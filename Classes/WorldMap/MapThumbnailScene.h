#pragma once

#include "HelperClass/OPLayer.h"
#include "orv/widgets/ScrollViewDelegate.h"

namespace orv {
class Array;
class Scene;
class ScrollView;
}  // namespace orv

class MapChapterNode;

// The chapter overview: one picture with the eight chapters' tiles at their
// spots, each with its lock or its picture and its star plate. Tapping an
// open chapter makes it the map's current chapter and goes back to the world
// map behind the loading curtain. A chapter just unlocked (the user record's
// new unlock chapter) bursts its lock open first, and is then the only one
// that can be chosen until the overview is built again.
// Invariants:
// - While the unlock burst runs, the engine's touch dispatch is off and
//   every tile is disabled; the burst happens once, and afterwards the
//   record's new unlock chapter is -1.
// - One chapter choice per overview: later taps are ignored.
// - Its atlas "GameMapThumbnailFrames.plist" is loaded while it lives and
//   released with its texture when it is destroyed.
// Retains its chapter nodes.
class MapThumbnailScene : public OPLayer, public orv::ScrollViewDelegate {
public:
    // A new scene holding one overview. Returns an autoreleased object.
    static orv::Scene* scene();
    // Returns an autoreleased object.
    static MapThumbnailScene* create();
    ~MapThumbnailScene() override;

    bool init() override;

    // A tile's tap: the tile's tag is its chapter.
    void clickMapCallback(orv::Ref* item);
    // Always 8: the overview has one page.
    int getChapterCount(int page) const;
    bool chapterIsUnlock(int chapter) const;
    // Runs the unlock burst of `chapter` with touches off.
    void unlockNewChapter(int chapter);
    // The end of the burst: the chapter is open in the data and can be
    // chosen, the record forgets the new unlock, touches are back on.
    void unlockChapterFinish();

    void keyBackClicked() override;
    void loadingSpriteAppearAnimationEnd() override;
    void loadingSpriteDisappearAnimationEnd() override;

    // Null for a chapter outside 1 to 8.
    MapChapterNode* getChapterNode(int chapter) const;
    orv::ScrollView* getScrollView() const { return scrollView_; }
    // The chapter chosen, 0 before a choice.
    int getChosenChapter() const { return chosenChapter_; }
    // The curtain has opened over the overview.
    bool isArrived() const { return arrived_; }
    // The chapter whose lock is bursting or burst, 0 for none.
    int getUnlockingChapter() const { return unlockingChapter_; }

protected:
    MapThumbnailScene() = default;

private:
    void buildPage();
    void setAllChaptersEnabled(bool enabled);

    orv::Array* chapterNodes_ = nullptr;
    // A child of the layer.
    orv::ScrollView* scrollView_ = nullptr;
    int chosenChapter_ = 0;
    int unlockingChapter_ = 0;
    bool arrived_ = false;
};
