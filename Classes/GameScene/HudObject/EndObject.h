#pragma once

#include "GameScene/HudObject/MapPropsViewDelegate.h"
#include "orv/scene/Node.h"

namespace orv {
class LabelBMFont;
class MenuItemSprite;
}  // namespace orv

// The end of a game after the counters: the treasures of the emptied
// bundles are collected (one by one or with one button), the score is
// converted into coins and stored, and the level's result panel comes up;
// its two choices lead back to the world map (a new player's lead back into
// the level).
// Invariants:
// - The result (score and coins) is stored once, and only when no revealed
//   treasure is left to collect, so that every treasure's coins are in it.
// - The result panel opens once.
// - The collect-all button shows only while revealed treasures wait.
class EndObject : public orv::Node, public MapPropsViewDelegate {
public:
    // Returns an autoreleased object, or null when it cannot be built.
    static EndObject* endObject();

    virtual bool initEndObject();

    virtual orv::LabelBMFont* getTestLabel() const { return testLabel_; }
    virtual void setTestLabel(orv::LabelBMFont* label) { testLabel_ = label; }
    virtual orv::MenuItemSprite* getCollectItem() const { return collectItem_; }
    virtual void setCollectItem(orv::MenuItemSprite* item) { collectItem_ = item; }
    // The result panel once it is open; the level panel fills this seam.
    virtual orv::Node* getGameFinishView() const { return gameFinishView_; }
    virtual void setGameFinishView(orv::Node* view) { gameFinishView_ = view; }

    // After `delay`: straight to the result panel when nothing is to be
    // collected, else the collect-all button once every treasure is shown.
    void runAppearActionStart(float delay);
    // The collect-all button.
    void clickCollectTreasures();
    // The controller reports each collected treasure.
    void CollectionOneTreasure();
    // The genie's collect or leave animation after the treasures has ended.
    void allTreasuresCollectedFinish();
    void runCollectPanAppearActionStart(float delay);
    void runCollectPanDisappearActionStart(float delay);
    void runEndPanAppearActionStart(float delay);
    // Every 0.1 s until every revealed treasure has finished its reveal.
    void scheduleTreasureAppearComplete(float dt);

    void mapPropsViewClosed() override;
    void mapPropsViewContinueGame() override;

    // --- the result panel -----------------------------------------------------------
    // Opens the level's result panel (the level card in its summary form),
    // with this object as its delegate.
    virtual void openGameFinishView();
    bool isGameFinishViewOpened() const { return gameFinishViewOpened_; }
    bool isResultStored() const { return resultStored_; }

protected:
    EndObject() = default;

private:
    void storeResultWhenReady();
    void returnToMap(int autoOpenLevel);

    orv::LabelBMFont* testLabel_ = nullptr;
    orv::MenuItemSprite* collectItem_ = nullptr;
    orv::Node* gameFinishView_ = nullptr;
    bool gameFinishViewOpened_ = false;
    bool panelScheduled_ = false;
    bool collecting_ = false;
    bool genieFinished_ = false;
    bool resultStored_ = false;
    bool choiceMade_ = false;
};
