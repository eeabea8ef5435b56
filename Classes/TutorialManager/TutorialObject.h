#pragma once

#include <functional>
#include <string>

#include "orv/base/Geometry.h"
#include "orv/scene/Layer.h"

namespace orv {
class Animate;
class ColorLayer;
class MenuItem;
class Ref;
class Sprite;
}  // namespace orv

// The guide genie's animations.
enum TutorialImmortalType {
    kTutorialImmortalFlyIn = 0,
    kTutorialImmortalMiddleIdle = 1,
    kTutorialImmortalGotoCorner = 2,
    kTutorialImmortalCornerIdle = 3,
};

// The guide over a tutorial game: it dims the scene, shows each step's
// picture, points at the thing to touch with an arrow or a spotlight and
// offers the confirm button; the touches it claims go to TutorialManager.
// Invariants:
// - Bottom to top: the dark layer (-1), the band along the bottom (0), the
//   content of the running step (1), the genie (2); every step first empties
//   the content.
// - Its touch handler (priority -5248) and its button menu (-5250) are
//   served before everything else in the scene.
// - While on the stage it is the manager's guide layer.
class TutorialObject : public orv::Layer {
public:
    static constexpr int kTouchPriority = -5248;
    static constexpr int kMenuTouchPriority = -5250;
    static constexpr int kZOrder = 10000;

    // Returns an autoreleased object, or null when it cannot be built.
    static TutorialObject* createTutorialObject();
    bool init() override;
    ~TutorialObject() override;
    void onEnter() override;
    void onExit() override;
    // The arrow follows its target.
    void update(float dt) override;

    bool onTouchBegan(orv::Touch* touch) override;
    void onTouchMoved(orv::Touch* touch) override;
    void onTouchEnded(orv::Touch* touch) override;
    void onTouchCancelled(orv::Touch* touch) override;

    void menuMethodCallback(orv::Ref* item);
    // Runs `step` after `delay` on this layer.
    void delayShowTutorialScene(float delay, std::function<void()> step);
    void cleanScene();

    void immortalRunMiddelIdleAction();
    void immortalRunMoveToCornerAction();
    void immortalRunCornerIdleAction();
    // Returns an autoreleased action.
    orv::Animate* getImmortalAnimate(int type) const;

    // --- the steps ---------------------------------------------------------------
    void showWelcomeScene();
    void showGameRuleDescription();
    void showRemindPlayerCollectionCard1();
    void showRemindPlayerCollectionCard2();
    void showRemindPlayerCollectionCard3();
    void showRemindPlayerClickFlopObject();
    void showRemindPlayerCollectionCard4();
    void showRemindPlayerGoodJob();
    void showRemindPlayerCollectionReservedCards();
    void showRemindPlayerJokerAbility();
    void showHideRemindPlayerJoker();
    void showHighLightCollectionTreasure();
    void showTutorial2_60sToPlayGame();
    void showTutorial2_TimeLineAbility();
    void showTutorial2_ClickFlopObject();
    void showTutorial2_HideRemindClickFlopObject();
    // Every 0.2 s from the fourth collect step on: the first bundle seen
    // empty brings the reserved-cards step.
    void monitorBundleCleared(float dt);

    // The running step's confirm button, null when it has none.
    orv::MenuItem* getConfirmItem() const { return confirmItem_; }
    // The confirm button shows in full and answers.
    bool isWaitingForConfirm() const;
    // The running step's picture frame name; empty when none shows.
    const std::string& getPictureName() const { return pictureName_; }
    orv::Sprite* getArrow() const { return arrow_; }
    orv::Sprite* getGenie() const { return genie_; }
    orv::ColorLayer* getDarkLayer() const { return dark_; }
    orv::ColorLayer* getBand() const { return band_; }
    // The words a step's picture carries, by its frame name.
    static const char* stepText(const std::string& picture);

private:
    struct Step {
        int index;
        const char* picture;
        int confirmTag;  // -1 none
        bool dark;
        bool band;
        int touch;  // -1 unchanged, 0 off, 1 on
        int event;  // 0 none
    };
    TutorialObject() = default;
    void showStep(const Step& step);
    // Where the arrow points and at which angle; false hides it.
    using ArrowTarget = std::function<bool(orv::Point& target, float& degrees)>;
    void pointArrow(ArrowTarget target);
    void placeArrow();
    void addSpotlight(int mask, float scale, const orv::Point& at, const orv::Point& anchor);
    void showGenieInCorner();
    // The arrow of a collect step: at the card the step asks for, else at
    // the stock when nothing on the table can go.
    void pointAtCollect(float degrees);

    orv::ColorLayer* dark_ = nullptr;
    orv::ColorLayer* band_ = nullptr;
    orv::Node* content_ = nullptr;
    orv::Sprite* genie_ = nullptr;
    orv::Sprite* arrow_ = nullptr;
    orv::MenuItem* confirmItem_ = nullptr;
    ArrowTarget arrowTarget_;
    float arrowPhase_ = 0;
    std::string pictureName_;
    bool watching_ = false;
    bool cornerIdle_ = false;
    bool fadingIn_ = false;
    bool reservedShown_ = false;
};
