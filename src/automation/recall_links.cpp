#include "automation/recall_links.h"

#include "automation/box_data_type.h"
#include "automation/history_bill.h"
#include "automation/link_run.h"
#include "automation/open_text_boxes.h"
#include "boxes/box_kind.h"
#include "document/box_contents.h"

#include <vector>

namespace automation {
namespace {

// The box a recall hop reached: a text box of the table (its position), or
// a picture box.
struct RecallTarget {
    qint32 id = 0;
    std::optional<int> position;
    // The picture box's `BoxIndex`; 0 for a text box.
    int picture = 0;
    // The box's `BoxIndex`; 0 when it is gone.
    int Box(const LinkRun& run) const {
        if (!position)
            return picture;
        const BoxLinkRow& row = run.table.Row(*position);
        return HasBox(row) ? row.box : 0;
    }
};

// The table column of a box in a line: its label up to the last "_" ("单价"
// of "单价_2"), the whole label when it has none.
QString LabelStem(const LinkRun& run, int box) {
    QString caption = run.boxes.Label(box);
    const qsizetype cut = caption.lastIndexOf(QLatin1Char('_'));
    return cut < 0 ? caption : caption.left(cut);
}

// The target's row of the bill, the first that matches.
const HistoryBillRow* FindBillRow(const LinkRun& run, const std::vector<HistoryBillRow>& rows,
                                  const RecallTarget& target, qint32 group) {
    if (group >= 1) {
        const QString lbl = LabelStem(run, target.Box(run)) + QLatin1Char('_') + QString::number(group);
        for (const HistoryBillRow& row : rows)
            if (row.lbl == lbl)
                return &row;
        return nullptr;
    }
    for (const HistoryBillRow& row : rows)
        if (row.cid == target.id)
            return &row;
    return nullptr;
}

// The box a recall link points at; nullopt when it is neither a text box of
// the table nor a picture box.
std::optional<RecallTarget> TargetOf(const LinkRun& run, qint32 id) {
    RecallTarget target;
    target.id = id;
    target.position = run.table.RowById(id);
    if (!target.position) {
        target.picture = OpenBoxOfID(run.grid, id, boxes::kPictureBox).value_or(0);
        if (!target.picture)
            return std::nullopt;
    }
    return target;
}

bool IsAutoNumberBox(const LinkRun& run, const BoxLinkRow& row) {
    return TypeCodeOfRow(run.grid, row.row) == kAutoNumber;
}

// One pass along `RCtl` (second false) or `RCtl1`.
void RecallPass(LinkRun& run, const std::vector<HistoryBillRow>& rows, int p, qint32 group, bool second) {
    int cur = p;
    for (int hop = 0; hop < kMaxChainHops; ++hop) {
        const BoxLinkRow& row = run.table.Row(cur);
        const qint32 link = second ? row.rCtl1 : row.rCtl;
        if (link >= 0)
            return;
        const std::optional<RecallTarget> target = TargetOf(run, -link);
        if (!target || target->position == p)
            return;
        const HistoryBillRow* stored = FindBillRow(run, rows, *target, group);
        if (target->picture) {
            if (stored)
                run.boxes.SetContent(target->picture, stored->con);
            return;
        }
        // A box the bill did not fill passes the chain on all the same, and
        // so does an automatic number: the earlier bill's number is that
        // bill's own, and the bill being typed keeps the one it was given.
        const BoxLinkRow& box = run.table.Row(*target->position);
        if (stored && HasBox(box) && run.boxes.Content(box.box) != stored->con && !IsAutoNumberBox(run, box)) {
            run.boxes.SetContent(box.box, stored->con);
            run.worklist.Add(target->id);
        }
        cur = *target->position;
    }
}

bool HasRecallLink(const BoxLinkRow& row) { return row.rCtl < 0 || row.rCtl1 < 0; }

}  // namespace

void FillRelatedFromHistory(LinkRun& run, const QString& format, qint64 bill, int p, qint32 group) {
    const std::vector<HistoryBillRow> rows = BillRows(format, bill);
    RecallPass(run, rows, p, group, false);
    RecallPass(run, rows, p, group, true);
}

void RecallFromHistory(LinkRun& run, const QString& format, int p, const QString& text) {
    const BoxLinkRow& row = run.table.Row(p);
    if (text.isEmpty() || format.isEmpty() || !HasRecallLink(row))
        return;
    qint32 group = 0;
    const qint64 bill = FindHistoryBill(format, row.id, text, group);
    if (bill > 0)
        FillRelatedFromHistory(run, format, bill, p, group);
}

}  // namespace automation
