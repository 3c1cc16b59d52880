// `OpenFmt`, `InitFmt`, `LoadFmtTable`: every way of switching formats ends
// here. The open format's name is the document's (`LFMT`(0) shows it); its
// boxes come from table Fmt into `BoxParamGrid` and from there onto the
// canvas.
//
// The steps stand alone: a step that fails (a database error, a fill that
// throws) is skipped with a trace on standard error, so that an opening is
// never left half done, with options unapplied or the tree unmarked, and
// the main window's load goes on.
#include "mainwin/format/mf_open_fmt.h"

#include "mainwin/batch/batch_navigation.h"

#include "automation/auto_fill.h"
#include "boxes/box_param_columns.h"
#include "boxes/label_side.h"
#include "document/open_format.h"
#include "mainwin/mf.h"
#include "mainwin/format/ask_fmt_list.h"
#include "mainwin/format/values_beyond_limits.h"
#include "mainwin/run_alone.h"
#include "platform/program/end_program.h"
#include "platform/grid/flex_grid.h"
#include "platform/tell/message_box.h"
#include "platform/runtime/vb_runtime.h"
#include "store/format_params.h"
#include "store/grid_rows.h"
#include "store/load_fmt_table.h"
#include "store/progress.h"

#include <QLabel>
#include <QPointer>

#include <functional>
#include <utility>

namespace mainwin {
namespace {

const QString kInitCaption = QStringLiteral("正在初始化格式……");
const QString kPages = QStringLiteral("pages");
constexpr int kInitSteps = 6;
constexpr double kIDColumnWidth = 900;  // twips

OpenFmtAutoFills ContentAutomationFills() {
    return {automation::FillAutoNumberBoxes, automation::AutoFillBoxes, automation::FillCipherBoxes};
}

OpenFmtAutoFills& AutoFills() {
    static OpenFmtAutoFills fills = ContentAutomationFills();
    return fills;
}

// Step 9 of `OpenFmt`: the automatic contents over the remembered ones.
void RunAutoFills() {
    const OpenFmtAutoFills& fills = AutoFills();
    RunAlone("FillAutoNumberBoxes", fills.fillAutoNumberBoxes);
    RunAlone("AutoFillBoxes", fills.autoFillBoxes);
    RunAlone("FillCipherBoxes", fills.fillCipherBoxes);
}

void StepInitProgress() { store::StepProgress(1, kPages); }

// The window an opening works on, after the events its last step let run
// (progress, a message): nullptr once it went, or closed with the program
// meanwhile, and the opening stops there.
MF* StillOpen(const QPointer<MF>& window) { return window && !platform::ProgramEnded() ? window.data() : nullptr; }

// Runs each step on the window while it stays; false when it went first.
template <size_t N>
bool RunWhileOpen(const QPointer<MF>& window, const std::pair<const char*, std::function<void(MF&)>> (&steps)[N]) {
    for (const auto& [what, step] : steps) {
        MF* mf = StillOpen(window);
        if (mf == nullptr)
            return false;
        RunAlone(what, [&] { step(*mf); });
    }
    return true;
}

// Step 5 of `LoadFmtTable`, on the rows just loaded, each cell on its
// own: a cell that is no number (an empty or null `Dir` of an imported
// row) takes its default alone, and every other cell and row is still
// converted. A side that is no number gets the side of a new box; a font
// size that is no number stays as it is, and the box keeps its own size.
void ConvertLoadedRows(boxes::BoxParamGrid& grid) {
    const double factor = document::Open().FontScaleFactor();
    platform::GridBatch batch(grid);
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        const std::optional<qint16> side = platform::TryCInt(grid.TextMatrix(row, boxes::kColDir));
        grid.SetTextMatrix(row, boxes::kColDir, boxes::DirCodeToText(side.value_or(boxes::kSideLeft)));
        // Exactly 1 leaves the stored text untouched, two decimals or not.
        if (factor == 1.0)
            continue;
        const QString size = grid.TextMatrix(row, boxes::kColFSize);
        if (platform::TryCDbl(size))
            grid.SetTextMatrix(row, boxes::kColFSize, store::ScaledFontSize(size, factor));
    }
}

}  // namespace

void SetOpenFmtAutoFills(OpenFmtAutoFills fills) {
    const OpenFmtAutoFills own = ContentAutomationFills();
    for (auto member : {&OpenFmtAutoFills::fillAutoNumberBoxes, &OpenFmtAutoFills::autoFillBoxes,
                        &OpenFmtAutoFills::fillCipherBoxes}) {
        if (!(fills.*member))
            fills.*member = own.*member;
    }
    AutoFills() = std::move(fills);
}

void OpenFmt(QString& name, bool force) {
    if (name.isEmpty())
        name = exchange::AskFmtList(document::Open().Name());
    // The list let every other event run: the window may be gone.
    const QPointer<MF> window = MainForm();
    MF* mf = StillOpen(window);
    if (mf == nullptr)
        return;
    const QString old = document::Open().Name();
    if (name.isEmpty() || (name == old && !force))
        return;
    if (name != old) {
        RunAlone("SaveDefaults", [&] { SaveDefaults(old); });
        if (document::Open().SetName(name))
            RunAlone("LFMT_Change", [&] { mf->LFMT_Change(0); });
    }
    // Its progress and its message let events run, a close among them.
    InitFmt(name);
    const std::pair<const char*, std::function<void(MF&)>> steps[] = {
        {"SaveLastFmt", [&](MF&) { SaveLastFmt(name); }},
        {"SetPageScrollBars", [](MF& m) { m.SetPageScrollBars(); }},
        // Again after the one inside `InitFmt`: the canvas is final now.
        {"LoadDefaults", [&](MF&) { LoadDefaults(name); }},
        {"RunAutoFills", [](MF&) { RunAutoFills(); }},
        {"O2_Click", [](MF& m) {
             for (qint16 i = 0; i < 5; ++i)
                 RunAlone("O2_Click", [&] { m.O2_Click(i); });
         }},
        {"HighlightFormatNode", [&](MF&) { HighlightFormatNode(old, name); }},
    };
    RunWhileOpen(window, steps);
}

void InitFmt(const QString& name) {
    const QPointer<MF> window = &TheMF();
    ++window->FmtGeneration;
    const std::pair<const char*, std::function<void(MF&)>> steps[] = {
        {"hiding PG", [](MF& mf) { mf.PG->hide(); }},
        // A batch belongs to the format it was imported for.
        {"ClearGridRecords", [](MF& mf) {
             store::ClearGridRecords(mf.MSF.at(1)->Model(), false, [&](platform::GridModel& grid) {
                 batch::ResetBatchNav(grid, mf.BatchNavControls());
             });
         }},
        {"ShowProgress", [](MF&) { store::ShowProgress(kInitCaption, kInitSteps, 0); }},
        {"progress", [](MF&) { StepInitProgress(); }},
        {"LoadFmtPara", [&](MF&) {
             QString format = name;
             LoadFmtPara(format);
         }},
        {"progress", [](MF&) { StepInitProgress(); }},
        {"PageWithinLimits", [](MF&) {
             document::OpenFormat& doc = document::Open();
             if (const auto shown = PageWithinLimits(platform::Val(doc.PageWidth()), platform::Val(doc.PageHeight())))
                 doc.SetPageSize(platform::NumText(shown->widthMm), platform::NumText(shown->heightMm));
         }},
        {"SetPageSize", [](MF& mf) {
             const document::OpenFormat& doc = document::Open();
             mf.SetPageSize(platform::Val(doc.PageWidth()), platform::Val(doc.PageHeight()));
         }},
        {"progress", [](MF&) { StepInitProgress(); }},
        {"LoadFmtTable", [](MF& mf) {
             QString open = document::Open().Name();
             LoadFmtTable(mf.BoxParamGrid, open);
         }},
        {"progress", [](MF&) { StepInitProgress(); }},
        {"ReloadFormatCtls", [](MF& mf) { mf.ReloadFormatCtls(false); }},
        {"progress", [](MF&) { StepInitProgress(); }},
        {"LoadDefaults", [&](MF&) { LoadDefaults(name); }},
        {"CloseProgress", [](MF&) { store::CloseProgress(); }},
        {"showing PG", [](MF& mf) { mf.PG->show(); }},
        {"ValuesBeyondLimits", [&](MF&) {
             if (const QString message = ValuesBeyondLimitsMessage(name); !message.isEmpty())
                 platform::MsgBox(message);
         }},
    };
    if (!RunWhileOpen(window, steps))
        RunAlone("CloseProgress", [] { store::CloseProgress(); });
}

void LoadFmtTable(boxes::BoxParamGrid& grid, QString& name) {
    if (name.isEmpty())
        name = document::Open().Name();
    grid.LayOut();
    store::LoadFmtRows(grid, name);
    // The table convention shows a grid it loads; this one has no window.
    grid.SetVisible(false);
    ConvertLoadedRows(grid);
    grid.SetColWidth(boxes::kColID, kIDColumnWidth);
}

}  // namespace mainwin
