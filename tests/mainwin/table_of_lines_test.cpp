// "添加表格": the table-of-lines dialog draws its lines as line boxes at
// millimetre positions whatever the zoom, and refuses what makes no table.
#include "box_menu_fixture.h"

#include "boxes/box_kind.h"
#include "mainwin/designer/table_of_lines_dialog.h"
#include "store/grid_rows.h"

#include <QApplication>
#include <QLineEdit>

namespace {

using namespace boxmenu;

class TableOfLinesTest : public BoxMenuTest {
protected:
    void SetUp() override {
        BoxMenuTest::SetUp();
        Open(TextBoxes(1));
    }
    // Relies on the menu action returning while the dialog is still open. The visibility check
    // passes over a closed dialog that still awaits deletion. Callers must test the result, since
    // a miss records a failure and returns null.
    mainwin::TableOfLinesDialog* OpenDialog() {
        mf->mAddTable->trigger();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<mainwin::TableOfLinesDialog*>(window); dialog && dialog->isVisible())
                return dialog;
        ADD_FAILURE() << "no dialog open";
        return nullptr;
    }
    // The line rows: x1|y1|x2|y2 in mm.
    QStringList LineRows() const {
        // For a line the kColW and kColH columns hold the end point, not a size: the top line from
        // 10 to 50 mm reads 50 there, not 40. Six fixed decimals let positions be compared as
        // text.
        QStringList lines;
        for (int row = Grid().FixedRows(); row < Grid().Rows(); ++row)
            if (Grid().TextMatrix(row, boxes::kColClas) == QStringLiteral("3")) {
                QStringList cells;
                for (int col : {boxes::kColX, boxes::kColY, boxes::kColW, boxes::kColH})
                    cells << QString::number(Grid().TextMatrix(row, col).toDouble(), 'f', 6);
                lines << cells.join(QLatin1Char('|'));
            }
        return lines;
    }
};

TEST_F(TableOfLinesTest, TheDefaultsDrawSixLinesAtAnyZoom) {
    // From 10 to 50 mm in 2 rows and 2 columns the step is (50 - 10) / 2 = 20, giving lines at 10,
    // 30 and 50: three horizontal ones first, then three vertical.
    const QStringList expected = {
        "10.000000|10.000000|50.000000|10.000000", "10.000000|30.000000|50.000000|30.000000",
        "10.000000|50.000000|50.000000|50.000000", "10.000000|10.000000|10.000000|50.000000",
        "30.000000|10.000000|30.000000|50.000000", "50.000000|10.000000|50.000000|50.000000",
    };
    for (double zoom : {0.0, 0.37, -0.55}) {
        SCOPED_TRACE(zoom);
        if (zoom != 0)
            mf->ZoomPage(zoom);
        // The lines of the case before go first.
        for (int row = Grid().Rows() - 1; row >= Grid().FixedRows(); --row)
            if (int r = row; Grid().TextMatrix(row, boxes::kColClas) == QStringLiteral("3"))
                store::DeleteGridRows(Grid(), r, r, false);
        // The loop above edits the grid alone, from the bottom up so that a removal shifts no row
        // still to be visited. The reload brings the boxes back in line with it before they are
        // counted.
        mf->ReloadFormatCtls();
        // QPointer turns null when the dialog is destroyed, which makes the deletion itself
        // testable below.
        QPointer<mainwin::TableOfLinesDialog> dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("生成表格"));
        dialog->COM_Click(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull()) << "closed and gone";
        EXPECT_EQ(LineRows(), expected);
        EXPECT_EQ(mf->Boxes.BoxCounts(boxes::kLineBox), 6);
        EXPECT_TRUE(messages.isEmpty());
    }
}

TEST_F(TableOfLinesTest, EntriesThatMakeNoTableAreRefusedWithTheDialogOpen) {
    struct Case {
        int field;
        const char* text;
        const char* message;
    };
    // Fields 0 to 3 are coordinates, 4 and 5 the row and column counts. A count of n needs n + 1
    // lines.
    const Case cases[] = {
        {4, "0", "行数和列数必须是大于0的整数！"},
        {5, "", "行数和列数必须是大于0的整数！"},
        {4, "2.5", "行数和列数必须是大于0的整数！"},
        {0, "左边", "请输入正确的坐标（毫米）！"},
        {4, "600", "每种输入框最多999个！"},  // 601 + 401 lines
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        mainwin::TableOfLinesDialog* dialog = OpenDialog();
        ASSERT_NE(dialog, nullptr);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(dialog->T[size_t(i)]->text(), QStringList({"10", "10", "50", "50", "2", "2"})[i])
                << "the defaults each time";
        dialog->T[size_t(c.field)]->setText(QString::fromUtf8(c.text));
        // The limit needs both counts: 600 with the default 2 makes 601 + 3 = 604 lines, which
        // fits, while 600 with 400 makes 1002, over 999.
        if (c.field == 4 && QString::fromUtf8(c.text) == "600")
            dialog->T[5]->setText(QStringLiteral("400"));
        messages.clear();
        dialog->COM_Click(0);
        EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(dialog->isVisible());
        // A refusal must come before the first line is drawn, so no part of a table is left in the
        // grid.
        EXPECT_TRUE(LineRows().isEmpty());
        // Ends the refused dialog without drawing, and the events below complete its deletion, so
        // the next case starts from a new one with the defaults.
        dialog->COM_Click(1);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
