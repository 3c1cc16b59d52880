// The search buttons of the batch and history tabs and Enter in their
// keyword boxes; and what every command button does around its action.
#include "open_format_fixture.h"

#include "automation/find_in_grid.h"
#include "platform/grid/flex_grid.h"
#include "mainwin/printing/sel_printer.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using namespace openfmt;
using enum mainwin::Command;

void FillGrid(platform::GridModel& grid, const QStringList& cells) {
    grid.SetCols(3);
    grid.SetRows(int(cells.size()) + grid.FixedRows());
    for (int i = 0; i < int(cells.size()); ++i)
        grid.SetTextMatrix(grid.FixedRows() + i, 2, cells[i]);
    grid.SetSelection(grid.FixedRows(), 0, grid.FixedRows(), 0);
}

class KeywordSearchTest : public OpenFormatTest {};

TEST_F(KeywordSearchTest, ButtonsAndEnterSearchTheirGrids) {
    Start();
    const struct {
        const char* name;
        int grid;
        QLineEdit* mainwin::MF::*box;
        mainwin::Command button;
    } rows[] = {
        {"batch", 1, &mainwin::MF::KW1, kSearchBatch},
        {"history", 2, &mainwin::MF::KWord, kSearchHistory},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        platform::GridModel& grid = mf->MSF.at(row.grid)->Model();
        platform::GridModel& other = mf->MSF.at(row.grid == 1 ? 2 : 1)->Model();
        FillGrid(grid, {"甲", "abc", "乙", "xabc"});
        FillGrid(other, {"abc", "abc"});
        const int first = grid.FixedRows();
        QLineEdit* box = mf->*row.box;
        box->setText(QStringLiteral("  abc "));

        mf->COM.at(row.button)->click();
        EXPECT_EQ(grid.Row(), first + 1);
        EXPECT_EQ(grid.RowSel(), first + 1);
        EXPECT_EQ(box->text(), QStringLiteral("  abc ")) << "the box keeps its text";

        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(grid.Row(), first + 3);
        mf->COM_Click(row.button);
        EXPECT_EQ(grid.Row(), first + 1);
        EXPECT_EQ(other.Row(), other.FixedRows()) << "the other tab's grid stays";

        // Other keys only type.
        QTest::keyClick(box, Qt::Key_X);
        EXPECT_EQ(grid.Row(), first + 1);
        EXPECT_TRUE(messages.isEmpty());

        box->setText(QStringLiteral("没有"));
        QTest::keyClick(box, Qt::Key_Enter);
        EXPECT_EQ(messages, QStringList{automation::kNothingFoundMessage});
        EXPECT_EQ(grid.Row(), first + 1);
        messages.clear();
    }
}

// The print buttons are off while one runs, and afterwards "打印所有单据"
// is as it was; an index without an action changes nothing.
TEST_F(KeywordSearchTest, ButtonsStateAroundTheAction) {
    Start();
    for (bool batchEnabled : {true, false}) {
        mf->COM.at(kPrintAllRecords)->setEnabled(batchEnabled);
        const qint16 indexes[] = {kPrintBill, kPrintAllRecords, 6, 30};  // 6 and 30 have no command
        for (qint16 index : indexes) {
            // The print buttons ask for the printer first: the user cancels.
            QTimer::singleShot(0, [] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* d = dynamic_cast<printing::SelPrinter*>(w); d && d->isVisible())
                        d->Button(1)->click();
            });
            mf->COM_Click(index);
            EXPECT_TRUE(mf->COM.at(kPrintBill)->isEnabled()) << index;
            EXPECT_EQ(mf->COM.at(kPrintAllRecords)->isEnabled(), batchEnabled) << index;
        }
    }
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
