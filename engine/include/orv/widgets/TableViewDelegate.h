#pragma once

#include "orv/widgets/ScrollViewDelegate.h"

namespace orv {

class TableView;
class TableViewCell;

// Told about taps on a TableView's cells, as well as its scrolling. Every
// operation does nothing unless overridden.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // A touch began and ended on the cell without scrolling the table.
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
    // A touch rests on the cell (until it lifts or starts a scroll).
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    // The cell left the view and goes to the reuse queue.
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
};

}  // namespace orv
