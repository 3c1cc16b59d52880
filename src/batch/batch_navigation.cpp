#include "batch/batch_navigation.h"

#include "automation/leave_text_box.h"
#include "automation/link_table_scope.h"
#include "boxes/box_arrays.h"
#include "boxes/box_kind.h"
#include "boxes/box_value_codec.h"
#include "platform/grid/grid_model.h"
#include "platform/runtime/vb_runtime.h"

#include <QLabel>
#include <QPointer>
#include <QScrollBar>

#include <unordered_map>

namespace batch {
namespace {

// Narrower or as wide as this, a column holds no text in any record.
constexpr double kEmptyColumnWidth = 50;

// The first column of each `BoxIndex` named in row 0. Read once per record
// instead of once per box: a wide format has hundreds of both.
std::unordered_map<qint32, int> FirstColumnOfIndex(const platform::GridModel& grid) {
    std::unordered_map<qint32, int> columns;
    for (int col = grid.FixedCols(); col < grid.Cols(); ++col) {
        const double index = platform::Val(grid.TextMatrix(0, col));
        // Only a whole number within the box indices can equal one.
        if (index >= 1 && index < 3000 && index == qint32(index))
            columns.emplace(qint32(index), col);  // keeps the first
    }
    return columns;
}

void ShowBox(const platform::GridModel& grid, qint32 row, int col, qint32 index, const BatchNav& nav) {
    QWidget* box = nav.boxes->GetCtlByIndex(index);
    if (grid.ColWidth(col) > kEmptyColumnWidth)
        boxes::SetCtlValue(box, grid.TextMatrix(row, col));
    // Also for an empty column: the box's type and links apply to what the
    // user had typed, as they do to a filled one.
    if (box != nullptr && index / 1000 == boxes::kTextBox)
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
    if (row < grid.FixedRows() || row >= grid.Rows() || nav.boxes == nullptr || showing)
        return;
    const ShowingRecord held(nav.hs);
    const std::unordered_map<qint32, int> columns = FirstColumnOfIndex(grid);
    // Each text box's leave carries its links; the boxes' rows stay as
    // they are while a record is shown, so the links are read once for it.
    const automation::LinkTableScope sharedLinks;
    for (int kind : {boxes::kTextBox, boxes::kCheckBox, boxes::kPictureBox}) {
        const qint32 first = kind * 1000 + 1;
        for (qint32 index = first; index < first + nav.boxes->BoxCounts(kind); ++index) {
            const auto column = columns.find(index);
            if (column != columns.end())
                ShowBox(grid, row, column->second, index, nav);
        }
    }
    SetCaption(nav.recordShown, qint64(row) - 1);
}

bool ShowingBatchRow() { return showing; }

bool RecordsFeedBox(const platform::GridModel& grid, qint32 index) {
    const std::unordered_map<qint32, int> columns = FirstColumnOfIndex(grid);
    const auto column = columns.find(index);
    return column != columns.end() && grid.ColWidth(column->second) > kEmptyColumnWidth;
}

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
