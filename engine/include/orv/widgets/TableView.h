#pragma once

#include <deque>
#include <map>
#include <vector>

#include "orv/base/RefPtr.h"
#include "orv/widgets/ScrollView.h"
#include "orv/widgets/TableViewCell.h"

namespace orv {

class TableViewDataSource;
class TableViewDelegate;

// A scroll view that shows a list of cells from a data source, one after the
// other: top to bottom (or bottom to top) when vertical, left to right when
// horizontal.
// Invariants:
// - Only the cells that intersect the view are children of the container;
//   a cell that leaves the view goes to the reuse queue, from which
//   dequeueCell() hands it back to the data source.
// - The count and the cell sizes are read by reloadData() and kept until the
//   next reload.
// - A top-to-bottom table keeps its distance from the top across reloads and
//   shows its first cell at the start.
// Retains its visible and queued cells. Does not retain the data source or
// the delegate.
class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    // Each returns an autoreleased vertical table, filled from the top and
    // already loaded, or null.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize,
                             Node* container);
    ~TableView() override;

    bool initWithViewSize(const Size& viewSize, Node* container);

    // Does not retain the data source.
    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    // Does not retain the delegate; it also hears the scrolling. Hides
    // ScrollView::setDelegate.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }
    // Lays the cells out anew in that order.
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    // Asks the data source again for the count, the sizes and the visible
    // cells; the cells shown so far go to the reuse queue first.
    void reloadData();
    // A cell from the reuse queue, or null when it is empty. Borrowed: it
    // stays alive until the frame ends unless the table shows it again.
    TableViewCell* dequeueCell();
    // The shown cell at `idx`, or null when that cell is not in view.
    TableViewCell* cellAtIndex(unsigned int idx) const;
    // Asks the data source again for the cell at `idx` when it is shown.
    void updateCellAtIndex(unsigned int idx);
    unsigned int numberOfCells() const { return cellCount_; }
    std::size_t visibleCellCount() const { return shownCells_.size(); }
    std::size_t reusableCellCount() const { return reuseQueue_.size(); }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    TableView() = default;
    void didScroll() override;

private:
    bool isVertical() const { return getDirection() != Direction::Horizontal; }
    // Distance along the fill direction from the first cell's edge.
    float fillCoordinate(const Point& containerPoint) const;
    Point cellOrigin(unsigned int idx) const;
    // Index of the cell covering `coordinate`, or kInvalidIndex.
    unsigned int indexAt(float coordinate) const;
    void updateContainerSize();
    void updateVisibleCells();
    void recycleCell(unsigned int idx);
    void showCell(unsigned int idx);
    void unhighlight();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::TopDown;
    unsigned int cellCount_ = 0;
    // cellStarts_[i] is where cell i begins along the fill direction; the
    // last entry is the total length.
    std::vector<float> cellStarts_;
    std::map<unsigned int, RefPtr<TableViewCell>> shownCells_;
    std::deque<RefPtr<TableViewCell>> reuseQueue_;
    RefPtr<TableViewCell> touchedCell_;
    bool updatingCells_ = false;
};

}  // namespace orv
