/*
 * Checks how a table view picks, places and recycles its cells while it scrolls, reloads, changes
 * layout and takes touches. One object serves as data source and delegate: it hands out cells,
 * counts those it had to create and logs touched indexes. Tests change its row count or cell size
 * in place and then reload the table. Expected rows follow from the content offset: the view shows
 * the container from minus the offset up to 50 higher, or 100 further right when horizontal.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/StageTest.h"
#include "orv/director/Director.h"
#include "orv/input/TouchDispatcher.h"
#include "orv/scene/Scene.h"
#include "orv/widgets/TableView.h"
#include "orv/widgets/TableViewCell.h"
#include "orv/widgets/TableViewDataSource.h"
#include "orv/widgets/TableViewDelegate.h"

using namespace orv;

namespace {

// Rows of 100 x 20 that reuse cells as a game's list would.
struct Rows : TableViewDataSource, TableViewDelegate {
    Size cellSizeForTable(TableView*) override { return cellSize; }
    // The requested index is ignored and not stored in the cell; the index checks in the tests
    // rely on the table assigning it. A cell is created only when none can be dequeued, so made
    // counts the real allocations.
    TableViewCell* tableCellAtIndex(TableView* table, unsigned int) override {
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++made;
        }
        return cell;
    }
    unsigned int numberOfCellsInTableView(TableView*) override { return count; }
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        touched.push_back(cell->getIdx());
    }

    unsigned int count = 10;
    Size cellSize{100, 20};
    int made = 0;
    std::vector<unsigned int> touched;
};

// Reads the container's children rather than asking the table, so a recycled cell left in the
// container would show up here. The cast needs each child to be a cell.
std::set<unsigned int> shownIndexes(const TableView* table) {
    std::set<unsigned int> indexes;
    for (Node* child : table->getContainer()->getChildren()) {
        indexes.insert(static_cast<TableViewCell*>(child)->getIdx());
    }
    return indexes;
}

// A 100 x 50 table at the origin: two and a half rows show at a time.
class TableViewTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        stage();
    }
    TableView* makeTable() {
        TableView* table = TableView::create(&rows_, Size(100, 50));
        table->setDelegate(&rows_);
        scene_->addChild(table);
        return table;
    }

    Rows rows_;
};

}  // namespace

TEST_F(TableViewTest, ShowsOnlyTheVisibleRowsFromTheTop) {
    TableView* table = makeTable();
    EXPECT_EQ(table->getContainerSize(), Size(100, 200));
    // The container's origin is its bottom, so showing the top of 200 in a view of 50 takes an
    // offset of 50 - 200 = -150.
    EXPECT_EQ(table->getContentOffset(), Point(0, -150));
    EXPECT_EQ(shownIndexes(table), (std::set<unsigned int>{0, 1, 2}));
    EXPECT_EQ(rows_.made, 3);
    EXPECT_EQ(table->cellAtIndex(0)->getPosition(), Point(0, 180));
    EXPECT_EQ(table->cellAtIndex(2)->getPosition(), Point(0, 140));
}

TEST_F(TableViewTest, ScrollingRecyclesCellsThatLeaveAndReusesThem) {
    TableView* table = makeTable();
    // At -50 the view covers 50 to 100 of the container. Row 5 spans 80 to 100 and row 7 spans 40
    // to 60, while row 4 starts at 100 and only touches the edge, so it is not shown.
    struct Case {
        float offsetY;
        std::set<unsigned int> shown;
    } cases[] = {
        {-50, {5, 6, 7}},
        {-30, {6, 7, 8}},
        {0, {7, 8, 9}},
        {-150, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        table->setContentOffset(Point(0, c.offsetY));
        EXPECT_EQ(shownIndexes(table), c.shown) << c.offsetY;
        for (unsigned int idx : c.shown) {
            EXPECT_EQ(table->cellAtIndex(idx)->getPosition().y, 200.0f - 20.0f * (idx + 1));
        }
    }
    // Still three after jumps that replaced all visible rows: cells that leave must be recycled
    // before new ones are requested.
    EXPECT_EQ(rows_.made, 3);
    EXPECT_EQ(table->visibleCellCount() + table->reusableCellCount(), 3u);
}

TEST_F(TableViewTest, ReloadAsksAgainAndKeepsTheDistanceFromTheTop) {
    TableView* table = makeTable();
    table->setContentOffset(Point(0, -110));  // two rows down
    rows_.count = 20;
    table->reloadData();
    EXPECT_EQ(table->getContainerSize().height, 400.0f);
    // The top is now at 50 - 400 = -350, and keeping the 40 already scrolled gives -310.
    EXPECT_EQ(table->getContentOffset(), Point(0, -310));
    EXPECT_EQ(shownIndexes(table), (std::set<unsigned int>{2, 3, 4}));

    rows_.count = 2;
    table->reloadData();
    // Two rows are 40 high, less than the view, so the old distance is dropped and the rows sit
    // against the top: 50 - 40 = 10.
    EXPECT_EQ(table->getContentOffset(), Point(0, 10));
    EXPECT_EQ(shownIndexes(table), (std::set<unsigned int>{0, 1}));
    rows_.count = 0;
    table->reloadData();
    EXPECT_EQ(table->visibleCellCount(), 0u);
    EXPECT_EQ(rows_.made, 3);
}

TEST_F(TableViewTest, OtherFillOrdersLayCellsFromTheBottomOrTheLeft) {
    TableView* table = makeTable();
    table->setVerticalFillOrder(TableView::VerticalFillOrder::BottomUp);
    table->setContentOffset(Point(0, 0));
    EXPECT_EQ(shownIndexes(table), (std::set<unsigned int>{0, 1, 2}));
    EXPECT_EQ(table->cellAtIndex(1)->getPosition(), Point(0, 20));

    rows_.cellSize = Size(30, 50);
    table->setDirection(ScrollView::Direction::Horizontal);
    // The new cell size is read from the data source on reload.
    table->reloadData();
    EXPECT_EQ(table->getContainerSize(), Size(300, 50));
    EXPECT_EQ(shownIndexes(table), (std::set<unsigned int>{0, 1, 2, 3}));
    EXPECT_EQ(table->cellAtIndex(3)->getPosition(), Point(90, 0));
    table->setContentOffset(Point(-200, 0));
    // The view covers 200 to 300, and cell 6 spans 180 to 210, so it still shows in part.
    EXPECT_EQ(shownIndexes(table), (std::set<unsigned int>{6, 7, 8, 9}));
}

TEST_F(TableViewTest, ATapTouchesTheCellUnderItAndADragDoesNot) {
    makeTable();
    TouchDispatcher* touches = Director::getInstance()->getTouchDispatcher();
    // At offset -150 this is 175 in the container, inside row 1, which spans 160 to 180.
    touches->injectTap(Point(50, 25));  // the second row from the top
    touches->injectDrag(Point(50, 45), Point(50, 5), 4);
    touches->injectTap(Point(50, 80));  // outside the table
    EXPECT_EQ(rows_.touched, std::vector<unsigned int>{1});
}
