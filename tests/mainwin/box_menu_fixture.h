#pragma once
// A format open in the main window with the box menu's items run on its
// boxes as the user picks them after a right press: `Ctl` of `菜单` set to
// the box, then the item chosen.
#include "open_format_fixture.h"

#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"
#include "mainwin/designer/mf_designer_calls.h"

#include <QAction>
#include <QMenu>

namespace boxmenu {

using namespace openfmt;

inline const QString kFormat = QStringLiteral("菜单命令单");

class BoxMenuTest : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        platform::SetAskYesNoHandler([](const QString&) { return true; });
    }
    void TearDown() override {
        platform::SetAskYesNoHandler({});
        OpenFormatTest::TearDown();
    }

    // The format written with boxes and opened; their IDs in the order given.
    std::vector<qint64> Open(const std::vector<BoxRecord>& boxes) {
        std::vector<qint64> ids =
            WriteFormat(kFormat, boxes, {210, 148, kScreenWidth, OptionsWithBoxes({0, 0, 0, 0, 0})});
        store::WriteProgramState(kFormat, QString());
        Start();
        EXPECT_EQ(OpenFormat(), kFormat);
        return ids;
    }

    void Choose(const char* item, QObject* box) {
        designer::PopupMenuForm& form = designer::MenuForm();
        form.Ctl = box;
        QAction* action = form.m_CtlSet->findChild<QAction*>(QLatin1String(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }
    static void Select(QWidget* box) { mainwin::calls::SetCtlLook(box, false); }

    boxes::BoxParamGrid& Grid() const { return mf->BoxParamGrid; }
    int RowOf(const QObject* box) const { return boxes::BoxParamGrid::RowOfBox(box); }
    QString Cell(const QObject* box, int col) const { return Grid().TextMatrix(RowOf(box), col); }
    QString Id(const QObject* box) const { return Cell(box, boxes::kColID); }
    // Every data row's cells in the columns, one text per row.
    QStringList Rows(std::initializer_list<int> cols) const {
        QStringList rows;
        for (int row = Grid().FixedRows(); row < Grid().Rows(); ++row) {
            QStringList cells;
            for (int col : cols)
                cells << Grid().TextMatrix(row, col);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
};

}  // namespace boxmenu
