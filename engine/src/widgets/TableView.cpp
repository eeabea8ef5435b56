/*
 * A scroll view that shows a long list of cells while keeping only those in view attached. A
 * reload asks the data source for the count and sizes, and stores running totals that every layout
 * and lookup uses. Each scroll works out the range of visible cells, recycles those that left and
 * requests those that came in. Recycled cells wait in a queue the data source can draw from
 * through dequeueCell. Touches build on the base class's drag: a press highlights a cell, and it
 * counts as a tap only if the finger did not scroll.
 */
#include "orv/widgets/TableView.h"

#include <algorithm>
#include <new>

#include "orv/base/CreateAutoreleased.h"
#include "orv/base/Log.h"
#include "orv/input/Touch.h"
#include "orv/widgets/TableViewDataSource.h"
#include "orv/widgets/TableViewDelegate.h"

namespace orv {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    return create(dataSource, viewSize, nullptr);
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize,
                             Node* container) {
    TableView* table = createAutoreleased(new (std::nothrow) TableView(),
                                          &TableView::initWithViewSize, viewSize, container);
    if (table) {
        // The data source must be set first, because the reload reads its count and sizes.
        table->setDataSource(dataSource);
        table->reloadData();
    }
    return table;
}

TableView::~TableView() = default;

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container))
        return false;
    setDirection(Direction::Vertical);
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    // Kept twice: this pointer serves the cell events, the base class's one the scroll and zoom
    // events.
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (order == fillOrder_)
        return;
    fillOrder_ = order;
    reloadData();
}

// --- layout ------------------------------------------------------------------

float TableView::fillCoordinate(const Point& containerPoint) const {
    // Turns a point in the container into a distance from the start of the first cell. In a
    // top-down table 300 long, y = 290 is 10 into the list, because y grows upwards while rows run
    // down.
    if (!isVertical())
        return containerPoint.x;
    if (fillOrder_ == VerticalFillOrder::BottomUp)
        return containerPoint.y;
    return cellStarts_.back() - containerPoint.y;
}

Point TableView::cellOrigin(unsigned int idx) const {
    if (!isVertical())
        return {cellStarts_[idx], 0};
    if (fillOrder_ == VerticalFillOrder::BottomUp)
        return {0, cellStarts_[idx]};
    // A top-down cell's lower edge is the total minus the cell's end. With starts {0, 50, 120,
    // 200}, cell 0 sits at 200 - 50 = 150 and cell 2 at 0.
    return {0, cellStarts_.back() - cellStarts_[idx + 1]};
}

unsigned int TableView::indexAt(float coordinate) const {
    if (cellCount_ == 0 || coordinate < 0 || coordinate >= cellStarts_.back()) {
        return TableViewCell::kInvalidIndex;
    }
    // Finds the first start beyond the coordinate and steps back one. With starts {0, 50, 120,
    // 200}, 60 gives cell 1, and so does exactly 50, since a boundary belongs to the cell that
    // starts there.
    auto after = std::upper_bound(cellStarts_.begin(), cellStarts_.end(), coordinate);
    return static_cast<unsigned int>(after - cellStarts_.begin() - 1);
}

void TableView::reloadData() {
    unhighlight();
    // Takes the first entry afresh each time, because recycleCell erases it from the map.
    while (!shownCells_.empty())
        recycleCell(shownCells_.begin()->first);
    cellCount_ = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    // Holds one more entry than there are cells: entry i is where cell i starts, and the last is
    // the total length. An empty table keeps the single 0, so back() is still valid.
    cellStarts_.assign(1, 0.0f);
    for (unsigned int i = 0; i < cellCount_; ++i) {
        const Size size = dataSource_->tableCellSizeForIndex(this, i);
        cellStarts_.push_back(cellStarts_.back() + (isVertical() ? size.height : size.width));
    }
    updateContainerSize();
}

void TableView::updateContainerSize() {
    const Size view = getViewSize();
    const float length = cellStarts_.back();
    const Size size = isVertical() ? Size(view.width, length) : Size(length, view.height);
    Point offset = getContentOffset();
    if (isVertical() && fillOrder_ == VerticalFillOrder::TopDown) {
        // Keep the same distance from the first row: a reloaded ranking stays
        // where the player had scrolled it, and a new one starts at its top.
        const float scale = getContainer()->getScaleY();
        const float oldHeight = getContainerSize().height * scale;
        // The distance scrolled down from the first row. With a view of 200, an old height of 500
        // and offset -250 it is 50; if the new length is 800, the offset becomes 200 + 50 - 800 =
        // -550, still 50 below the top.
        const float belowTop = std::max(0.0f, offset.y + oldHeight - view.height);
        offset.y = view.height + belowTop - length * scale;
    }
    getContainer()->setContentSize(size);
    // Applied even if the offset is unchanged, because the notification it sends is what fills the
    // table with cells after a reload.
    applyOffset(clampOffset(offset));
}

// --- cells -------------------------------------------------------------------

void TableView::didScroll() {
    // Cells are brought up to date first, so a delegate that asks for a cell during the scroll
    // event finds those for the new offset.
    updateVisibleCells();
    ScrollView::didScroll();
}

void TableView::updateVisibleCells() {
    // A data source that scrolls the table while making a cell must not
    // start a second pass over the same lists.
    if (updatingCells_)
        return;
    updatingCells_ = true;
    // Cells [first, end) intersect the view.
    unsigned int first = 0, end = 0;
    if (cellCount_ > 0 && dataSource_) {
        const Node* container = getContainer();
        const float scale = isVertical() ? container->getScaleY() : container->getScaleX();
        // The container's offset, negated, is how far into the content the view's lower or left
        // edge lies.
        const float along = isVertical() ? -getContentOffset().y : -getContentOffset().x;
        const float span = isVertical() ? getViewSize().height : getViewSize().width;
        float low = along / scale, high = (along + span) / scale;
        if (isVertical() && fillOrder_ == VerticalFillOrder::TopDown) {
            const float total = cellStarts_.back();
            // Measuring from the top reverses the range. For a total of 500, a view of 200 and
            // offset -300, the range 300 to 500 becomes 0 to 200.
            std::swap(low, high);
            low = total - low;
            high = total - high;
        }
        const auto starts = cellStarts_.begin();
        // Searching from starts + 1 compares cell ends, so first is the first cell ending beyond
        // low. The search below finds the first cell starting at or after high. With cells of 50,
        // the range 0 to 200 gives [0, 4), and cells that merely touch an edge are left out.
        first = static_cast<unsigned int>(std::upper_bound(starts + 1, cellStarts_.end(), low) -
                                          (starts + 1));
        end =
            static_cast<unsigned int>(std::lower_bound(starts, starts + cellCount_, high) - starts);
    }
    // Collected first because recycleCell erases from the map being walked. Leaving cells are
    // recycled before new ones are shown, so the data source can reuse them in the same pass.
    std::vector<unsigned int> leaving;
    for (const auto& entry : shownCells_) {
        if (entry.first < first || entry.first >= end)
            leaving.push_back(entry.first);
    }
    for (unsigned int idx : leaving)
        recycleCell(idx);
    for (unsigned int idx = first; idx < end; ++idx) {
        if (!shownCells_.count(idx))
            showCell(idx);
    }
    updatingCells_ = false;
}

void TableView::recycleCell(unsigned int idx) {
    auto it = shownCells_.find(idx);
    if (it == shownCells_.end())
        return;
    // Keeps the cell alive after it leaves the map and the container, until the queue holds it.
    // The delegate is told while the cell is still attached and before reset().
    RefPtr<TableViewCell> cell = it->second;
    shownCells_.erase(it);
    if (cell.get() == touchedCell_.get())
        unhighlight();
    if (tableDelegate_)
        tableDelegate_->tableCellWillRecycle(this, cell.get());
    getContainer()->removeChild(cell.get(), true);
    cell->reset();
    reuseQueue_.push_back(cell);
}

void TableView::showCell(unsigned int idx) {
    TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
    if (!ORV_CHECK(cell != nullptr, "the table's data source gave no cell"))
        return;
    // A cell that already has a parent is still in use, and can't stand for two rows at once.
    if (!ORV_CHECK(cell->getParent() == nullptr, "the table's data source gave a shown cell"))
        return;
    RefPtr<TableViewCell> keep(cell);
    // A cell made anew may be one the queue still holds.
    reuseQueue_.erase(std::remove_if(reuseQueue_.begin(), reuseQueue_.end(),
                                     [cell](const RefPtr<TableViewCell>& queued) {
                                         return queued.get() == cell;
                                     }),
                      reuseQueue_.end());
    cell->setIdx(idx);
    cell->setAnchorPoint(Point(0, 0));
    cell->setPosition(cellOrigin(idx));
    getContainer()->addChild(cell);
    shownCells_[idx] = keep;
}

TableViewCell* TableView::dequeueCell() {
    if (reuseQueue_.empty())
        return nullptr;
    RefPtr<TableViewCell> cell = reuseQueue_.front();
    reuseQueue_.pop_front();
    // Gives the caller a reference that outlasts this method, since the queue has dropped its own
    // and the local one ends on return.
    cell->retain();
    cell->autorelease();
    return cell.get();
}

TableViewCell* TableView::cellAtIndex(unsigned int idx) const {
    auto it = shownCells_.find(idx);
    return it == shownCells_.end() ? nullptr : it->second.get();
}

void TableView::updateCellAtIndex(unsigned int idx) {
    if (!shownCells_.count(idx) || !dataSource_)
        return;
    // Recycled first, so the data source may fill the same cell again if the queue hands it back.
    recycleCell(idx);
    showCell(idx);
}

// --- touches -----------------------------------------------------------------

void TableView::unhighlight() {
    // Cleared before the delegate is called, so a reload made from that call does not report the
    // same cell twice.
    RefPtr<TableViewCell> cell = std::move(touchedCell_);
    touchedCell_.reset();
    if (cell && tableDelegate_)
        tableDelegate_->tableCellUnhighlight(this, cell.get());
}

bool TableView::onTouchBegan(Touch* touch) {
    if (!ScrollView::onTouchBegan(touch))
        return false;
    // The container's space already includes scroll and zoom. A touch past the last cell finds
    // none, and the drag goes on without a highlight.
    const Point point = getContainer()->convertToNodeSpace(touch->getLocation());
    if (TableViewCell* cell = cellAtIndex(indexAt(fillCoordinate(point)))) {
        touchedCell_.reset(cell);
        if (tableDelegate_)
            tableDelegate_->tableCellHighlight(this, cell);
    }
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    ScrollView::onTouchMoved(touch);
    // The base class runs first, as it decides whether the finger has passed the slop. Once it
    // has, the highlight is gone for the rest of the touch.
    if (isTrackingTouch(touch) && isTouchMoved())
        unhighlight();
}

void TableView::onTouchEnded(Touch* touch) {
    if (!isTrackingTouch(touch))
        return;
    RefPtr<TableView> keepAlive(this);
    // Copied because unhighlight() empties touchedCell_. It is already null if the cell was
    // recycled during the press, and then no tap is reported.
    RefPtr<TableViewCell> cell = touchedCell_;
    const bool tapped = !isTouchMoved();
    unhighlight();
    ScrollView::onTouchEnded(touch);
    // The unhighlight call may have made the delegate reload the table, so a cell no longer in the
    // container is not reported as touched.
    if (tapped && cell && tableDelegate_ && cell->getParent() == getContainer()) {
        tableDelegate_->tableCellTouched(this, cell.get());
    }
}

void TableView::onTouchCancelled(Touch* touch) {
    if (isTrackingTouch(touch))
        unhighlight();
    ScrollView::onTouchCancelled(touch);
}

}  // namespace orv
