#pragma once

#include <string>
#include <vector>

#include "orv/scene/Node.h"

namespace orv {
class Animation;
class LabelBMFont;
class LabelTTF;
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace orv

class BundleObject;

// The treasure under one bundle. It stays covered while the bundle has
// cards; at the end of a game the treasures of emptied bundles are revealed
// and collected for coins. After a victory that earns a star one of them
// becomes the level's mission treasure, showing its picture and name.
// Invariants:
// - A covered treasure (the cover still on) cannot be touched: its button
//   is disabled until its reveal has played.
// - The reveal plays once: the cover is gone after the first.
// - MissionTreasure is false after init whatever the level data says; only
//   becomeTreasureMissonTreasure gives the mission look.
// - The pictures it loaded leave the texture cache with it.
// Does not retain its bundle (its parent).
class TreasureObject : public orv::Node {
public:
    // Returns an autoreleased object, or null when it cannot be built.
    static TreasureObject* treasureObject(int kind, int coins, bool mission,
                                          const std::string& name);
    ~TreasureObject() override;

    virtual bool initTreasureObject(int kind, int coins, bool mission, const std::string& name);

    virtual BundleObject* getBundleObject() const { return bundleObject_; }
    virtual void setBundleObject(BundleObject* bundle) { bundleObject_ = bundle; }
    virtual int getTreasureKind() const { return treasureKind_; }
    virtual void setTreasureKind(int kind) { treasureKind_ = kind; }
    virtual int getCoinCoint() const { return coinCoint_; }
    virtual void setCoinCoint(int coins) { coinCoint_ = coins; }
    virtual bool getMissionTreasure() const { return missionTreasure_; }
    virtual void setMissionTreasure(bool mission) { missionTreasure_ = mission; }
    virtual bool getTreasureCollectable() const { return treasureCollectable_; }
    virtual void setTreasureCollectable(bool collectable) { treasureCollectable_ = collectable; }
    virtual orv::MenuItemSprite* getTreasureItem() const { return treasureItem_; }
    virtual void setTreasureItem(orv::MenuItemSprite* item) { treasureItem_ = item; }
    virtual orv::LabelBMFont* getScoreLabel() const { return scoreLabel_; }
    virtual void setScoreLabel(orv::LabelBMFont* label) { scoreLabel_ = label; }
    virtual orv::LabelTTF* getTreasureNameLabel() const { return treasureNameLabel_; }
    virtual void setTreasureNameLabel(orv::LabelTTF* label) { treasureNameLabel_ = label; }
    virtual orv::Sprite* getCoinSprite() const { return coinSprite_; }
    virtual void setCoinSprite(orv::Sprite* sprite) { coinSprite_ = sprite; }
    virtual orv::Sprite* getCoverSprite() const { return coverSprite_; }
    virtual void setCoverSprite(orv::Sprite* sprite) { coverSprite_ = sprite; }
    virtual orv::Sprite* getEffectLightSprite() const { return effectLightSprite_; }
    virtual void setEffectLightSprite(orv::Sprite* sprite) { effectLightSprite_ = sprite; }
    virtual orv::Sprite* getNameBgSprite() const { return nameBgSprite_; }
    virtual void setNameBgSprite(orv::Sprite* sprite) { nameBgSprite_ = sprite; }
    // Retained.
    virtual orv::Animation* getFogAnimate() const { return fogAnimate_; }
    // Retains the animation and releases the previous one.
    virtual void setFogAnimate(orv::Animation* animation);

    // Reveals the treasure (true) or keeps it covered; the reveal plays once.
    void handleTreasureCollectable(bool collectable);
    // The player touched the treasure: the bundle collects it if it may.
    void clickTreasure();
    // The collect animation, started by the bundle.
    void runCollectTreasureActionStart();
    // The mission look: the picture of `kind` and the name written vertically.
    void becomeTreasureMissonTreasure(int kind, const std::string& name);

    void treasureAppearActionEnd();
    void addLightEffectSprite();
    void runCollectTreasureActionEnd();
    void runGenerateScoreEffectActionStart();
    void runGenerateScoreEffectActionEnd();

    // The name one character per line: a byte of 0x82 or more starts a
    // three-byte character, any other byte is a character by itself.
    static std::string verticalName(const std::string& name);
    // "game_treasure_<kind>.png".
    static std::string imageForKind(int kind);

protected:
    TreasureObject() = default;

private:
    // A sprite of the current kind's picture; remembers the picture loaded.
    orv::Sprite* treasureImage();

    BundleObject* bundleObject_ = nullptr;
    int treasureKind_ = -1;
    int coinCoint_ = 0;
    bool missionTreasure_ = false;
    bool treasureCollectable_ = false;
    orv::MenuItemSprite* treasureItem_ = nullptr;
    orv::LabelBMFont* scoreLabel_ = nullptr;
    orv::LabelTTF* treasureNameLabel_ = nullptr;
    orv::Sprite* coinSprite_ = nullptr;
    orv::Sprite* coverSprite_ = nullptr;
    orv::Sprite* effectLightSprite_ = nullptr;
    orv::Sprite* nameBgSprite_ = nullptr;
    orv::Animation* fogAnimate_ = nullptr;
    orv::Menu* menu_ = nullptr;
    std::vector<int> loadedKinds_;
};
