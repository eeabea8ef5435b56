#pragma once

#include "orv/base/Geometry.h"

namespace orv {

class TableView;
class TableViewCell;

// Tells a TableView what to show. The table asks for the count and the cell
// sizes when it reloads, and for a cell each time one comes into view.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    // The size of every cell, for tables whose cells are alike.
    virtual Size cellSizeForTable(TableView*) { return {}; }
    // The size of one cell; by default cellSizeForTable.
    virtual Size tableCellSizeForIndex(TableView* table, unsigned int) {
        return cellSizeForTable(table);
    }
    // The cell to show at `idx`: a new autoreleased cell or one taken from
    // table->dequeueCell(), set up for that index.
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned int idx) = 0;
    virtual unsigned int numberOfCellsInTableView(TableView* table) = 0;
};

}  // namespace orv
