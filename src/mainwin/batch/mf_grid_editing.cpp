// Working the grids of tabs 1 and 2 directly: a batch cell edited in place
// by the floating text box `TM`, and the history grid sorted or fitted by
// a press on its header.
#include "mainwin/batch/edit_cell.h"
#include "mainwin/mf.h"
#include "mainwin/mf_twips.h"

#include "platform/grid/flex_grid.h"
#include "store/grid_cell_pos.h"
#include "store/grid_header_sort.h"
#include "store/grid_text_meter.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

#include <exception>

namespace mainwin {
namespace {

// Columns this narrow are hidden key columns, or columns the fitting
// collapsed to 50 twips because every cell is empty: not edited.
constexpr double kNarrowestEditedColumn = 60;
// The editor sits inside the cell's grid lines.
constexpr double kEditorInset = 15;

// The editor losing the focus to another control of the program. Another
// program's window coming to the front, or the editor's own context menu,
// only lend the keyboard: the editor gets it back where it was.
class EditorFocusWatch : public QObject {
public:
    EditorFocusWatch(MF& mf, QLineEdit* editor) : QObject(editor), mf_(mf) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::FocusOut)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            mf_.TM_LostFocus();
        return false;
    }

private:
    MF& mf_;
};

// Step 5: over the cell, inside its grid lines.
void PlaceEditor(QLineEdit* editor, const platform::FlexGrid* grid, double x, double y) {
    const platform::GridModel& model = grid->Model();
    twips::Place(editor, twips::L(grid) + x + kEditorInset, twips::T(grid) + y + kEditorInset,
                 model.ColWidth(EditCol) - kEditorInset, model.RowHeight(EditRow) - kEditorInset);
}

}  // namespace

void MF::WireGridEditing() {
    platform::FlexGrid* batch = MSF.at(1);
    connect(batch, &platform::FlexGrid::Click, this, [this] { MSF_Click(1); });
    connect(TM, &QLineEdit::textChanged, this, &MF::TM_Change);
    TM->installEventFilter(new EditorFocusWatch(*this, TM));
    for (qint16 index : {1, 2}) {
        platform::FlexGrid* grid = MSF.at(index);
        connect(grid, &platform::FlexGrid::Scroll, this, [this, index] { MSF_Scroll(index); });
        connect(grid, &platform::FlexGrid::MouseDown, this,
                [this, index](int button, int shift, double x, double y) { MSF_MouseDown(index, button, shift, x, y); });
    }
}

void MF::MSF_Click(qint16 index) {
    if (index != 1)
        return;
    platform::FlexGrid* grid = MSF.at(1);
    const platform::GridModel& model = grid->Model();
    // Steps 1 and 2: no record to edit, or a column that is not edited.
    if (model.FixedRows() >= model.Rows())
        return;
    if (model.Col() < 0 || model.Col() >= model.Cols() || model.ColWidth(model.Col()) <= kNarrowestEditedColumn)
        return;
    if (model.Row() < model.FixedRows() || model.Row() >= model.Rows())
        return;
    // Steps 3 to 6: the cell the click made current.
    EditRow = model.Row();
    EditCol = model.Col();
    double x = 0;
    double y = 0;
    store::GetGridCellPos(model, EditRow, EditCol, x, y);
    PlaceEditor(TM, grid, x, y);
    TM->setText(model.TextMatrix(EditRow, EditCol));
    TM->show();
    TM->raise();
    TM->setFocus(Qt::MouseFocusReason);
}

// Every keystroke reaches the cell. When the cell is gone (its rows were
// deleted while the editor showed) the write is dropped and the editor
// keeps the typed text.
void MF::TM_Change() {
    platform::GridModel& model = MSF.at(1)->Model();
    if (EditRow < 0 || EditRow >= model.Rows() || EditCol < 0 || EditCol >= model.Cols())
        return;
    try {
        model.SetTextMatrix(EditRow, EditCol, TM->text());
    } catch (const std::exception&) {
    }
}

void MF::TM_LostFocus() { TM->hide(); }

// A scrolled grid moves its cells away from under the editor.
void MF::MSF_Scroll(qint16) { TM->hide(); }

void MF::MSF_MouseDown(qint16 index, int, int, double x, double y) {
    if (index == 2)
        store::GridHeaderMouseDown(store::MainFormTextMeter(), MSF.at(2)->Model(), x, y);
}

}  // namespace mainwin
