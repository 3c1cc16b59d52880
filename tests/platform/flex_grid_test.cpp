// The grid widget over its model: sizes from twips, hidden rows and
// columns, colours, the fixed area, and mouse presses reported in the
// model's twips.
#include "platform/grid/flex_grid.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using platform::FlexGrid;
using platform::GridModel;

// The table layout: hidden field-name row 0, caption row 1, a hidden key
// column 0 and the serial column 1 fixed, then data columns 2..4.
void LayOut(GridModel& m, int dataRows) {
    m.SetCols(5);
    m.SetRows(3);
    m.SetFixedRows(2);
    m.SetFixedCols(2);
    m.SetRows(2 + dataRows);
    m.SetRowHeight(0, 0);
    m.SetColWidth(0, 0);
    m.SetColWidth(1, 600);
    for (int c = 2; c < 5; ++c) {
        m.SetColWidth(c, 1500);
        m.SetTextMatrix(1, c, QStringLiteral("列%1").arg(c));
    }
    for (int r = 2; r < m.Rows(); ++r)
        for (int c = 1; c < 5; ++c)
            m.SetTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
}

struct ShownGrid {
    FlexGrid grid;
    ShownGrid(int dataRows = 30) {
        grid.resize(600, 400);
        LayOut(grid.Model(), dataRows);
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    QPoint CellCentre(int row, int col) {
        const QModelIndex index = grid.model()->index(row - 2, col - 2);
        return grid.visualRect(index).center();
    }
};

TEST(FlexGrid, SizesComeFromTwipsAndZeroHides) {
    ShownGrid shown;
    FlexGrid& grid = shown.grid;
    GridModel& m = grid.Model();
    // Table columns are the grid's scrolled columns 2..4.
    EXPECT_EQ(grid.columnWidth(0), 100);
    m.SetColWidth(3, 2250);
    EXPECT_EQ(grid.columnWidth(1), 150);
    m.SetColWidth(3, 0);
    EXPECT_TRUE(grid.isColumnHidden(1));
    m.SetColWidth(3, 15);
    EXPECT_FALSE(grid.isColumnHidden(1));
    EXPECT_EQ(grid.columnWidth(1), 1);

    m.SetRowHeight(4, 450);
    EXPECT_EQ(grid.rowHeight(2), 30);
    m.SetRowHeight(4, 0);
    EXPECT_TRUE(grid.isRowHidden(2));

    // The fixed area: the top header is the visible fixed rows (row 0 is
    // hidden), the side header the fixed columns (column 0 is hidden).
    EXPECT_EQ(grid.horizontalHeader()->height(), platform::GridPixels(GridModel::kDefaultRowHeight));
    EXPECT_EQ(grid.verticalHeader()->width(), 40);
    m.SetRowHeight(0, 300);
    EXPECT_EQ(grid.horizontalHeader()->height(), 20 + platform::GridPixels(GridModel::kDefaultRowHeight));
}

TEST(FlexGrid, CellsShowTheModelsTextsAndColours) {
    ShownGrid shown(3);
    GridModel& m = shown.grid.Model();
    QAbstractItemModel* view = shown.grid.model();
    EXPECT_EQ(view->rowCount(), 3);
    EXPECT_EQ(view->columnCount(), 3);
    EXPECT_EQ(view->index(0, 0).data().toString(), QStringLiteral("2,2"));
    EXPECT_FALSE(view->index(0, 0).data(Qt::BackgroundRole).isValid());
    m.SetCellBackColor(2, 2, 255);          // &HBBGGRR: red
    m.SetCellForeColor(2, 3, 0xFF0000);     // blue
    EXPECT_EQ(view->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 0, 0));
    EXPECT_EQ(view->index(0, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 255));
    m.SetTextMatrix(4, 4, QStringLiteral("新"));
    EXPECT_EQ(view->index(2, 2).data().toString(), QStringLiteral("新"));
    m.SetRows(3);
    EXPECT_EQ(view->rowCount(), 1);
}

TEST(FlexGrid, ABatchReachesTheViewAsOneReset) {
    FlexGrid grid;
    LayOut(grid.Model(), 0);
    QSignalSpy resets(grid.model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(grid.model(), &QAbstractItemModel::rowsInserted);
    {
        platform::GridBatch batch(grid.Model());
        for (int r = 0; r < 5000; ++r) {
            grid.Model().SetRows(grid.Model().Rows() + 1);
            grid.Model().SetTextMatrix(grid.Model().Rows() - 1, 2, QString::number(r));
        }
        // Meanwhile the view still sees the old shape.
        EXPECT_EQ(grid.model()->rowCount(), 0);
    }
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserts.count(), 0);
    EXPECT_EQ(grid.model()->rowCount(), 5000);
}

TEST(FlexGrid, PressesAreReportedInTheModelsTwips) {
    ShownGrid shown;
    FlexGrid& grid = shown.grid;
    QSignalSpy downs(&grid, &FlexGrid::MouseDown);
    QSignalSpy clicks(&grid, &FlexGrid::Click);

    // On the caption of column 3: inside its span 600+1500 .. 600+3000
    // (the key column is hidden), within the visible header row.
    QHeaderView* header = grid.horizontalHeader();
    const int headerX = header->sectionViewportPosition(1) + 10;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(headerX, 5));
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs[0][0].toInt(), 1);
    EXPECT_EQ(downs[0][1].toInt(), 2);
    EXPECT_DOUBLE_EQ(downs[0][2].toDouble(), 600 + 1500 + 150);
    EXPECT_DOUBLE_EQ(downs[0][3].toDouble(), 75);
    EXPECT_EQ(clicks.count(), 1);
    // A press on a header selects nothing.
    EXPECT_EQ(grid.Model().Row(), 2);

    // A press on a cell moves the current cell before it is reported.
    int rowAtPress = -1;
    QObject::connect(&grid, &FlexGrid::MouseDown, [&] { rowAtPress = grid.Model().Row(); });
    QTest::mouseClick(grid.viewport(), Qt::RightButton, Qt::NoModifier, shown.CellCentre(5, 4));
    ASSERT_EQ(downs.count(), 2);
    EXPECT_EQ(downs[1][0].toInt(), 2);
    EXPECT_EQ(downs[1][1].toInt(), 0);
    EXPECT_EQ(rowAtPress, 5);
    EXPECT_EQ(grid.Model().Col(), 4);
    const double y = downs[1][3].toDouble();
    const double rowTop = GridModel::kDefaultRowHeight * 4;  // caption row + data rows 2..4
    EXPECT_GE(y, rowTop);
    EXPECT_LT(y, rowTop + GridModel::kDefaultRowHeight);
}

TEST(FlexGrid, ScrollingIsKeptInTheModel) {
    ShownGrid shown(200);
    FlexGrid& grid = shown.grid;
    QSignalSpy scrolls(&grid, &FlexGrid::Scroll);
    grid.Model().SetTopRow(50);
    EXPECT_EQ(grid.rowAt(0), 48);
    grid.verticalScrollBar()->setValue(10);
    EXPECT_EQ(grid.Model().TopRow(), 12);
    EXPECT_GE(scrolls.count(), 1);
    // A press below the header counts rows from the top row shown.
    const QPointF twips = grid.PixelsToGridTwips(grid.viewport()->mapTo(&grid, QPoint(5, 2)));
    EXPECT_DOUBLE_EQ(twips.y(), GridModel::kDefaultRowHeight + 30);
}

TEST(FlexGrid, FollowsTheModelsVisibility) {
    ShownGrid shown;
    shown.grid.Model().SetVisible(false);
    EXPECT_FALSE(shown.grid.isVisible());
    shown.grid.Model().SetVisible(true);
    EXPECT_TRUE(shown.grid.isVisible());
    EXPECT_DOUBLE_EQ(shown.grid.Model().Width(), 600 * 15);
}

}  // namespace
