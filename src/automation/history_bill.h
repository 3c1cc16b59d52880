#pragma once
// The print history as the recall links read it: the newest earlier bill of
// a format in which a box (or a line of a table on the bill) held a text,
// and the rows of that bill. Database only, no boxes: the main window's
// link automation and its benchmark call these with plain values.
//
// Texts, format names and label prefixes reach the database only as bound
// values, and texts compare exactly (letter case included), although the
// history's columns compare without letter case otherwise.
#include <QString>
#include <QtGlobal>

#include <vector>

namespace automation {

// A box label cut at its last "_": the part before it, and the line number
// after it (0 when there is no "_" or no number follows it). "品名_2" is
// line 2 of the table whose boxes are labelled "品名_…".
struct LabelLine {
    QString prefix;
    qint32 line = 0;
};
LabelLine SplitLabelLine(const QString& label);

// `FindHistoryBill`(format, box ID, text, group): the number (历史.ID) of
// the newest bill of format in which text stood in the box, or 0; a bill
// held for a job waiting in its queue counts with the filed ones.
// A box whose saved label names a line ("品名_2") is searched in every line
// of its table, the boxes of format whose label begins with the same
// prefix and "_"; group then receives the line in which the text stood in
// that bill. Otherwise group receives the label's line, 0 or less. An
// empty text, a box not saved yet and a query that fails find no bill.
qint64 FindHistoryBill(const QString& format, qint32 id, const QString& text, qint32& group);

// One row of a bill: the box, its content as stored, and the box's label.
struct HistoryBillRow {
    qint32 cid = 0;
    QString con;
    QString lbl;
};

// `BillRows`: the rows of bill in format (filed, or held for a waiting
// job) whose box has a saved record, in the order they were written; none
// when the query fails.
std::vector<HistoryBillRow> BillRows(const QString& format, qint64 bill);

// The statements behind these, with their "?" values unbound, for checking
// their query plans: a box's newest bill, a table line's newest bill, and a
// bill's rows.
extern const QString kBoxBillSql;
extern const QString kLineBillSql;
extern const QString kBillRowsSql;

}  // namespace automation
