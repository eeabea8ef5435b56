#pragma once

#include <deque>
#include <set>
#include <string>

#include "VideoManager/VideoPlayerDelegate.h"
#include "WorldMap/MapDialogueEntry.h"
#include "WorldMap/MapIllustrationType.h"
#include "orv/base/RefPtr.h"
#include "orv/scene/Layer.h"

namespace orv {
class Array;
class ColorLayer;
class LabelTTF;
class Sprite;
}  // namespace orv

class MapIllustrationLayerDelegate;
class VideoPlayer;

// A story of the world map told as an illustrated dialogue: full-screen
// pictures with a caption, characters speaking from the left or the right
// under a picture, embedded videos and a chapter's closing text on black.
// The entries come from the chapter's story events (the chapter opening or a
// level's start, finish or walk event); the player taps through them, and
// after the last one the delegate is told and removes the layer.
// Invariants:
// - On the stage it swallows every touch (priority -130); a tap moves the
//   story on only while the story shows and the shown entry waits for one.
// - The engine's touch dispatch is on while the story shows, off while an
//   embedded video plays, and back to what it was before the story when the
//   story ends after its last entry.
// - The delegate hears mapIllustrationLayerShowFinish() once per story.
// - Its picture frames come from "GameMapDialogFrames.plist", which the map
//   loads for the chapters that tell stories.
// Retains the story's entries. Does not retain the delegate.
class MapIllustrationLayer : public orv::Layer, public VideoPlayerDelegate {
public:
    static constexpr int kTouchPriority = -130;

    // The story of `type` for `level` of `chapter` (level 0 for the chapter
    // opening). Returns an autoreleased object.
    static MapIllustrationLayer* create(int chapter, int level, int type);
    ~MapIllustrationLayer() override;

    virtual bool initWithStory(int chapter, int level, int type);

    // Does not retain the delegate.
    void setDelegate(MapIllustrationLayerDelegate* delegate) { delegate_ = delegate; }
    MapIllustrationLayerDelegate* getDelegate() const { return delegate_; }
    virtual int getCurType() const { return curType_; }
    virtual void setCurType(int type) { curType_ = type; }
    // The kind of the entry shown last: a closing text (8) tells the map that
    // the chapter's story is over.
    virtual int getLastDescripType() const { return lastDescripType_; }
    virtual void setLastDescripType(int kind) { lastDescripType_ = kind; }

    // Starts the story: tells the delegate, switches touch dispatch on and
    // shows the first entry.
    void showIllustrationImage();
    // Shows the entry at the next index and moves the index on.
    void nextIllustrationImage();
    // The picture "illustrationImage_%d.jpg" alone, or with its caption.
    void showIllustrationContent(int picture, const std::string& caption);
    // A character line, over the current picture unless `withoutPicture`.
    void showCharacterDialog(bool withoutPicture, int side, int portrait, const std::string& text);
    // Hides everything and empties the texts.
    void cleanIllustrationView();

    void videoPlayerPlayBegan() override;
    void videoPlayerPlayFinished() override;

    bool onTouchBegan(orv::Touch* touch) override;
    void onTouchEnded(orv::Touch* touch) override;

    // --- state, for the map scene and tests -------------------------------------
    int getChapter() const { return chapter_; }
    int getLevel() const { return level_; }
    bool isShowing() const { return showing_; }
    int getEntryCount() const;
    int getNextEntryIndex() const { return nextEntryIndex_; }
    std::size_t getQueuedLineCount() const { return queuedLines_.size(); }
    // The label showing the current text, or null.
    orv::LabelTTF* getActiveTextLabel() const { return activeTextLabel_; }
    // The picture number shown last, -1 before the first.
    int getPictureNumber() const { return pictureNumber_; }
    VideoPlayer* getVideoPlayer() const { return videoPlayer_; }
    orv::ColorLayer* getBlackBackground() const { return blackBackground_; }
    orv::Sprite* getPictureSprite() const { return pictureSprite_; }
    orv::Node* getDialogNode() const { return dialogNode_; }
    orv::LabelTTF* getCaptionLabel() const { return captionLabel_; }
    orv::LabelTTF* getLeftLabel() const { return leftLabel_; }
    orv::LabelTTF* getRightLabel() const { return rightLabel_; }
    orv::LabelTTF* getClosingLabel() const { return closingLabel_; }
    orv::Sprite* getGenieSprite() const { return genieSprite_; }
    orv::Sprite* getLeftPortrait() const { return leftPortrait_; }
    orv::Sprite* getRightPortrait() const { return rightPortrait_; }

protected:
    MapIllustrationLayer() = default;

private:
    orv::Array* entriesForType() const;
    void buildView();
    orv::LabelTTF* addSpeechLabel(float width, float x);
    void setPicture(int picture);
    void showPictureEntry(const MapDialogueEntry& entry);
    void showGroupEntry(const MapDialogueEntry& entry);
    void showClosingText(const std::string& text);
    void playVideo(int video);
    void speakNextQueuedLine();
    void finishStory();
    void tap();

    int chapter_ = 0;
    int level_ = 0;
    int curType_ = kMapIllustrationChapterOpening;
    orv::RefPtr<orv::Array> entries_;
    int nextEntryIndex_ = 0;
    int lastDescripType_ = kRPGDialogNone;
    std::deque<MapDialogueLine> queuedLines_;
    bool showing_ = false;
    // A story is told once: starting it again does nothing.
    bool started_ = false;
    // The shown entry waits for a tap (also one that shows nothing to read,
    // so a story file that left out a text cannot hold the player there).
    bool waitingForTap_ = false;
    bool savedDispatchEvents_ = true;
    MapIllustrationLayerDelegate* delegate_ = nullptr;
    VideoPlayer* videoPlayer_ = nullptr;
    int pictureNumber_ = -1;
    // The pictures' textures, released from the cache with the layer.
    std::set<std::string> picturesShown_;

    // Children of the layer (the portraits and labels of the dialogue node).
    orv::LabelTTF* activeTextLabel_ = nullptr;
    orv::ColorLayer* blackBackground_ = nullptr;
    orv::Sprite* pictureSprite_ = nullptr;
    orv::Node* dialogNode_ = nullptr;
    orv::Sprite* dialogBackground_ = nullptr;
    orv::LabelTTF* captionLabel_ = nullptr;
    orv::LabelTTF* leftLabel_ = nullptr;
    orv::LabelTTF* rightLabel_ = nullptr;
    orv::LabelTTF* closingLabel_ = nullptr;
    orv::Sprite* genieSprite_ = nullptr;
    orv::Sprite* leftPortrait_ = nullptr;
    orv::Sprite* rightPortrait_ = nullptr;
};
