// Adding and deleting the open format's boxes on the main window: the
// questions, the rebuild of the canvas and the remembered contents around
// the work of boxes/add_ctl.h and boxes/delete_box_rows.h.
#include "document/open_format.h"
#include "mainwin/mf.h"
#include "mainwin/designer/box_menu_commands.h"

#include "boxes/add_ctl.h"
#include "boxes/delete_box_rows.h"
#include "boxes/move_box.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/tell/message_box.h"
#include "store/grid_rows.h"
#include "store/order_pair.h"

#include <QLabel>

#include <algorithm>

namespace mainwin {
namespace {

// The canvas shows again however the deletion ends.
class CanvasHidden {
public:
    explicit CanvasHidden(QWidget* canvas) : canvas_(canvas) { canvas_->hide(); }
    ~CanvasHidden() {
        if (canvas_)
            canvas_->show();
    }
    CanvasHidden(const CanvasHidden&) = delete;
    CanvasHidden& operator=(const CanvasHidden&) = delete;

private:
    QPointer<QWidget> canvas_;
};

}  // namespace

QWidget* MF::AddCtl(qint16& kind, qint32 x, qint32 y) { return boxes::AddCtl(Boxes, kind, x, y); }

void MF::MoveBox(qint32 dx, qint32 dy, QWidget* box) { boxes::MoveBox(Boxes, dx, dy, box, PGMousePointer); }

void MF::DeleteRowsCtl(boxes::BoxParamGrid& grid, bool ask) {
    // Steps 1-3: the rows, in order, and the question.
    if (grid.FixedRows() == grid.Rows())
        return;
    int r1 = grid.Row(), r2 = grid.RowSel();
    store::OrderPair(r2, r1);
    if (ask && !platform::AskYesNo(QStringLiteral("您确定要删除第%1行至第%2行对应的输入框？")
                                       .arg(platform::NumText(r1 - 1), platform::NumText(r2 - 1))))
        return;
    // Steps 4-6: the rows go, the canvas is made again from the rest, and
    // the boxes show what the format remembers, not what was typed since.
    std::vector<int> rows;
    for (int row = std::min(r1, r2); row <= std::max(r1, r2); ++row)
        rows.push_back(row);
    UnlinkDeletedRows(grid, rows);
    store::DeleteGridRows(grid, r1, r2, false);
    ReloadFormatCtls(true);
    LoadDefaults(document::Open().Name());
}

void MF::DeleteSelectedCtl(QObject* current) {
    if (!platform::AskYesNo(QStringLiteral("您确定要删除选定的输入框和当前输入框？")))
        return;
    CanvasHidden hidden(PG);
    const std::vector<int> rows = boxes::RowsOfSelectedAndCurrent(Boxes, current);
    UnlinkDeletedRows(BoxParamGrid, rows);
    boxes::DeleteBoxRows(BoxParamGrid, rows);
    ReloadFormatCtls(true);
    LoadDefaults(document::Open().Name());
}

}  // namespace mainwin
