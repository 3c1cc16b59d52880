#include "mainwin/batch/batch_navigation.h"

#include "automation/box_values.h"
#include "automation/leave_text_box.h"
#include "automation/link_table_scope.h"
#include "automation/open_text_boxes.h"
#include "batch/record_columns.h"
#include "boxes/box_kind.h"
#include "platform/grid/grid_model.h"

#include <QLabel>
#include <QPointer>
#include <QScrollBar>

#include <unordered_map>

namespace batch {
namespace {

void ShowBox(const platform::GridModel& grid, qint32 row, int col, qint32 index) {
    if (ColumnHoldsText(grid, col))
        automation::SetOpenBoxValue(index, grid.TextMatrix(row, col));
    // Also for an empty column: the box's type and links apply to what the
    // user had typed, as they do to a filled one.
    if (automation::IsOpenBox(index) && index / 1000 == boxes::kTextBox)
        automation::LeaveTextBox(index);
}

// Set while a record goes into the boxes: a box's leave handling may open
// a message box, whose event loop could otherwise start another record
// half-way through this one.
bool showing = false;

// The record being shown, its scroll bar held still meanwhile: disabled,
// it stops its auto-repeat, so a held arrow does not step on behind an
// open message box.
class ShowingRecord {
public:
    explicit ShowingRecord(QScrollBar* hs) : hs_(hs), wasEnabled_(hs != nullptr && hs->isEnabled()) {
        showing = true;
        if (wasEnabled_)
            hs_->setEnabled(false);
    }
    ~ShowingRecord() {
        if (wasEnabled_ && hs_)
            hs_->setEnabled(true);
        showing = false;
    }
    ShowingRecord(const ShowingRecord&) = delete;
    ShowingRecord& operator=(const ShowingRecord&) = delete;

private:
    QPointer<QScrollBar> hs_;
    bool wasEnabled_;
};

void SetCaption(QLabel* label, qint64 value) {
    if (label != nullptr)
        label->setText(QString::number(value));
}

void SetEnabled(QWidget* control, bool enabled) {
    if (control != nullptr)
        control->setEnabled(enabled);
}

}  // namespace

void ShowBatchRow(const platform::GridModel& grid, qint32 row, const BatchNav& nav) {
    if (row < grid.FixedRows() || row >= grid.Rows() || showing)
        return;
    const ShowingRecord held(nav.hs);
    const std::unordered_map<qint32, int> columns = FirstColumnOfIndex(grid);
    // Each text box's leave carries its links; the boxes' rows stay as
    // they are while a record is shown, so the links are read once for it.
    const automation::LinkTableScope sharedLinks;
    automation::ForEachOpenValueBox([&](int index, qint32) {
        const auto column = columns.find(index);
        if (column != columns.end())
            ShowBox(grid, row, column->second, index);
    });
    SetCaption(nav.recordShown, qint64(row) - 1);
}

bool ShowingBatchRow() { return showing; }

void ResetBatchNav(const platform::GridModel& grid, const BatchNav& nav) {
    if (nav.hs == nullptr)
        return;
    // Counted in 32 bits: a batch may hold more than 32767 records.
    const qint32 records = grid.Rows() - grid.FixedRows();
    nav.hs->setMinimum(1);
    nav.hs->setValue(1);  // runs the change handler when the value moves
    if (records > 0)
        ShowBatchRow(grid, grid.FixedRows(), nav);
    nav.hs->setMaximum(records > 0 ? records : 1);
    SetCaption(nav.recordCount, nav.hs->maximum());
    SetCaption(nav.recordShown, nav.hs->value());
    const bool several = nav.hs->maximum() >= 2;
    SetEnabled(nav.printAll, several);
    SetEnabled(nav.hs, several);
}

}  // namespace batch
