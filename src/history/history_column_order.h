#pragma once
// `HistoryColumnOrder`: which boxes of a format the history grid shows, and
// in which order. The 参数 value under "<format>_列顺序" lists box
// identities (`Fmt.ID`) joined by ";"; empty or missing means every text,
// check and picture box in ID order.
#include <QString>
#include <QtGlobal>

#include <vector>

namespace history {

// A box that can hold a stored value: its identity and its label.
struct HistoryBox {
    qint64 id = 0;
    QString lbl;
};
using HistoryBoxes = std::vector<HistoryBox>;

// "<format>_列顺序".
QString ColumnOrderKey(const QString& fmt);

// The format's text, check and picture boxes (`Clas` <= 2, the
// `WholeFormatRow` left out) in ID order. Database failures pass to the
// caller.
HistoryBoxes FormatHistoryBoxes(const QString& fmt);

// Brings the boxes the order lists to the front, in listed order, each
// item by its numeric value (`Val`); returns how many were placed. The
// boxes not listed stay behind them in the order the moves leave. An item
// naming no box, or a box placed already, is passed over.
int ArrangeByColumnOrder(HistoryBoxes& boxes, const QString& order);

// The history grid's box columns of the format, left to right: the stored
// order applied and cut to the boxes it lists.
HistoryBoxes HistoryColumns(const QString& fmt);

// Stores the identities, in order, as the format's column order; none
// stores the empty value (every box shown).
void SaveColumnOrder(const QString& fmt, const std::vector<qint64>& ids);

}  // namespace history
