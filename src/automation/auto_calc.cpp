#include "automation/auto_calc.h"

#include "automation/accumulation.h"
#include "automation/copy_links.h"
#include "automation/link_run.h"
#include "automation/link_table_scope.h"
#include "automation/recall_links.h"
#include "document/open_format.h"

#include <exception>
#include <functional>

namespace automation {
namespace {

// A failing step leaves what it changed so far and the run goes on with
// the next one.
void RunStep(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

// One worklist entry, the box at position p: its number form read once and
// carried by the three kinds of links.
void ProcessEntry(LinkRun& run, int p, const QString& format) {
    const QString text = BoxNumber(run.table.Row(p));
    RunStep([&] { PropagateCopyLinks(run, p, text); });
    RunStep([&] { RecallFromHistory(run, format, p, text); });
    RunStep([&] { AccumulateSumLinks(run, p); });
}

}  // namespace

void AutoCalc(qint32 id, boxes::BoxParamGrid& grid) {
    document::OpenFormat& open = document::Open();
    if (open.Rows() != &grid)
        return;
    LinkRun run{open.Boxes(), grid, LinkTableFor(grid, open.Boxes()), {}};
    run.worklist.Add(id);
    const QString format = document::Open().Name();
    for (int entry = 0; entry < kMaxWorklistEntries && entry < run.worklist.Size(); ++entry) {
        const std::optional<int> p = run.table.RowById(run.worklist.At(entry));
        // Only a text box is ever appended; any other entry ends the run.
        if (!p)
            return;
        ProcessEntry(run, *p, format);
    }
}

}  // namespace automation
