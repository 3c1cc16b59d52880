#include "boxes/reuse_box_ctls.h"

#include "boxes/apply_row_to_ctl.h"
#include "boxes/box_arrays.h"
#include "boxes/box_index.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"
#include "boxes/box_row_identity.h"
#include "boxes/copy_box_properties.h"
#include "boxes/get_ctl_clas.h"
#include "boxes/pic_box_content.h"
#include "platform/runtime/vb_runtime.h"

#include <array>

namespace boxes {

namespace {

// The kind a row asks for; nullopt for anything but 0 to 4.
std::optional<int> KindOfRow(const BoxParamGrid& grid, int row) {
    const std::optional<qint16> kind = platform::TryCInt(grid.TextMatrix(row, kColClas));
    if (!kind || !IsBoxKind(*kind))
        return std::nullopt;
    return *kind;
}

bool ShowsRow(const BoxParamGrid& grid, const QWidget* box, int row) {
    return box && AsBoxControl(box)->Tag() == platform::NumText(row) && BoxKnowsItsRow(grid, box);
}

// As a new element of its array starts: its template's look, shown.
void Renew(const QWidget* model, QWidget* box) {
    RenewBoxProperties(model, box, RowGivenProperties(box));
    box->show();
}

// What a new picture box gets back from the rebuild: its content drawn at
// its size, or an empty surface.
void RedrawContent(PictureBox& box) {
    if (box.LinkItem().isEmpty())
        box.Cls();
    else
        SetPicBoxContent(box, box.LinkItem(), PicContentNotice::Never);
}

}  // namespace

std::optional<RowBoxes> BoxesOfShownRows(const BoxArrays& boxes) {
    const BoxParamGrid& grid = boxes.Grid();
    std::array<int, kBoxKindCount> seen{};
    RowBoxes shown;
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        const std::optional<int> kind = KindOfRow(grid, row);
        if (!kind)
            continue;
        // Beyond the kind's limit the index names no box: a rebuild says so.
        QWidget* box = boxes.GetCtlByIndex(TemplateIndex(*kind) + ++seen[*kind]);
        if (!ShowsRow(grid, box, row))
            return std::nullopt;
        shown.emplace_back(row, box);
    }
    for (int kind = 0; kind < kBoxKindCount; ++kind) {
        if (seen[kind] != boxes.BoxCounts(kind))
            return std::nullopt;
    }
    return shown;
}

void ReshowRow(BoxArrays& boxes, int row, QWidget* box, const CanvasScale& scale) {
    const int kind = GetCtlClas(box);
    Renew(boxes.ArrayOf(kind).at(TemplateIndex(kind)), box);
    NameLabel* label = boxes.NameLabelOf(box);
    if (label)
        Renew(boxes.LL.at(0), label);
    ApplyRowToCtl(boxes, row, box, scale);
    if (auto* picture = qobject_cast<PictureBox*>(box))
        RedrawContent(*picture);
}

}  // namespace boxes
