/*
 * Builds the choices for the statistics boxes from the database. StatBoxEntries reads a format's
 * labels, keeps those whose type suits the list and folds numbered labels into one group entry.
 * StatValueList goes the other way, from an entry to its box ids and on to the distinct contents
 * filed under them.
 */
#include "history/stat_lists.h"

#include "history/stat_run.h"
#include "platform/runtime/vb_runtime.h"
#include "store/db_operate.h"

#include <QVariantList>

namespace history {
namespace {

// The data types each list takes, whole parts of `Cash` between "|".
QString TypeCodes(StatBoxList list) {
    switch (list) {
    case StatBoxList::kAmount:
        return QStringLiteral("|103|120|104|105|117|118|11|311|211|114|121|116|0|");
    case StatBoxList::kFullDate:
        return QStringLiteral("|110|111|");
    case StatBoxList::kYear:
        return QStringLiteral("|100|106|");
    case StatBoxList::kMonth:
        return QStringLiteral("|101|107|");
    case StatBoxList::kDay:
        return QStringLiteral("|102|108|");
    case StatBoxList::kCondition:
        break;
    }
    return QString();
}

bool Takes(StatBoxList list, double cash) {
    if (list == StatBoxList::kCondition)
        return true;
    // The bars on both sides force a whole match: 11 is found as |11| but not inside |110| or
    // |311|. Fractions are cut first, so 103.5 counts as 103.
    const QString code = QLatin1Char('|') + platform::NumText(platform::Fix(cash)) + QLatin1Char('|');
    if (TypeCodes(list).contains(code))
        return true;
    // The cell amounts store 200 or 300 plus their cell count.
    return list == StatBoxList::kAmount && ((cash > 200 && cash < 300) || (cash > 300 && cash < 400));
}

// In the amount and condition lists, A_1 and A_2 both become A plus the group mark. A label
// without a positive number after its first underscore stays as it is.
QString EntryOf(const QString& label, StatBoxList list) {
    const bool groups = list == StatBoxList::kAmount || list == StatBoxList::kCondition;
    const qsizetype first = label.indexOf(QLatin1Char('_'));
    if (!groups || first < 0 || !(platform::Val(label.mid(first + 1)) > 0))
        return label;
    return label.left(label.lastIndexOf(QLatin1Char('_'))) + kGroupMark;
}

}  // namespace

BoxListEntries StatBoxEntries(const QString& fmt, StatBoxList list) {
    BoxListEntries result;
    store::Recordset rs = store::OpenRs(
        QStringLiteral("SELECT LBL, Cash FROM Fmt WHERE Fmt=? AND LBL<>? AND LBL<>'' AND Clas<=1 ORDER BY ID"),
        {fmt, QStringLiteral("【§单据整体格式参数§】")});
    for (; !rs.Eof(); rs.MoveNext()) {
        const double cash = rs.Field(1).toDouble();
        if (!Takes(list, cash))
            continue;
        const QString entry = EntryOf(rs.Field(0).toString(), list);
        // Members of a group yield the same entry; only the first, in ID order, is added.
        if (result.entries.contains(entry, Qt::CaseSensitive))
            continue;
        result.entries << entry;
        // Type 0 is accepted as an amount but never preselected by its own row.
        if (list != StatBoxList::kCondition && result.preselected.isEmpty() && cash > 0)
            result.preselected = entry;
    }
    return result;
}

QStringList StatValueList(const QString& fmt, const QString& name) {
    QStringList values;
    if (name.isEmpty())
        return values;
    const std::vector<qint64> ids = EntryBoxIds(fmt, name);
    // Without ids the IN list below would be empty.
    if (ids.empty())
        return values;
    QVariantList params{fmt};
    QString marks;
    for (qint64 id : ids) {
        params << id;
        // One placeholder per id, so three ids give ?,?,? and the values stay bound parameters.
        // Their order must follow the statement: fmt first, then the ids.
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
    }
    store::Recordset rs = store::OpenRs(
        QStringLiteral("SELECT Con FROM 历史 WHERE Fmt=? AND CID IN (%1) GROUP BY Con ORDER BY Con").arg(marks),
        params);
    for (; !rs.Eof(); rs.MoveNext())
        values << rs.Field(0).toString();
    return values;
}

}  // namespace history
