#include "automation/copy_links.h"

#include "automation/convert_box_text.h"
#include "automation/link_run.h"
#include "automation/open_text_boxes.h"
#include "boxes/box_kind.h"
#include "document/box_contents.h"

namespace automation {
namespace {

enum class Hop { Next, PassEnds, StepEnds };

// A copy link to a box outside the table: a picture box shows the text as
// its picture or code; anything else (no control, a check box) takes
// nothing.
void CopyToNonTextBox(LinkRun& run, qint32 link, const QString& text) {
    if (const std::optional<int> picture = OpenBoxOfID(run.grid, link, boxes::kPictureBox))
        run.boxes.SetContent(*picture, text);
}

// One hop from the row at cur along the pass's column; cur becomes the
// target's row when the chain goes on.
Hop CopyHop(LinkRun& run, int p, int& cur, bool second, const QString& text) {
    const BoxLinkRow& row = run.table.Row(cur);
    const qint32 link = second ? row.rCtl1 : row.rCtl;
    if (link < 1)
        return Hop::PassEnds;
    const std::optional<int> q = run.table.RowById(link);
    if (q == p)
        return Hop::PassEnds;
    if (!q) {
        CopyToNonTextBox(run, link, text);
        return Hop::StepEnds;
    }
    const BoxLinkRow& target = run.table.Row(*q);
    if (!HasBox(target))
        return Hop::PassEnds;
    // Always the source's text, converted by this target's own type: a
    // chain through boxes of different types never passes one box's
    // converted form on to the next.
    const QString converted = ConvertBoxText(target.box, text);
    if (converted == run.boxes.Content(target.box))
        return Hop::PassEnds;
    run.boxes.SetContent(target.box, converted);
    run.worklist.Add(link);
    cur = *q;
    return Hop::Next;
}

}  // namespace

void PropagateCopyLinks(LinkRun& run, int p, const QString& text) {
    for (const bool second : {false, true}) {
        int cur = p;
        for (int hop = 0; hop < kMaxChainHops; ++hop) {
            const Hop result = CopyHop(run, p, cur, second, text);
            if (result == Hop::StepEnds)
                return;
            if (result == Hop::PassEnds)
                break;
        }
    }
}

}  // namespace automation
