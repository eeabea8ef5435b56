/*
 * Plays a story entry by entry. showIllustrationImage() starts it, and nextIllustrationImage()
 * parses the entry at nextEntryIndex_ and passes it to the method for its kind. From there either
 * a tap or the end of a video moves the story on, and waitingForTap_ tells which of the two is
 * due. All views are built once and hidden; each display step clears the screen through
 * cleanIllustrationView() and shows only what it needs. finishStory() reports the end to the
 * delegate, which may drop the layer, so the entry points that can lead there hold a reference to
 * it.
 */
#include "WorldMap/MapIllustrationLayer.h"

#include <initializer_list>
#include <new>

#include "HelperClass/AnimationStrong.h"
#include "VideoManager/VideoPlayer.h"
#include "WorldMap/GameWorldMapManager.h"
#include "WorldMap/MapIllustrationLayerDelegate.h"
#include "orv/actions/Animate.h"
#include "orv/actions/RepeatForever.h"
#include "orv/base/Array.h"
#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Dictionary.h"
#include "orv/base/Log.h"
#include "orv/base/String.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/scene/ColorLayer.h"
#include "orv/scene/LabelTTF.h"
#include "orv/scene/Sprite.h"
#include "orv/scene/Texture2D.h"
#include "orv/services/TextureCache.h"

namespace {

const char* const kFont = "Helvetica Bold";
constexpr float kSpeechFontSize = 12;
constexpr float kClosingFontSize = 20;
constexpr float kSpeechBoxHeight = 80;
constexpr float kCaptionWidth = 320;
constexpr float kSpeakerWidth = 230;
// The speaker's text sits beside the portrait, away from its side.
constexpr float kSpeakerTextOffset = 46;
constexpr int kFirstPicture = 20;
const char* const kGenieIdle = "Tutorial_Immortal_CornerIdle";
constexpr int kGenieIdleFrames = 11;
constexpr float kGenieIdleDelay = 0.08f;

orv::TouchDispatcher* touchDispatcher() {
    return orv::Director::getInstance()->getTouchDispatcher();
}

std::string pictureName(int picture) {
    return orv::String::createWithFormat("illustrationImage_%d.jpg", picture)->getString();
}

std::string portraitName(int portrait) {
    return orv::String::createWithFormat("characterHeader_%d.png", portrait)->getString();
}

// The story key of a level's event for each story type.
const char* levelEventKey(int type) {
    // Null for any other type, the chapter opening included, which entriesForType() handles before
    // it asks for a key.
    switch (type) {
        case kMapIllustrationLevelStart:
            return "GameStart";
        case kMapIllustrationLevelFinish:
            return "GameFinish";
        case kMapIllustrationWalkEvent:
            return "WalkEvent";
        default:
            return nullptr;
    }
}

}  // namespace

MapIllustrationLayer* MapIllustrationLayer::create(int chapter, int level, int type) {
    return orv::createAutoreleased(new (std::nothrow) MapIllustrationLayer(),
                                   &MapIllustrationLayer::initWithStory, chapter, level, type);
}

MapIllustrationLayer::~MapIllustrationLayer() {
    if (videoPlayer_) {
        // The platform may still report the end of the video to the player.
        videoPlayer_->setDelegate(nullptr);
        ORV_SAFE_RELEASE_NULL(videoPlayer_);
    }
    // The set holds the same file names that served as cache keys, including the first picture,
    // which buildView() adds by hand.
    for (const std::string& picture : picturesShown_)
        orv::TextureCache::getInstance()->removeTextureForKey(picture);
}

bool MapIllustrationLayer::initWithStory(int chapter, int level, int type) {
    if (!Layer::init())
        return false;
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    chapter_ = chapter;
    level_ = level;
    curType_ = type;
    // entriesForType() reads chapter_, level_ and curType_, so they have to be set by now. A story
    // without entries is logged but does not fail the init: the layer is still created, and its
    // story ends as soon as it is started.
    entries_.reset(entriesForType());
    if (!entries_)
        ORV_LOG_WARNING("第%d章第%d关没有类型%d的剧情", chapter, level, type);
    buildView();
    return true;
}

orv::Array* MapIllustrationLayer::entriesForType() const {
    GameWorldMapManager* map = GameWorldMapManager::getInstance();
    if (curType_ == kMapIllustrationChapterOpening)
        return map->getMapDescriptionData(chapter_);
    const char* key = levelEventKey(curType_);
    orv::Dictionary* events = map->getLevelDescriptionData(chapter_, level_);
    return key && events ? events->arrayForKey(key) : nullptr;
}

int MapIllustrationLayer::getEntryCount() const {
    return entries_ ? static_cast<int>(entries_->count()) : 0;
}

// --- building ------------------------------------------------------------------------------

void MapIllustrationLayer::buildView() {
    blackBackground_ = orv::ColorLayer::create(orv::Color4B(0, 0, 0, 255), 480, 320);
    addChild(blackBackground_, 0);

    // Gives the sprite a texture to start with. pictureNumber_ stays at -1, since only
    // setPicture() changes it.
    pictureSprite_ = orv::Sprite::create(pictureName(kFirstPicture));
    picturesShown_.insert(pictureName(kFirstPicture));
    pictureSprite_->setAnchorPoint(orv::Point(0, 0));
    pictureSprite_->setPosition(0, 0);
    addChild(pictureSprite_, 1);

    dialogNode_ = orv::Node::create();
    dialogNode_->setPosition(240, 66);
    addChild(dialogNode_, 2);
    dialogBackground_ = orv::Sprite::createWithSpriteFrameName("mapDialogBg.png");
    dialogNode_->addChild(dialogBackground_, 0);
    // The labels and portraits are children of dialogNode_, so their positions count from its
    // place at (240, 66). The left speaker's portrait sits at -115 and the text at +46; the right
    // speaker's are the mirror of that.
    captionLabel_ = addSpeechLabel(kCaptionWidth, 0);
    leftLabel_ = addSpeechLabel(kSpeakerWidth, kSpeakerTextOffset);
    rightLabel_ = addSpeechLabel(kSpeakerWidth, -kSpeakerTextOffset);

    closingLabel_ = orv::LabelTTF::create("", kFont, kClosingFontSize);
    closingLabel_->setPosition(240, 160);
    addChild(closingLabel_, 3);

    genieSprite_ = orv::Sprite::createWithSpriteFrameName(std::string(kGenieIdle) + "_1.png");
    genieSprite_->setPosition(33, 114);
    genieSprite_->runAction(
        orv::RepeatForever::create(orv::Animate::create(AnimationStrong::animationWithFrameString(
            kGenieIdle, 1, kGenieIdleFrames, kGenieIdleDelay, false))));
    addChild(genieSprite_, 4);

    // Portrait 1 is only a first frame; showCharacterDialog() sets the speaker's own before
    // showing the sprite. The left one is flipped, so the same images serve both sides.
    leftPortrait_ = orv::Sprite::createWithSpriteFrameName(portraitName(1));
    leftPortrait_->setFlipX(true);
    leftPortrait_->setPosition(-115, 14);
    dialogNode_->addChild(leftPortrait_, 1);
    rightPortrait_ = orv::Sprite::createWithSpriteFrameName(portraitName(1));
    rightPortrait_->setPosition(115, 14);
    dialogNode_->addChild(rightPortrait_, 1);

    // Has to come last, as it touches every view made above. It also pauses the genie's animation
    // until the genie speaks.
    cleanIllustrationView();
}

orv::LabelTTF* MapIllustrationLayer::addSpeechLabel(float width, float x) {
    orv::LabelTTF* label =
        orv::LabelTTF::create("", kFont, kSpeechFontSize, orv::Size(width, kSpeechBoxHeight),
                              orv::TextHAlignment::Left, orv::TextVAlignment::Center);
    label->setPosition(x, 0);
    dialogNode_->addChild(label, 2);
    return label;
}

// --- the story -----------------------------------------------------------------------------

void MapIllustrationLayer::showIllustrationImage() {
    if (started_)
        return;
    started_ = true;
    // The delegate may remove the layer from inside a callback below.
    orv::RefPtr<MapIllustrationLayer> keep(this);
    showing_ = true;
    if (delegate_)
        delegate_->mapIllustrationLayerBeginShow(this);
    // Saved after the delegate's begin callback, so a change the delegate makes there is part of
    // what the end of the story restores.
    savedDispatchEvents_ = touchDispatcher()->isDispatchEvents();
    // A story may start while the walk has touches off; the player taps
    // through it all the same.
    touchDispatcher()->setDispatchEvents(true);
    nextIllustrationImage();
}

// Reached from the start of the story, from a tap, from the end of a video, and from itself when
// it skips an entry.
void MapIllustrationLayer::nextIllustrationImage() {
    if (nextEntryIndex_ >= getEntryCount()) {
        // A story without entries, or one whose last entry was a video,
        // ends as after a tap on its last entry.
        touchDispatcher()->setDispatchEvents(savedDispatchEvents_);
        finishStory();
        return;
    }
    auto* text = dynamic_cast<orv::String*>(entries_->objectAtIndex(nextEntryIndex_));
    // Moved on before the entry is shown, so that the skip below and the end of a video both find
    // the following entry.
    ++nextEntryIndex_;
    const MapDialogueEntry entry = MapDialogueEntry::parse(text ? text->getString() : "");
    lastDescripType_ = entry.rawKind;
    // Set before the entry is shown. A video clears it, because the story then goes on from
    // videoPlayerPlayFinished() and not from a tap.
    waitingForTap_ = entry.kind != kRPGDialogVideo;
    switch (entry.kind) {
        case kRPGDialogPicture:
            showPictureEntry(entry);
            break;
        case kRPGDialogGroupPicture:
            showGroupEntry(entry);
            break;
        case kRPGDialogCharacterLine:
            showCharacterDialog(true, entry.line.side, entry.line.portrait, entry.line.text);
            break;
        case kRPGDialogVideo:
            playVideo(entry.video);
            break;
        case kRPGDialogClosingText:
            showClosingText(entry.closingText);
            break;
        case kRPGDialogNone:
            ORV_LOG_WARNING("剧情条目无法显示，跳过: %s", text ? text->getCString() : "(非文字)");
            // Takes the next entry at once, without a tap. If the skipped entry was the last, the
            // check at the top ends the story.
            nextIllustrationImage();
            break;
    }
}

// With linesFirst the first line is spoken at once; otherwise the caption comes first and the
// lines wait in the queue. A caption with two lines therefore takes three taps to pass: one to
// each line and one to the next entry.
void MapIllustrationLayer::showPictureEntry(const MapDialogueEntry& entry) {
    queuedLines_.assign(entry.lines.begin(), entry.lines.end());
    if (entry.linesFirst && !queuedLines_.empty()) {
        setPicture(entry.picture);
        speakNextQueuedLine();
        return;
    }
    showIllustrationContent(entry.picture, entry.caption);
}

void MapIllustrationLayer::showGroupEntry(const MapDialogueEntry& entry) {
    if (entry.picture < 0) {
        ORV_LOG_WARNING("剧情图片组不是图片: 第%d章第%d关", chapter_, level_);
        // The screen stays as it was, and since waitingForTap_ is already set, the next tap moves
        // on.
        return;
    }
    showIllustrationContent(entry.picture, entry.caption);
}

void MapIllustrationLayer::speakNextQueuedLine() {
    // Copied, because pop_front() destroys the element. The queue must not be empty; both callers
    // check that.
    const MapDialogueLine line = queuedLines_.front();
    queuedLines_.pop_front();
    showCharacterDialog(false, line.side, line.portrait, line.text);
}

void MapIllustrationLayer::showClosingText(const std::string& text) {
    cleanIllustrationView();
    blackBackground_->setVisible(true);
    closingLabel_->setString(text);
    closingLabel_->setVisible(true);
    activeTextLabel_ = closingLabel_;
}

// The delegate is set and touches are turned off before playback starts, so the end of the video
// is heard and its switching touches on again comes after this switching off.
void MapIllustrationLayer::playVideo(int video) {
    videoPlayer_ = VideoPlayer::create();
    videoPlayer_->retain();
    videoPlayer_->setDelegate(this);
    touchDispatcher()->setDispatchEvents(false);
    videoPlayer_->playNativeVideo(orv::String::createWithFormat("GameVideo/gamevideo%d.mp4", video),
                                  true, true);
}

void MapIllustrationLayer::videoPlayerPlayBegan() {}

void MapIllustrationLayer::videoPlayerPlayFinished() {
    orv::RefPtr<MapIllustrationLayer> keep(this);
    // On rather than back to the saved state, as the story may go on with entries that need taps.
    // If the video was the last entry, nextIllustrationImage() restores the saved state itself.
    touchDispatcher()->setDispatchEvents(true);
    if (videoPlayer_) {
        videoPlayer_->setDelegate(nullptr);
        // Let go before moving on, because the next entry may be another video and playVideo()
        // overwrites the pointer.
        ORV_SAFE_RELEASE_NULL(videoPlayer_);
    }
    nextIllustrationImage();
}

// Both flags are cleared before the delegate is told, so a tap that arrives during or after the
// callback does nothing. The dispatch state is left to the callers, which treat it differently.
void MapIllustrationLayer::finishStory() {
    showing_ = false;
    waitingForTap_ = false;
    if (delegate_)
        delegate_->mapIllustrationLayerShowFinish(this);
}

// --- what is on screen ---------------------------------------------------------------------

void MapIllustrationLayer::setPicture(int picture) {
    const std::string name = pictureName(picture);
    orv::Texture2D* texture = orv::TextureCache::getInstance()->addImage(name);
    // A picture that cannot be loaded leaves the former texture and pictureNumber_ in place.
    if (!texture)
        return;
    pictureSprite_->setTexture(texture);
    // The rect follows the new texture's size, so a picture of another size than the last is shown
    // whole.
    pictureSprite_->setTextureRect(orv::Rect(orv::Point(0, 0), texture->getContentSize()));
    pictureNumber_ = picture;
    picturesShown_.insert(name);
}

void MapIllustrationLayer::showIllustrationContent(int picture, const std::string& caption) {
    cleanIllustrationView();
    setPicture(picture);
    pictureSprite_->setVisible(true);
    // Without a caption the dialogue box stays hidden and activeTextLabel_ stays null, as cleared
    // above.
    if (caption.empty())
        return;
    dialogBackground_->setVisible(true);
    captionLabel_->setString(caption);
    captionLabel_->setVisible(true);
    activeTextLabel_ = captionLabel_;
}

// Side 0 with portrait 0 shows the genie, and side 0 with portrait 3 shows "characterHeader_3.png"
// on the left, both with leftLabel_. On the right, portrait 0 has no special meaning and is looked
// up by name like the others.
void MapIllustrationLayer::showCharacterDialog(bool withoutPicture, int side, int portrait,
                                               const std::string& text) {
    cleanIllustrationView();
    if (!withoutPicture)
        pictureSprite_->setVisible(true);
    dialogBackground_->setVisible(true);
    orv::LabelTTF* label = leftLabel_;
    if (side != 0) {
        rightPortrait_->setDisplayFrameWithName(portraitName(portrait));
        rightPortrait_->setVisible(true);
        label = rightLabel_;
    } else if (portrait == 0) {
        genieSprite_->setVisible(true);
        // Undoes the pause from cleanIllustrationView(); without it the genie would appear frozen.
        genieSprite_->resumeSchedulerAndActions();
    } else {
        leftPortrait_->setDisplayFrameWithName(portraitName(portrait));
        leftPortrait_->setVisible(true);
    }
    label->setString(text);
    label->setVisible(true);
    activeTextLabel_ = label;
}

// Leaves dialogNode_ itself visible and hides its children one by one, so a display step only has
// to turn on the parts it uses.
void MapIllustrationLayer::cleanIllustrationView() {
    const std::initializer_list<orv::Node*> views = {
        blackBackground_, pictureSprite_, dialogBackground_, closingLabel_,
        genieSprite_,     leftPortrait_,  rightPortrait_};
    for (orv::Node* node : views)
        node->setVisible(false);
    for (orv::LabelTTF* label : {captionLabel_, leftLabel_, rightLabel_}) {
        label->setString("");
        label->setVisible(false);
    }
    genieSprite_->pauseSchedulerAndActions();
    activeTextLabel_ = nullptr;
}

// --- taps ----------------------------------------------------------------------------------

bool MapIllustrationLayer::onTouchBegan(orv::Touch*) {
    // Nothing under a story takes a touch, whether or not it moves it on.
    return true;
}

void MapIllustrationLayer::onTouchEnded(orv::Touch*) {
    tap();
}

// The order of the checks matters. A closing text ends the story even if entries follow it, and
// queued lines are spoken before the entry count is looked at, so the lines of a last picture
// entry are not cut off.
void MapIllustrationLayer::tap() {
    // Drops taps before the start, after the end and during a video.
    if (!showing_ || !waitingForTap_)
        return;
    orv::RefPtr<MapIllustrationLayer> keep(this);
    if (lastDescripType_ == kRPGDialogClosingText) {
        // The map leaves for the chapter overview; touches stay on for it.
        finishStory();
    } else if (!queuedLines_.empty()) {
        speakNextQueuedLine();
    } else if (nextEntryIndex_ >= getEntryCount()) {
        // Restored before the delegate is told, so whatever it sets in its callback stands.
        touchDispatcher()->setDispatchEvents(savedDispatchEvents_);
        finishStory();
    } else {
        nextIllustrationImage();
    }
}
