#pragma once

#include "HelperClass/MenuItemScaleSprite.h"
#include "Store/StoreObjectDelegate.h"
#include "orv/base/Geometry.h"
#include "orv/scene/Layer.h"
#include "orv/widgets/Control.h"

namespace orv {
class ControlSlider;
class Menu;
class MenuItem;
}  // namespace orv

// What the pause panel was asked to do.
enum PauseMenuType {
    kPauseMenuWaitStore = -1,
    kPauseMenuRestart = 0,
    kPauseMenuContinue = 1,
    kPauseMenuReturn = 2,
    kPauseMenuClose = 3,
};

// The panel of the clock's pause button (and of the world map's settings
// button, in map mode): continue, restart, settings and return to the map,
// and a settings page with the effect and music volumes. It flies in, takes
// one choice, stores the volumes, flies out (restart and return leave at
// once) and carries the choice out.
// Invariants:
// - While it is on the stage nothing under it takes a touch; its own menus
//   take touches from 0.2 s after it entered.
// - No button acts while the panel flies in or out.
// - The sheet "PauseObject.plist" is loaded while any panel lives: the first
//   panel loads it, the last one releases it.
// - "kMusicVolumnSettting" holds the effect volume and "kSoundVolumnSetting"
//   the music volume (the app's start reads them so); both are written on
//   every fly-out.
class PauseObject : public orv::Layer, public StoreObjectDelegate {
public:
    // Returns an autoreleased panel, or null when it cannot be set up.
    static PauseObject* pauseObject(bool mapMode);
    ~PauseObject() override;

    virtual bool initPauseObject(bool mapMode);

    virtual orv::Node* getBaseNode() const { return baseNode_; }
    virtual void setBaseNode(orv::Node* node) { baseNode_ = node; }
    virtual orv::Node* getPauseNode() const { return pauseNode_; }
    virtual void setPauseNode(orv::Node* node) { pauseNode_ = node; }
    virtual MenuItemScaleSprite* getContinueItem() const { return continueItem_; }
    virtual void setContinueItem(MenuItemScaleSprite* item) { continueItem_ = item; }
    virtual MenuItemScaleSprite* getRestartItem() const { return restartItem_; }
    virtual void setRestartItem(MenuItemScaleSprite* item) { restartItem_ = item; }
    virtual MenuItemScaleSprite* getOptionItem() const { return optionItem_; }
    virtual void setOptionItem(MenuItemScaleSprite* item) { optionItem_ = item; }
    virtual MenuItemScaleSprite* getReturnItem() const { return returnItem_; }
    virtual void setReturnItem(MenuItemScaleSprite* item) { returnItem_ = item; }
    virtual orv::Menu* getPauseMenu() const { return pauseMenu_; }
    virtual void setPauseMenu(orv::Menu* menu) { pauseMenu_ = menu; }
    virtual orv::Node* getOptionNode() const { return optionNode_; }
    virtual void setOptionNode(orv::Node* node) { optionNode_ = node; }
    virtual MenuItemScaleSprite* getBackItem() const { return backItem_; }
    virtual void setBackItem(MenuItemScaleSprite* item) { backItem_ = item; }
    virtual orv::Menu* getOptionMenu() const { return optionMenu_; }
    virtual void setOptionMenu(orv::Menu* menu) { optionMenu_ = menu; }
    virtual orv::ControlSlider* getMusicSlider() const { return musicSlider_; }
    virtual void setMusicSlider(orv::ControlSlider* slider) { musicSlider_ = slider; }
    virtual orv::ControlSlider* getSoundSlider() const { return soundSlider_; }
    virtual void setSoundSlider(orv::ControlSlider* slider) { soundSlider_ = slider; }
    virtual int getPauseMenuType() const { return pauseMenuType_; }
    virtual void setPauseMenuType(int type) { pauseMenuType_ = type; }
    virtual bool getAppearAnimation() const { return appearAnimation_; }
    virtual void setAppearAnimation(bool running) { appearAnimation_ = running; }
    virtual bool getDisappearAnimation() const { return disappearAnimation_; }
    virtual void setDisappearAnimation(bool running) { disappearAnimation_ = running; }
    bool isMapMode() const { return mapMode_; }
    MenuItemScaleSprite* getCloseItem() const { return closeItem_; }
    // The arrow button with that tag (100..103), or null.
    orv::MenuItem* getArrowItem(int tag) const;

    // --- flying ------------------------------------------------------------------
    // The caller adds the panel, then calls this.
    void runAppearActionStart();
    void runAppearActionEnd();
    // Stores the volumes, flies out (restart and return at once), then
    // carries out the chosen action.
    void runDisappearActionStart();
    void runDisappearMusicStart();
    void runDisappearActionEnd();
    static bool getDisappearActionNeedAnimation(int type);
    // One of the four off-screen points, at random.
    static orv::Point getRandomDisappearPosition();

    // --- buttons -------------------------------------------------------------------
    void clickPauseMenu(orv::Ref* item);
    void clickOptionMenu(orv::Ref* item);
    void clickCloseItemCallback(orv::Ref* item);
    void arrowItemCallback(orv::Ref* item);
    void sliderValueChanged(orv::Ref* sender, orv::ControlEvent event);
    void handleMenuEvent(int type);

    // --- the store (restart without enough energy) ----------------------------------
    void storeObjectInitAndAppear();
    // The store has closed: the panel flies in again where it is.
    void storeObjectClosed(StoreObject* store) override;

    void setMenuPriority();

    bool onTouchBegan(orv::Touch* touch) override;
    void onEnter() override;

    // Panels alive now (they share one sheet).
    static int livePanelCount();

    static constexpr int kPanelTouchPriority = -133;
    static constexpr int kEnergyStoreTab = 2;
    static constexpr int kStoreZOrder = 1000;
    static constexpr int kMenuTouchPriority = -143;
    static constexpr int kSliderTouchPriority = -138;
    static constexpr int kMusicLeftTag = 101;
    static constexpr int kMusicRightTag = 100;
    static constexpr int kSoundLeftTag = 103;
    static constexpr int kSoundRightTag = 102;

protected:
    PauseObject() = default;

private:
    void buildBase();
    void buildPausePage();
    void buildOptionPage();
    MenuItemScaleSprite* addButton(orv::Menu* menu, orv::Node* page, const char* frame,
                                   const char* icon, const orv::Point& position);
    orv::ControlSlider* addSlider(const char* thumb, float y, float value);
    void addArrow(int tag, float x, float y, bool mirrored);
    void showOptionPage(bool shown);
    bool isFlying() const { return appearAnimation_ || disappearAnimation_; }
    void flyOut(int type);
    void storeVolumes();

    orv::Node* baseNode_ = nullptr;
    orv::Node* pauseNode_ = nullptr;
    MenuItemScaleSprite* continueItem_ = nullptr;
    MenuItemScaleSprite* restartItem_ = nullptr;
    MenuItemScaleSprite* optionItem_ = nullptr;
    MenuItemScaleSprite* returnItem_ = nullptr;
    orv::Menu* pauseMenu_ = nullptr;
    orv::Node* optionNode_ = nullptr;
    MenuItemScaleSprite* backItem_ = nullptr;
    orv::Menu* optionMenu_ = nullptr;
    orv::ControlSlider* musicSlider_ = nullptr;
    orv::ControlSlider* soundSlider_ = nullptr;
    int pauseMenuType_ = kPauseMenuContinue;
    bool appearAnimation_ = false;
    bool disappearAnimation_ = false;
    bool mapMode_ = false;
    bool sheetHeld_ = false;
    MenuItemScaleSprite* closeItem_ = nullptr;
    // The icon of the button added last (the world map's, while building).
    orv::Node* lastIcon_ = nullptr;
};
