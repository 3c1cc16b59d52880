#include "boxes/reload_format_ctls.h"

#include "boxes/apply_row_to_ctl.h"
#include "boxes/box_arrays.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"
#include "boxes/canvas_scale.h"
#include "boxes/kept_box_contents.h"
#include "boxes/reuse_box_ctls.h"
#include "platform/vb_runtime.h"
#include "store/progress.h"

#include <QPointer>
#include <QWidget>
#include <QElapsedTimer>
#include <cstdio>

#include <exception>
#include <optional>

namespace boxes {

namespace {

const QString kPages = QStringLiteral("pages");

template <class F>
void Alone(F&& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

// The kind a row asks for; nullopt for anything but 0 to 4.
std::optional<int> KindOfRow(const BoxParamGrid& grid, int row) {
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

}}
extern std::map<char, qint64> gT[4];
namespace boxes { namespace {
qint64 tLoad=0, tApply=0;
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
    QElapsedTimer t; t.start();
    QWidget* box = boxes.LoadNewCtl(*kind, tag);
    tLoad += t.nsecsElapsed(); t.restart();
    if (box)
        ApplyRowToCtl(boxes, row, box, scale);
    tApply += t.nsecsElapsed();
}

// Every box thrown away and made again from its row, given back what it
// held.
void Rebuild(BoxArrays& boxes, bool showProgress) {
    const BoxParamGrid& grid = boxes.Grid();
    KeptBoxContents kept;
    QElapsedTimer t; t.start();
    Alone([&] { kept = KeepBoxContents(boxes); });
    qint64 a=t.nsecsElapsed(); t.restart();
    Alone([&] { boxes.UnloadAllCtl(); });
    qint64 b=t.nsecsElapsed(); t.restart();
    if (showProgress)
        store::StepProgress(1, kPages);
    const CanvasScale scale = CanvasScaleOf(boxes);
    tLoad=tApply=0;
    QWidget* layer = nullptr;
    Alone([&] { layer = boxes.Layer(); });
    {
    const LayerHidden hidden(layer);
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        Alone([&] { BuildRow(boxes, row, scale); });
        if (showProgress)
            store::StepProgress(1, kPages);
    }
    t.restart();
    Alone([&] { RestoreBoxContents(boxes, kept); });
    fprintf(stderr, "restoreonly %.1f ", t.nsecsElapsed()/1e6);
    }
    qint64 c=t.nsecsElapsed();
    if (qEnvironmentVariableIsSet("VTIME")) { for (int i=0;i<4;++i){ for (auto [k,v]: gT[i]) fprintf(stderr, "%c:%.1f ", k, v/1e6); fprintf(stderr," | ");} fprintf(stderr,"\n"); for (auto& m: gT) m.clear(); }
    if (qEnvironmentVariableIsSet("VTIME")) fprintf(stderr, "keep %.1f unload %.1f load %.1f apply %.1f restore %.1f\n", a/1e6, b/1e6, tLoad/1e6, tApply/1e6, c/1e6);
}

// The boxes shown again for the rows they show already.
void Reshow(BoxArrays& boxes, const RowBoxes& shown, bool showProgress) {
    if (showProgress)
        store::StepProgress(1, kPages);
    const BoxParamGrid& grid = boxes.Grid();
    const CanvasScale scale = CanvasScaleOf(boxes);
    auto next = shown.begin();
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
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
