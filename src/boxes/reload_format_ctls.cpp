/*
 * Brings the boxes on the canvas into line with the grid rows by one of two paths. If
 * BoxesOfShownRows finds the right boxes already there, Reshow applies the rows to them again;
 * otherwise Rebuild saves the contents, unloads the boxes, makes new ones and puts the contents
 * back. Most steps run through Alone, so one that throws does not stop those after it.
 */
#include "boxes/reload_format_ctls.h"

#include "boxes/apply_row_to_ctl.h"
#include "boxes/box_arrays.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"
#include "boxes/canvas_scale.h"
#include "boxes/kept_box_contents.h"
#include "boxes/reuse_box_ctls.h"
#include "platform/runtime/vb_runtime.h"
#include "store/progress.h"

#include <QPointer>
#include <QWidget>

#include <exception>
#include <optional>

namespace boxes {

namespace {

const QString kPages = QStringLiteral("pages");

// Runs one step and drops any std::exception it throws; what the step was to assign then keeps its
// earlier value. Exceptions of other types still pass through.
template <class F>
void Alone(F&& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

// The kind a row asks for; nullopt for anything but 0 to 4.
std::optional<int> KindOfRow(const BoxParamGrid& grid, int row) {
    // A cell of "3" gives 3, while "7" converts but is no kind and gives nullopt, as does text
    // that is no number.
    const std::optional<qint16> kind = platform::TryCInt(grid.TextMatrix(row, kColClas));
    if (!kind || !IsBoxKind(*kind))
        return std::nullopt;
    return *kind;
}

// The canvas does not repaint between boxes while they are made; it paints
// the finished set once.
class CanvasUpdatesHeld {
public:
    explicit CanvasUpdatesHeld(QWidget* canvas) : canvas_(canvas) {
        // Updates that were off already are left off at the end, so an outer holder keeps its own
        // hold.
        if (canvas_ && canvas_->updatesEnabled()) {
            canvas_->setUpdatesEnabled(false);
            held_ = true;
        }
    }
    ~CanvasUpdatesHeld() {
        if (held_)
            canvas_->setUpdatesEnabled(true);
    }
    CanvasUpdatesHeld(const CanvasUpdatesHeld&) = delete;
    CanvasUpdatesHeld& operator=(const CanvasUpdatesHeld&) = delete;

private:
    QWidget* canvas_;
    bool held_ = false;
};

// Hidden while it is filled, shown at once when done.
class LayerHidden {
public:
    explicit LayerHidden(QWidget* layer) : layer_(layer) {
        if (layer_ && !layer_->isHidden()) {
            layer_->hide();
            held_ = true;
        }
    }
    ~LayerHidden() {
        // The QPointer turns null if the layer is destroyed meanwhile, so show is not called on a
        // dead widget.
        if (held_ && layer_)
            layer_->show();
    }
    LayerHidden(const LayerHidden&) = delete;
    LayerHidden& operator=(const LayerHidden&) = delete;

private:
    QPointer<QWidget> layer_;
    bool held_ = false;
};

void BuildRow(BoxArrays& boxes, int row, const CanvasScale& scale) {
    const std::optional<int> kind = KindOfRow(boxes.Grid(), row);
    if (!kind)
        return;
    qint32 tag = row;
    QWidget* box = boxes.LoadNewCtl(*kind, tag);
    if (box)
        ApplyRowToCtl(boxes, row, box, scale);
}

// Every box thrown away and made again from its row, given back what it
// held.
void Rebuild(BoxArrays& boxes, bool showProgress) {
    const BoxParamGrid& grid = boxes.Grid();
    KeptBoxContents kept;
    // Must come before the unloading, as the contents are read from the boxes themselves. If it
    // throws, kept stays empty and the rebuild goes on.
    Alone([&] { kept = KeepBoxContents(boxes); });
    Alone([&] { boxes.UnloadAllCtl(); });
    if (showProgress)
        store::StepProgress(1, kPages);
    const CanvasScale scale = CanvasScaleOf(boxes);
    QWidget* layer = nullptr;
    Alone([&] { layer = boxes.Layer(); });
    // Lives until the function returns, so the layer appears only after the contents are back. A
    // null layer is ignored.
    const LayerHidden hidden(layer);
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        Alone([&] { BuildRow(boxes, row, scale); });
        if (showProgress)
            store::StepProgress(1, kPages);
    }
    Alone([&] { RestoreBoxContents(boxes, kept); });
}

// The boxes shown again for the rows they show already.
void Reshow(BoxArrays& boxes, const RowBoxes& shown, bool showProgress) {
    if (showProgress)
        store::StepProgress(1, kPages);
    const BoxParamGrid& grid = boxes.Grid();
    const CanvasScale scale = CanvasScaleOf(boxes);
    auto next = shown.begin();
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        // shown holds ascending rows without those that have no kind, so one iterator is enough:
        // with pairs for rows 1 and 3, row 2 matches nothing and next waits at 3.
        if (next != shown.end() && next->first == row) {
            Alone([&] { ReshowRow(boxes, row, next->second, scale); });
            ++next;
        }
        if (showProgress)
            store::StepProgress(1, kPages);
    }
}

}  // namespace

void ReloadFormatCtls(BoxArrays& boxes, bool showProgress) {
    std::optional<RowBoxes> shown;
    // If the check throws, shown stays empty and the full rebuild is taken.
    Alone([&] { shown = BoxesOfShownRows(boxes); });
    if (showProgress)
        Alone([&] { store::ShowProgress(QString::fromUtf8(kReloadProgressCaption), boxes.Grid().Rows(), 0); });
    if (shown) {
        const CanvasUpdatesHeld held(boxes.Canvas());
        Reshow(boxes, *shown, showProgress);
    } else {
        Rebuild(boxes, showProgress);
    }
    if (showProgress)
        store::CloseProgress();
}

}  // namespace boxes
