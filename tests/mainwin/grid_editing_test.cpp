// The grids of the batch and history tabs worked by mouse and keys: a
// batch cell edited in place, the history sorted by its header, the batch
// stepped through with `HS` and its counter kept one tight line.
#include "open_format_fixture.h"

#include "mainwin/batch/batch_navigation.h"
#include "boxes/text_box.h"
#include "mainwin/batch/edit_cell.h"
#include "mainwin/mf_twips.h"
#include "platform/grid/flex_grid.h"
#include "store/grid_header_sort.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

namespace {

using namespace openfmt;

const QString kFormat = QStringLiteral("批量单");

class GridEditingTest : public OpenFormatTest {
protected:
    // The format with three text boxes, open, and tab tab shown.
    void StartOn(int tab) {
        WriteFormat(kFormat, TextBoxes(3));
        Start();
        mainwin::OpenFmt(QString(kFormat), false);
        mf->activateWindow();
        mf->SST->setCurrentIndex(tab);
        QApplication::processEvents();
    }

    platform::FlexGrid* Batch() const { return mf->MSF.at(1); }

    // The batch grid as the readers lay it out: boxes 1..3 in columns 1..3
    // (widths given), records texts "r<n>c<col>", column 2 all empty when
    // its width is 50.
    void FillBatch(int records, std::array<double, 3> widths = {900, 900, 900}) {
        platform::GridModel& grid = Batch()->Model();
        grid.SetCols(4);
        grid.SetRows(2 + records);
        grid.SetFixedRows(2);
        grid.SetFixedCols(1);
        for (int c = 1; c <= 3; ++c) {
            grid.SetTextMatrix(0, c, QString::number(c));
            grid.SetTextMatrix(1, c, QStringLiteral("项目%1").arg(c));
            grid.SetColWidth(c, widths[c - 1]);
            for (int r = 0; r < records; ++r)
                grid.SetTextMatrix(r + 2, c, QStringLiteral("r%1c%2").arg(r + 1).arg(c));
        }
        batch::ResetBatchNav(grid, mf->BatchNavControls());
    }

    // A left click on grid cell (row, col) as the user sees it.
    void ClickCell(platform::FlexGrid* grid, int row, int col) {
        const QModelIndex index =
            grid->model()->index(row - grid->Model().FixedRows(), col - grid->Model().FixedCols());
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }

    QString Cell(int row, int col) const { return mf->MSF.at(1)->Model().TextMatrix(row, col); }
};

// The editor opens over a clicked cell of a column wider than 60 twips,
// inset by 15 twips, holding the cell's text; never on narrower columns.
TEST_F(GridEditingTest, EditorOpensOnlyOverEditedColumns) {
    StartOn(1);
    const struct {
        double width;
        bool opens;
    } rows[] = {{900, true}, {61, true}, {60, false}, {50, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.width);
        FillBatch(5, {900, row.width, 900});
        mf->TM->hide();
        ClickCell(Batch(), 4, 2);
        ASSERT_EQ(Batch()->Model().Row(), 4);
        ASSERT_EQ(Batch()->Model().Col(), 2);
        EXPECT_EQ(mf->TM->isVisible(), row.opens);
        if (!row.opens)
            continue;
        EXPECT_EQ(mainwin::EditRow, 4);
        EXPECT_EQ(mainwin::EditCol, 2);
        EXPECT_EQ(mf->TM->text(), QStringLiteral("r3c2"));
        EXPECT_TRUE(mf->TM->hasFocus());
        // Over the cell the user clicked, inside its lines (a pixel for rounding).
        const QModelIndex index = Batch()->model()->index(2, 1);
        const QPoint cell = Batch()->viewport()->mapTo(mf->Pic.at(1), Batch()->visualRect(index).topLeft());
        const int inset = mainwin::twips::ToPixels(15);
        EXPECT_NEAR(mf->TM->x(), cell.x() + inset, 2);
        EXPECT_NEAR(mf->TM->y(), cell.y() + inset, 2);
        EXPECT_NEAR(mf->TM->width(), mainwin::twips::ToPixels(row.width - 15), 1);
    }
}

TEST_F(GridEditingTest, NoEditorWithoutRecords) {
    StartOn(1);
    FillBatch(0);
    mf->MSF_Click(1);
    EXPECT_FALSE(mf->TM->isVisible());
}

// Each key reaches the cell at once; leaving the editor hides it and the
// cell keeps the text. The boxes keep the record shown before.
TEST_F(GridEditingTest, KeysWriteThroughAndLeavingHides) {
    StartOn(1);
    FillBatch(5);
    ClickCell(Batch(), 3, 1);
    ASSERT_TRUE(mf->TM->isVisible());
    const QStringList soFar = {QStringLiteral("r2c1x"), QStringLiteral("r2c1xy"), QStringLiteral("r2c1xyz")};
    const char keys[] = {'x', 'y', 'z'};
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(mf->TM, keys[i]);
        EXPECT_EQ(Cell(3, 1), soFar[i]);
    }
    EXPECT_EQ(Cell(4, 1), QStringLiteral("r3c1")) << "no other cell";

    QTest::mouseClick(mf->KW1, Qt::LeftButton);
    mf->KW1->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(mf->TM->isVisible());
    EXPECT_EQ(Cell(3, 1), QStringLiteral("r2c1xyz"));
    EXPECT_EQ(mainwin::EditRow, 3) << "kept after the editor hid";
    EXPECT_EQ(mf->TT.at(1)->Text(), QStringLiteral("r1c1")) << "the record shown is not refreshed";

    // The edited text is what the search finds and what record 2 shows.
    mf->KW1->setText(QStringLiteral("xyz"));
    QTest::keyClick(mf->KW1, Qt::Key_Return);
    EXPECT_EQ(Batch()->Model().Row(), 3);
    mf->HS->setValue(2);
    EXPECT_EQ(mf->TT.at(1)->Text(), QStringLiteral("r2c1xyz"));
    EXPECT_TRUE(messages.isEmpty());
}

// The focus going to another control hides the editor; another program's
// window or the editor's own menu only borrow the keyboard.
TEST_F(GridEditingTest, EditorHidesOnlyWhenAnotherControlTakesTheFocus) {
    StartOn(1);
    FillBatch(5);
    const struct {
        Qt::FocusReason reason;
        bool hides;
    } rows[] = {{Qt::MouseFocusReason, true},
                {Qt::TabFocusReason, true},
                {Qt::OtherFocusReason, true},
                {Qt::ActiveWindowFocusReason, false},
                {Qt::PopupFocusReason, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.reason));
        ClickCell(Batch(), 2, 3);
        ASSERT_TRUE(mf->TM->isVisible());
        QFocusEvent out(QEvent::FocusOut, row.reason);
        QApplication::sendEvent(mf->TM, &out);
        EXPECT_EQ(mf->TM->isVisible(), !row.hides);
    }
}

// Scrolling either grid hides the editor over the batch grid.
TEST_F(GridEditingTest, ScrollingAGridHidesTheEditor) {
    StartOn(1);
    for (int gridIndex : {1, 2}) {
        SCOPED_TRACE(gridIndex);
        FillBatch(60);
        ClickCell(Batch(), 2, 1);
        ASSERT_TRUE(mf->TM->isVisible());
        platform::FlexGrid* grid = mf->MSF.at(gridIndex);
        if (gridIndex == 1) {
            QScrollBar* bar = grid->verticalScrollBar();
            ASSERT_GT(bar->maximum(), 0);
            bar->setValue(bar->value() == 0 ? 5 : 0);
        } else {
            // The history page is not shown and has no scroll range: its
            // scroll as the grid reports one.
            emit grid->Scroll();
        }
        EXPECT_FALSE(mf->TM->isVisible());
    }
}

// The rows under the editor deleted: the keys go nowhere, the editor keeps
// them, and no other cell is written.
TEST_F(GridEditingTest, WriteDroppedWhenTheRowsAreGone) {
    StartOn(1);
    FillBatch(5);
    ClickCell(Batch(), 6, 3);
    ASSERT_TRUE(mf->TM->isVisible());
    platform::GridModel& grid = Batch()->Model();
    grid.SetRows(4);
    const struct {
        int rows, cols;
    } shapes[] = {{4, 4}, {2, 4}, {8, 2}};
    for (const auto& shape : shapes) {
        grid.SetRows(shape.rows);
        grid.SetCols(shape.cols);
        const QString before = mf->TM->text();
        EXPECT_NO_THROW(mf->TM->insert(QStringLiteral("q")));
        EXPECT_EQ(mf->TM->text(), before + QStringLiteral("q"));
        for (int r = 0; r < grid.Rows(); ++r)
            for (int c = 0; c < grid.Cols(); ++c)
                EXPECT_FALSE(grid.TextMatrix(r, c).endsWith(QLatin1Char('q'))) << r << "," << c;
    }
}

// With 5 records, `HS` at 3 puts grid row 4 into the boxes and reads
// "3/5"; the counter stays one tight line whatever the number's width.
TEST_F(GridEditingTest, ScrollBarStepsRecordsAndTheCounterCloses) {
    StartOn(0);
    FillBatch(12);
    const auto tight = [this] {
        using namespace mainwin::twips;
        QLabel* shown = mf->R_Num.at(1);
        QLabel* slash = mf->L_K.at(1);
        EXPECT_DOUBLE_EQ(L(slash), L(shown) + W(shown) + 30);
        EXPECT_DOUBLE_EQ(L(mf->R_Num.at(0)), L(slash) + W(slash) + 30);
        // As wide as the number it shows, not as an earlier, longer one.
        EXPECT_NEAR(W(shown), platform::PixelsToTwips(shown->fontMetrics().horizontalAdvance(shown->text())),
                    platform::PixelsToTwips(1));
    };
    const struct {
        int value;
        const char* shown;
    } steps[] = {{3, "3"}, {12, "12"}, {1, "1"}};
    double oneDigitSlash = -1;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.value);
        mf->HS->setValue(step.value);
        EXPECT_EQ(mf->TT.at(1)->Text(), QStringLiteral("r%1c1").arg(step.value));
        EXPECT_EQ(mf->TT.at(3)->Text(), QStringLiteral("r%1c3").arg(step.value));
        EXPECT_EQ(mf->R_Num.at(1)->text(), QString::fromUtf8(step.shown));
        EXPECT_EQ(mf->R_Num.at(0)->text(), QStringLiteral("12"));
        tight();
        const double slash = mainwin::twips::L(mf->L_K.at(1));
        if (step.value == 3)
            oneDigitSlash = slash;
        if (step.value == 12) {
            EXPECT_GT(slash, oneDigitSlash) << "two digits push the slash right";
        } else if (step.value == 1) {
            EXPECT_DOUBLE_EQ(slash, oneDigitSlash);
        }
    }
    // A batch reset writes the number itself, after the scroll bar moved.
    mf->HS->setValue(12);
    FillBatch(5);
    mf->HS->setValue(3);
    EXPECT_EQ(mf->TT.at(2)->Text(), QStringLiteral("r3c2"));
    EXPECT_EQ(mf->R_Num.at(1)->text() + QStringLiteral("/") + mf->R_Num.at(0)->text(), QStringLiteral("3/5"));
    // Emptied from record 12: "1" is written after the scroll bar moved.
    FillBatch(12);
    mf->HS->setValue(12);
    FillBatch(0);
    QApplication::processEvents();
    EXPECT_EQ(mf->R_Num.at(1)->text(), QStringLiteral("1"));
    tight();
}

// The counter's captions written while the bill tab is hidden (the batch
// deleted or cleared from its own tab) are fitted when the bill tab shows
// again: the number does not keep the width of the longer one before.
TEST_F(GridEditingTest, CounterWrittenOnTheBatchTabIsTightBackOnTheBillTab) {
    StartOn(0);
    const struct {
        const char* name;
        mainwin::Command button;
        int fromRow, toRow;
        const char* counter;
    } rows[] = {
        {"all cleared from record 12", mainwin::kClearBatch, 2, 2, "1/1"},
        {"records 2 to 12 deleted from record 12", mainwin::kDeleteBatchRows, 3, 13, "1/1"},
    };
    platform::SetAskYesNoHandler([](const QString&) { return true; });
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        mf->SST->setCurrentIndex(0);
        FillBatch(12);
        mf->HS->setValue(12);
        QApplication::processEvents();
        const double twoDigitSlash = mainwin::twips::L(mf->L_K.at(1));
        mf->SST->setCurrentIndex(1);
        QApplication::processEvents();
        Batch()->Model().SetRow(row.fromRow);
        Batch()->Model().SetRowSel(row.toRow);
        mf->COM.at(row.button)->click();
        QApplication::processEvents();
        mf->SST->setCurrentIndex(0);
        QApplication::processEvents();

        using namespace mainwin::twips;
        QLabel* shown = mf->R_Num.at(1);
        QLabel* slash = mf->L_K.at(1);
        EXPECT_EQ(shown->text() + QStringLiteral("/") + mf->R_Num.at(0)->text(), QString::fromUtf8(row.counter));
        EXPECT_LT(L(slash), twoDigitSlash) << "one digit: the slash closes up";
        EXPECT_DOUBLE_EQ(L(slash), L(shown) + W(shown) + 30);
        EXPECT_NEAR(W(shown), platform::PixelsToTwips(shown->fontMetrics().horizontalAdvance(shown->text())),
                    platform::PixelsToTwips(1));
    }
    platform::SetAskYesNoHandler({});
}

// One record: moving `HS` shows nothing new, what the user typed stays.
TEST_F(GridEditingTest, OneRecordScrollBarShowsNothingNew) {
    StartOn(0);
    FillBatch(1);
    EXPECT_EQ(mf->TT.at(1)->Text(), QStringLiteral("r1c1"));
    mf->TT.at(1)->SetText(QStringLiteral("改过"));
    mf->HS_Change();
    mf->HS->setValue(5);
    EXPECT_EQ(mf->HS->value(), 1);
    EXPECT_EQ(mf->TT.at(1)->Text(), QStringLiteral("改过"));
    EXPECT_EQ(mf->R_Num.at(1)->text(), QStringLiteral("1"));
}

// The scroll bar hands the keyboard to the canvas.
TEST_F(GridEditingTest, ScrollBarGivesTheFocusToTheCanvas) {
    StartOn(0);
    FillBatch(5);
    mf->HS->setFocusPolicy(Qt::StrongFocus);
    mf->HS->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(mf->HS->hasFocus());
    EXPECT_TRUE(mf->PG->hasFocus());
}

// A press on a history column's header sorts it ascending with "△", the
// next (any button) descending with "▽"; a press on the body sorts nothing.
TEST_F(GridEditingTest, HistoryHeaderSorts) {
    StartOn(2);
    platform::FlexGrid* history = mf->MSF.at(2);
    platform::GridModel& grid = history->Model();
    grid.SetCols(3);
    grid.SetRows(4);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    // Entering the tab loaded the (empty) history, which hides row 0 and
    // column 0, fits the widths and scrolls from its two fixed columns;
    // this grid shows every cell from its one fixed column.
    grid.SetRowHeight(0, platform::GridModel::kDefaultRowHeight);
    for (int c = 0; c < grid.Cols(); ++c)
        grid.SetColWidth(c, platform::GridModel::kDefaultColWidth);
    grid.SetLeftCol(1);
    grid.SetTopRow(1);
    const QStringList amounts = {QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("100")};
    grid.SetTextMatrix(0, 2, QStringLiteral("金额"));
    for (int r = 0; r < 3; ++r) {
        grid.SetTextMatrix(r + 1, 0, QString::number(r + 1));
        grid.SetTextMatrix(r + 1, 1, QStringLiteral("单位%1").arg(r + 1));
        grid.SetTextMatrix(r + 1, 2, amounts[r]);
    }
    QApplication::processEvents();
    const auto column = [&grid] {
        QStringList texts;
        for (int r = 1; r < grid.Rows(); ++r)
            texts << grid.TextMatrix(r, 2);
        return texts;
    };
    const struct {
        const char* where;
        Qt::MouseButton button;
        QString caption;
        QStringList order;
    } presses[] = {
        {"body", Qt::LeftButton, QStringLiteral("金额"), amounts},
        {"header", Qt::LeftButton, QStringLiteral("金额△"), {QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("100")}},
        {"header", Qt::RightButton, QStringLiteral("金额▽"), {QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("9")}},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.caption.toStdString());
        if (QByteArray(press.where) == "header") {
            QHeaderView* header = history->horizontalHeader();
            const int x = header->sectionViewportPosition(1) + header->sectionSize(1) / 2;
            QTest::mouseClick(header->viewport(), press.button, {}, QPoint(x, header->height() / 2));
        } else {
            const QModelIndex index = history->model()->index(1, 1);
            QTest::mouseClick(history->viewport(), press.button, {}, history->visualRect(index).center());
        }
        EXPECT_EQ(grid.TextMatrix(0, 2), press.caption);
        EXPECT_EQ(column(), press.order);
        EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("1")) << "numbered again";
    }
}

}  // namespace
