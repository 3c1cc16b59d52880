#include "mainwin/designer/property_dialog_base.h"

#include "boxes/apply_row_to_ctl.h"
#include "boxes/box_arrays.h"
#include "boxes/box_param_grid.h"
#include "boxes/box_row_identity.h"
#include "designer/box_properties.h"
#include "designer/font_dialog.h"
#include "designer/property_protocol.h"
#include "designer/selected_look.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/tell/message_box.h"

#include <QLineEdit>
#include <QPointer>

#include <exception>
#include <optional>
#include <vector>

namespace mainwin {

namespace {

// The row a box's Tag names, or nullopt when it names none.
std::optional<int> TagRow(const QObject* box) {
    try {
        return boxes::BoxParamGrid::RowOfBox(box);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

PropertyDialogBase::PropertyDialogBase(boxes::BoxArrays& boxes, int kind, const QString& caption)
    : QWidget(nullptr, Qt::Dialog), boxes_(boxes), kind_(kind) {
    // A dialog of the main window: it must not keep the program running
    // once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(caption);
    CtlRow = new QLineEdit(QStringLiteral("0"), this);
    CtlRow->setObjectName(QStringLiteral("CtlRow"));
    CtlRow->hide();
    lastRowText_ = CtlRow->text();
    connect(CtlRow, &QLineEdit::textChanged, this, [this] { CtlRow_Change(); });
}

boxes::BoxParamGrid& PropertyDialogBase::Grid() const { return boxes_.Grid(); }

void PropertyDialogBase::OpenOnRow(int row) {
    show();
    raise();
    activateWindow();
    // The same number keeps the edits only while it still names the box
    // they were made on: after boxes were deleted or rebuilt another box
    // may hold that row, and it is loaded afresh.
    if (!EditedBoxStillThere())
        lastRowText_.clear();
    const QString text = QString::number(row);
    if (CtlRow->text() == text)
        CtlRow_Change();  // the same text raises no change of its own
    else
        CtlRow->setText(text);
}

int PropertyDialogBase::EditedRow() const {
    return platform::TryCLng(platform::Val(CtlRow->text())).value_or(0);
}

void PropertyDialogBase::MarkEdited(QObject* ctl) {
    if (loading_)
        return;
    designer::SetChangedMark(ctl);
    AnyChanged = true;
}

void PropertyDialogBase::ChooseSampleFont(QObject* sample) {
    if (designer::ChooseBoxFont(sample, this))
        MarkEdited(sample);
}

void PropertyDialogBase::ChooseSampleFontName(QObject* sample, QObject* nameMark) {
    const QPointer<QObject> self(this);
    const QString current = designer::ReadBoxProperty(sample, designer::prop::kFontName).toString();
    const std::optional<QString> name = designer::ChooseFontName(current, self);
    // Closed during the wait: nothing of the dialog may be touched.
    if (self.isNull() || !name)
        return;
    designer::WriteBoxProperty(sample, designer::prop::kFontName, *name);
    MarkEdited(nameMark);
}

void PropertyDialogBase::ChooseSampleColor(QObject* sample, QObject* colorMark) {
    const qint32 current = designer::ReadBoxProperty(sample, designer::prop::kForeColor).toInt();
    if (const std::optional<qint32> color = designer::ChooseTextColor(current, this)) {
        designer::WriteBoxProperty(sample, designer::prop::kForeColor, *color);
        MarkEdited(colorMark);
    }
}

void PropertyDialogBase::CtlRow_Change() {
    // Only a different number loads: reopening on the same box keeps edits.
    if (CtlRow->text() == lastRowText_)
        return;
    lastRowText_ = CtlRow->text();
    const int row = EditedRow();
    const boxes::BoxParamGrid& grid = Grid();
    loading_ = true;
    if (designer::IsDataRow(row, grid.FixedRows(), grid.Rows())) {
        try {
            LoadRow(row);
        } catch (const std::exception&) {
            // A step that fails is skipped; what was loaded stays.
        }
    }
    loading_ = false;
    // Every mark goes, the buttons' included: a mark left from the last
    // row would copy this box's font or colour onto the selection.
    for (QObject* child : findChildren<QObject*>())
        designer::ClearChangedMark(child);
    NoteEditedBox(row);
    AnyChanged = false;
}

void PropertyDialogBase::NoteEditedBox(int row) {
    editedBox_ = nullptr;
    editedBoxID_.clear();
    const boxes::BoxParamGrid& grid = Grid();
    if (!designer::IsDataRow(row, grid.FixedRows(), grid.Rows()))
        return;
    try {
        QWidget* box = boxes_.GetCtlByRow(row);
        if (!box || grid.KindOfRow(row) != kind_)
            return;
        editedBox_ = box;
        editedBoxID_ = boxes::BoxRowID(grid, box);
    } catch (const std::exception&) {
        editedBox_ = nullptr;
    }
}

bool PropertyDialogBase::EditedBoxStillThere() const {
    if (editedBox_.isNull())
        return false;
    const boxes::BoxParamGrid& grid = Grid();
    return boxes::BoxKnowsItsRow(grid, editedBox_) && TagRow(editedBox_) == EditedRow() &&
           boxes::BoxRowID(grid, editedBox_) == editedBoxID_;
}

bool PropertyDialogBase::ApplyEdits() {
    if (!AnyChanged)
        return true;
    if (!EditedBoxStillThere()) {
        platform::MsgBox(designer::kBoxGoneMessage);
        return true;
    }
    const QString problem = CheckMarkedFields();
    if (!problem.isEmpty()) {
        platform::MsgBox(problem);
        return false;
    }
    // The selection as it is now, in `BoxIndex` order.
    std::vector<designer::ApplyCandidate> candidates;
    const int count = boxes_.BoxCounts(kind_);
    for (int i = 1; i <= count; ++i) {
        QWidget* box = boxes_.GetCtlByIndex(kind_ * 1000 + i);
        if (!box)
            continue;
        candidates.push_back({TagRow(box), designer::IsCtlSelected(box)});
    }
    boxes::BoxParamGrid& grid = Grid();
    PrepareApply();
    for (int row : designer::ApplyTargetRows(candidates, EditedRow(), grid.FixedRows(), grid.Rows())) {
        try {
            WriteMarkedFields(row);
            if (QWidget* box = boxes::ApplyRowToCtl(boxes_, row))
                AfterApply(box);
        } catch (const std::exception&) {
            // One box that fails leaves the others to be written.
        }
    }
    return true;
}

void PropertyDialogBase::OkClicked() {
    if (ApplyEdits())
        close();
}

void PropertyDialogBase::CancelClicked() { close(); }

}  // namespace mainwin
