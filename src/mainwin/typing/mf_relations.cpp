// The relation highlight of a text box being entered, and single-choice
// rings of check boxes.
#include "mainwin/mf.h"

#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "designer/selected_look.h"
#include "platform/runtime/vb_runtime.h"

#include <QComboBox>

#include <cstdlib>
#include <exception>
#include <limits>
#include <optional>

namespace mainwin {
namespace {

// The relation highlight's back colours (&HBBGGRR).
constexpr qint32 kSameContentColor = 0xAAAAFF;  // light red: positive chain links
constexpr qint32 kRelatedColor = 0x11FF00;      // green: negative chain links
constexpr qint32 kAddedIntoColor = 0xAAFFAA;    // light green: adds into the entered box
constexpr qint32 kMultipliedIntoColor = 0xFFAAAA;  // light blue: multiplies into it
constexpr qint32 kPlainBackColor = boxes::kBoxBackColor;

// A chain that never comes back to the entered box is cut after this many
// steps, and so is a single-choice ring that does not close.
constexpr int kLastChainStep = 200;
constexpr int kLastRingStep = 500;

bool IsRelationColor(qint32 color) {
    return color == kSameContentColor || color == kRelatedColor || color == kAddedIntoColor ||
           color == kMultipliedIntoColor;
}

// The box ID a signed link names; 0 (no box) for the one link whose size
// has no positive counterpart.
qint32 LinkedId(qint32 link) {
    return link == std::numeric_limits<qint32>::min() ? 0 : std::abs(link);
}

// Paints a box unless it shows the selected look, which must stay visible.
void Paint(QWidget* box, qint32 color) {
    auto* face = boxes::AsBoxFace(box);
    if (face && !designer::IsCtlSelected(box))
        face->SetBackColor(color);
}

std::optional<qint32> IdOf(const boxes::BoxParamGrid& grid, const QObject* box) {
    try {
        return grid.GetCtlID(box);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A cell of the grid as a long integer; nullopt when it holds no number.
std::optional<qint32> WholeCell(const boxes::BoxParamGrid& grid, int row, int col) {
    try {
        return platform::CLng(platform::Val(grid.TextMatrix(row, col)));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The first data row of a check box with that ID.
std::optional<int> CheckBoxRowOfID(const boxes::BoxParamGrid& grid, qint32 id) {
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        try {
            if (grid.KindOfRow(row) == boxes::kCheckBox && WholeCell(grid, row, boxes::kColID) == id)
                return row;
        } catch (const std::exception&) {
            // A row whose kind cannot be read is no check box.
        }
    }
    return std::nullopt;
}

// Walks one chain column (19, or 22 when second) from the entered box,
// painting every box it reaches; one sign of link throughout.
void WalkChain(const boxes::BoxArrays& boxes, QWidget* entered, bool second) {
    const boxes::BoxParamGrid& grid = boxes.Grid();
    const std::optional<qint32> enteredId = IdOf(grid, entered);
    QWidget* current = entered;
    bool positive = true;
    for (int step = 0; step <= kLastChainStep; ++step) {
        const qint32 g = grid.GetCtlRCtl(current, second);
        if (step == 0)
            positive = g > 0;
        if (g == 0 || (g > 0) != positive)
            return;
        const qint32 id = LinkedId(g);
        try {
            current = boxes.GetCtlByID(id);
        } catch (const std::exception&) {
            return;
        }
        if (!current)
            return;
        Paint(current, positive ? kSameContentColor : kRelatedColor);
        if (enteredId == id)
            return;  // a ring closed: the entered box itself is painted too
    }
}

// Paints the text boxes whose sum link (column 20, or 21 when second)
// names the entered box.
void PaintSumSources(const boxes::BoxArrays& boxes, qint16 index, bool second) {
    const boxes::BoxParamGrid& grid = boxes.Grid();
    for (int i = 1; i <= boxes.BoxCounts(boxes::kTextBox); ++i) {
        boxes::TextBox* box = boxes.TT(i);
        const qint32 v = second ? grid.GetCtlSumID1(box) : grid.GetCtlSumID(box);
        if (v != 0 && boxes.GetCtlIndexByID(LinkedId(v)) == index)
            Paint(box, v > 0 ? kAddedIntoColor : kMultipliedIntoColor);
    }
}

}  // namespace

void MF::TT_GotFocus(qint16 index) {
    boxes::TextBox* box = TT(index);
    if (!box || designer::IsCtlSelected(box))
        return;
    // The box before is disabled while its right-click menu is open; the
    // focus merely passed on from it.
    if (index >= 2 && TT(index - 1) && !TT(index - 1)->isEnabled())
        return;
    if (FormatLockValue(*this) == 1)
        return;  // the format is locked
    WalkChain(Boxes, box, false);
    WalkChain(Boxes, box, true);
    PaintSumSources(Boxes, index, false);
    PaintSumSources(Boxes, index, true);
}

void MF::HideRelationColor() {
    for (int i = 1; i <= Boxes.BoxCounts(boxes::kTextBox); ++i)
        if (boxes::TextBox* box = TT(i); box && IsRelationColor(box->BackColor()))
            box->SetBackColor(kPlainBackColor);
}

void MF::CC_Click(qint16 index) {
    COMB->hide();
    boxes::CheckBox* box = CC(index);
    if (box && box->Value() == 1)
        SetCheckBoxRCtl(box);
}

void MF::SetCheckBoxRCtl(QWidget* box) {
    const std::optional<qint32> start = IdOf(BoxParamGrid, box);
    if (!start)
        return;
    qint32 next = BoxParamGrid.GetCtlRCtl(box, false);
    for (int step = 0; step <= kLastRingStep && next != 0 && next != *start; ++step) {
        const std::optional<int> row = CheckBoxRowOfID(BoxParamGrid, next);
        if (!row)
            return;  // the ring runs through a box that is no check box
        QWidget* member = nullptr;
        try {
            member = Boxes.GetCtlByRow(*row);
        } catch (const std::exception&) {
        }
        // Unticking raises the member's click, which only hides the combo.
        if (auto* check = qobject_cast<boxes::CheckBox*>(member))
            check->SetValue(0);
        const std::optional<qint32> link = WholeCell(BoxParamGrid, *row, boxes::kColRCtl);
        if (!link)
            return;
        next = *link;
    }
}

}  // namespace mainwin
