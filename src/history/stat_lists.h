#pragma once
// The lists of the statistics window: which boxes of a format may be the
// amount, condition or date box(es), and the values stored for a condition
// box.
#include <QString>
#include <QStringList>

namespace history {

// Which list: 0 condition box (every box), 1 amount box, 2 full date,
// 3 year, 4 month, 5 day.
enum class StatBoxList { kCondition = 0, kAmount, kFullDate, kYear, kMonth, kDay };

struct BoxListEntries {
    QStringList entries;
    // The entry chosen at first: the first listed box of a type other than
    // plain text; always "" for the condition list.
    QString preselected;
};

// `AddCashNameList`: the text and check boxes of fmt that have a label, in
// ID order, whose data type belongs to the list. In the amount and
// condition lists boxes labelled "<base>_<number>" (a number above 0 after
// the first "_") are one entry "<base>_XX"; the date lists name single
// boxes only, as a date is read from one box of each kind.
BoxListEntries StatBoxEntries(const QString& fmt, StatBoxList list);

// `AddValueList`: the distinct contents the history holds for the box or
// group name of fmt, sorted; empty for an empty name.
QStringList StatValueList(const QString& fmt, const QString& name);

}  // namespace history
