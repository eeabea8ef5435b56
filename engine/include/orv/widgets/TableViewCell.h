#pragma once

#include "orv/scene/Node.h"

namespace orv {

// One row (or column) of a TableView. The table sets its index and position
// when it shows the cell; a cell waiting for reuse has no index.
class TableViewCell : public Node {
public:
    static constexpr unsigned int kInvalidIndex = 0xffffffffu;

    // Returns an autoreleased cell.
    static TableViewCell* create();
    bool init() override;

    unsigned int getIdx() const { return idx_; }
    void setIdx(unsigned int idx) { idx_ = idx; }
    // Forgets the index; called when the cell goes to the reuse queue.
    virtual void reset() { idx_ = kInvalidIndex; }

protected:
    TableViewCell() = default;

private:
    unsigned int idx_ = kInvalidIndex;
};

}  // namespace orv
