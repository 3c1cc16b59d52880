#include "automation/history_bill.h"

#include "automation/held_bill_search.h"
#include "boxes/box_param_grid.h"
#include "platform/runtime/vb_runtime.h"
#include "store/cut_at_delimiter.h"
#include "store/db_operate.h"

#include <QHash>

#include <algorithm>
#include <exception>
#include <optional>

namespace automation {

// The history's Con compares without letter case, so "= ? COLLATE BINARY"
// keeps the comparison exact; the index of the typed-text completion holds
// Con in binary order, so the search is a seek all the same.
const QString kBoxBillSql = QStringLiteral(
    "SELECT ID FROM 历史 WHERE Fmt=? AND CID=? AND Con=? COLLATE BINARY ORDER BY ID DESC LIMIT 1");

// The newest bill of every box of the table's lines, each one seek, the
// newest of them first (a box that never held the text sorts last, as
// NULL). The group is the open format's own boxes: the history of a format
// only ever names them.
const QString kLineBillSql = QStringLiteral(
    "SELECT f.LBL,"
    " (SELECT h.ID FROM 历史 h WHERE h.Fmt=? AND h.CID=f.ID AND h.Con=? COLLATE BINARY"
    "  ORDER BY h.ID DESC LIMIT 1) AS Bill"
    " FROM Fmt f WHERE f.Fmt=? AND substr(f.LBL, 1, ?)=? COLLATE BINARY"
    " ORDER BY Bill DESC, f.ID LIMIT 1");

// The saved boxes of a format and their labels: a held bill's rows join
// them as a filed bill's rows join the table Fmt.
const QString kBoxLabelsSql = QStringLiteral("SELECT ID, LBL FROM Fmt WHERE Fmt=?");

// In the order the rows were written; the order also keeps the search on
// the (Fmt, ID) index.
const QString kBillRowsSql = QStringLiteral(
    "SELECT h.CID, h.Con, f.LBL FROM 历史 h JOIN Fmt f ON f.ID=h.CID"
    " WHERE h.Fmt=? AND h.ID=? ORDER BY h.rowid");

namespace {

const QString kUnderscore = QStringLiteral("_");

// The whole number at the start of text, as the IDs of the grid are read;
// 0 when there is none.
qint32 LeadingWhole(const QString& text) { return platform::TryCLng(platform::Val(text)).value_or(0); }

// The length of a text in characters as SQLite's substr counts them.
qint64 SqlLength(const QString& text) { return text.toUcs4().size(); }

QString SavedLabel(qint32 id) {
    if (id <= 0)
        return {};
    return store::GetValueByID(QStringLiteral("Fmt"), id, QStringLiteral("LBL")).toString();
}

QHash<qint64, QString> BoxLabels(const QString& format) {
    QHash<qint64, QString> labels;
    for (store::Recordset rs = store::OpenRs(kBoxLabelsSql, {format}); !rs.Eof(); rs.MoveNext())
        labels.insert(rs.Field(0).toLongLong(), rs.Field(1).toString());
    return labels;
}

qint64 FindBoxBill(const QString& format, qint32 id, const QString& text) {
    store::Recordset rs = store::OpenRs(kBoxBillSql, {format, id, text});
    const qint64 filed = rs.Eof() ? 0 : rs.Field(0).toLongLong();
    return std::max(filed, NewestHeldMatch(format, text, [id](qint64 cid) { return cid == id; }).bill);
}

// The labels are read only when a held bill of the format has the text.
qint64 FindLineBill(const QString& format, const QString& prefix, const QString& text, qint32& group) {
    const QString stem = prefix + kUnderscore;
    store::Recordset rs = store::OpenRs(kLineBillSql, {format, text, format, SqlLength(stem), stem});
    const qint64 filed = rs.Eof() || rs.Field(1).isNull() ? 0 : rs.Field(1).toLongLong();
    std::optional<QHash<qint64, QString>> labels;
    const auto inLine = [&](qint64 cid) {
        if (!labels) labels = BoxLabels(format);
        return labels->value(cid).startsWith(stem);
    };
    const HeldMatch held = NewestHeldMatch(format, text, inLine);
    if (held.bill > filed) {
        group = SplitLabelLine(labels->value(held.cid)).line;
        return held.bill;
    }
    if (filed > 0) group = SplitLabelLine(rs.Field(0).toString()).line;
    return filed;
}

std::vector<HistoryBillRow> HeldBillRows(const QString& format, qint64 bill) {
    const QHash<qint64, QString> labels = BoxLabels(format);
    std::vector<HistoryBillRow> rows;
    for (const auto& [cid, con] : HeldBillContents(format, bill))
        if (const auto label = labels.constFind(cid); label != labels.cend()) rows.push_back({qint32(cid), con, *label});
    return rows;
}

}  // namespace

LabelLine SplitLabelLine(const QString& label) {
    LabelLine parts;
    parts.prefix = label;
    if (!label.contains(kUnderscore))
        return parts;
    parts.line = LeadingWhole(store::CutAtDelimiter(parts.prefix, kUnderscore, false));
    return parts;
}

qint64 FindHistoryBill(const QString& format, qint32 id, const QString& text, qint32& group) {
    if (text.isEmpty() || !boxes::IsSavedBoxID(id))
        return 0;
    try {
        const LabelLine label = SplitLabelLine(SavedLabel(id));
        group = label.line;
        if (group < 1)
            return FindBoxBill(format, id, text);
        return FindLineBill(format, label.prefix, text, group);
    } catch (const std::exception&) {
        return 0;
    }
}

std::vector<HistoryBillRow> BillRows(const QString& format, qint64 bill) {
    std::vector<HistoryBillRow> rows;
    try {
        if (IsHeldBill(format, bill)) return HeldBillRows(format, bill);
        store::Recordset rs = store::OpenRs(kBillRowsSql, {format, bill});
        rows.reserve(rs.RecordCount());
        for (; !rs.Eof(); rs.MoveNext())
            rows.push_back({qint32(rs.Field(0).toLongLong()), rs.Field(1).toString(), rs.Field(2).toString()});
    } catch (const std::exception&) {
        rows.clear();
    }
    return rows;
}

}  // namespace automation
