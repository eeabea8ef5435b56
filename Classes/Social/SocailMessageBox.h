#pragma once

#include "orv/scene/Layer.h"
#include "orv/widgets/TableViewDataSource.h"

namespace orv {
class Array;
class TableView;
}  // namespace orv

// The mail panel of the world map: a framed letter board with a table of
// messages and a continue button that closes it. The game has no messages
// to show yet: the table has no rows and says so.
// Invariants:
// - On the stage it swallows every touch at kTouchPriority; its button runs
//   at kMenuTouchPriority.
// - Opening and closing it leaves touch dispatch on.
class SocailMessageBox : public orv::Layer, public orv::TableViewDataSource {
public:
    static constexpr int kTouchPriority = -192;
    static constexpr int kMenuTouchPriority = -193;
    static constexpr int kContinueTag = 100;
    static constexpr int kMapZOrder = 50;

    // The box; `messages` is not read. Returns an autoreleased object.
    static SocailMessageBox* create(orv::Array* messages);
    virtual bool initWithMessages(orv::Array* messages);

    // The map's way in: the box added to `map` at kMapZOrder, flying in.
    // Returns the box, retained by `map`.
    static SocailMessageBox* showOnMap(orv::Node* map);

    void runAppearAnimationBegin(float delay);
    void runDisappearAnimationBegin(float delay);

    orv::Size cellSizeForTable(orv::TableView* table) override;
    orv::TableViewCell* tableCellAtIndex(orv::TableView* table, unsigned int idx) override;
    unsigned int numberOfCellsInTableView(orv::TableView* table) override;

    bool onTouchBegan(orv::Touch* touch) override;

    // --- state, for the map scene and tests -------------------------------------
    orv::Node* getBoard() const { return board_; }
    orv::TableView* getTable() const { return table_; }
    orv::Node* getContinueButton() const { return continueButton_; }
    bool isShown() const { return shown_; }

protected:
    SocailMessageBox() = default;

private:
    static orv::Point randomStartPoint();
    void continueClicked(orv::Ref* sender);

    orv::Node* board_ = nullptr;
    orv::TableView* table_ = nullptr;
    orv::Node* continueButton_ = nullptr;
    bool shown_ = false;
    bool leaving_ = false;
};
