#include "history/stat_run.h"

#include "history/stat_sql_functions.h"
#include "platform/runtime/vb_runtime.h"
#include "store/db_operate.h"
#include "store/order_pair.h"
#include "store/read_off_thread.h"

#include <QStringList>
#include <QVariantList>

namespace history {
namespace {

// A box ID that no history row has: a box the run cannot find selects
// nothing.
constexpr qint64 kNoBox = 0;

struct FmtBox {
    qint64 id = 0;
    QString label;
    double cash = 0;
};

std::vector<FmtBox> FormatBoxes(const QString& fmt) {
    std::vector<FmtBox> boxes;
    store::Recordset rs =
        store::OpenRs(QStringLiteral("SELECT ID, LBL, Cash FROM Fmt WHERE Fmt=? ORDER BY ID"), {fmt});
    for (; !rs.Eof(); rs.MoveNext())
        boxes.push_back({rs.Field(0).toLongLong(), rs.Field(1).toString(), rs.Field(2).toDouble()});
    return boxes;
}

// The boxes of an entry of the box lists, in ID order; never empty.
QVariantList EntryBoxes(const std::vector<FmtBox>& boxes, const QString& name, double* firstCash = nullptr) {
    QVariantList ids;
    for (const FmtBox& box : boxes) {
        if (!LabelMatchesEntry(box.label, name))
            continue;
        if (ids.isEmpty() && firstCash)
            *firstCash = box.cash;
        ids << box.id;
    }
    if (ids.isEmpty())
        ids << kNoBox;
    return ids;
}

// A date box is a single box found by its exact label; a later box of the
// same label takes the place of an earlier one.
qint64 DateBox(const std::vector<FmtBox>& boxes, const QString& label) {
    qint64 id = kNoBox;
    for (const FmtBox& box : boxes) {
        if (box.label == label)
            id = box.id;
    }
    return id;
}

QString Placeholders(qsizetype n) {
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

// Step 1 of the query: each bill of the format with its date as
// 'YYYY-MM-DD' (NULL when its boxes give none).
//
// Every part reads its boxes' rows through the content index by box; the
// "+" keeps the planner from walking the whole format's rows in bill order
// through 历史(Fmt, ID) only to save sorting one box's rows.
QString DatedBills(const StatSettings& s, const std::vector<FmtBox>& boxes, QVariantList& params) {
    if (s.fullDate) {
        params << DateBox(boxes, s.fullDateBox) << s.fmt;
        return QStringLiteral("dated(ID, DT) AS (SELECT ID, stat_full_date(Con) FROM 历史 WHERE CID=? AND Fmt=?)");
    }
    const qint64 year = DateBox(boxes, s.yearBox);
    const qint64 month = DateBox(boxes, s.monthBox);
    const qint64 day = DateBox(boxes, s.dayBox);
    params << year << month << day << year << month << day << s.fmt;
    return QStringLiteral(
        "dated(ID, DT) AS (SELECT ID, stat_serial_date("
        "coalesce(max(CASE WHEN CID=? THEN stat_date_part(Con) END), 0),"
        "coalesce(max(CASE WHEN CID=? THEN stat_date_part(Con) END), 0),"
        "coalesce(max(CASE WHEN CID=? THEN stat_date_part(Con) END), 0)) "
        "FROM 历史 WHERE CID IN (?,?,?) AND +Fmt=? GROUP BY ID)");
}

// Step 2: each bill's amount, the sum over the rows of its amount box(es),
// read in one pass over those boxes' rows (the content index holds them
// whole) and grouped by bill; a bill whose amount boxes hold nothing has
// no row and is not counted. Looking the rows up bill by bill instead
// needs an index on the bill number that every bill filed would pay for.
QString BillAmounts(const StatSettings& s, const std::vector<FmtBox>& boxes, QVariantList& params) {
    double amountType = 0;
    const QVariantList ids = EntryBoxes(boxes, s.amountBox, &amountType);
    QString amount = QStringLiteral("0");
    if (!s.countBills) {
        amount = QStringLiteral("total(stat_amount(Con, ?, ?))");
        params << amountType << s.currency;
    }
    params << ids << s.fmt;
    return QStringLiteral("billed(ID, A) AS (SELECT ID, %1 FROM 历史 WHERE CID IN (%2) AND +Fmt=? GROUP BY ID)")
        .arg(amount, Placeholders(ids.size()));
}

// Step 3, with a condition: the bills one of whose condition boxes holds
// the value, compared as the table compares its texts (without letter
// case, which the content index's order cannot seek): one pass over the
// boxes' rows, made once into a set the bills are looked up in.
QString PassesCondition(const StatSettings& s, const std::vector<FmtBox>& boxes, QVariantList& params) {
    const QVariantList ids = EntryBoxes(boxes, s.conditionBox);
    params << ids << s.fmt << s.conditionValue;
    return QStringLiteral(" AND d.ID IN (SELECT ID FROM 历史 WHERE CID IN (%1) AND +Fmt=? AND Con=?)")
        .arg(Placeholders(ids.size()));
}

// The whole query: one row per period that has bills, in date order. The
// values go in the order their "?" stand in the text.
QString PeriodQuery(const StatSettings& s, QVariantList& params) {
    const std::vector<FmtBox> boxes = FormatBoxes(s.fmt);
    const QString dated = DatedBills(s, boxes, params);
    const QString billed = BillAmounts(s, boxes, params);
    params << (s.byMonth ? 7 : 10);
    QDate from = s.from;
    QDate to = s.to;
    store::OrderPair(to, from);
    params << from.toString(Qt::ISODate) << to.toString(Qt::ISODate);
    const QString condition = s.useCondition ? PassesCondition(s, boxes, params) : QString();
    return QStringLiteral("WITH %1, %2 SELECT substr(d.DT, 1, ?) AS P, count(*), total(b.A) FROM dated d "
                          "JOIN billed b ON b.ID=d.ID WHERE d.DT BETWEEN ? AND ?%3 GROUP BY P ORDER BY P")
        .arg(dated, billed, condition);
}

QDate PeriodStart(const QString& label, bool byMonth) {
    return QDate::fromString(byMonth ? label + QStringLiteral("-01") : label, Qt::ISODate);
}

QString PeriodLabel(const QDate& date, bool byMonth) {
    return date.toString(byMonth ? QStringLiteral("yyyy-MM") : QStringLiteral("yyyy-MM-dd"));
}

// Every period from the first to the last one found, each once, those the
// query did not give with 0.
std::vector<StatPeriod> FillPeriods(const std::vector<StatPeriod>& found, bool byMonth) {
    std::vector<StatPeriod> all;
    if (found.empty())
        return all;
    const QDate last = PeriodStart(found.back().label, byMonth);
    std::size_t next = 0;
    for (QDate d = PeriodStart(found.front().label, byMonth); d.isValid() && d <= last;
         d = byMonth ? d.addMonths(1) : d.addDays(1)) {
        StatPeriod period{PeriodLabel(d, byMonth), 0};
        if (next < found.size() && found[next].label == period.label)
            period.value = found[next++].value;
        all.push_back(period);
    }
    return all;
}

QString OneLine(QString text) {
    return text.remove(QStringLiteral("\r\n"));
}

QString ChartTitle(const StatSettings& s, const std::vector<StatPeriod>& periods) {
    const QString crlf = QStringLiteral("\r\n");
    QString title = QStringLiteral("票据开单统计分析图表") + crlf + QStringLiteral("统计：Velmora；单据：") + s.fmt +
                    QStringLiteral("；统计内容：") +
                    (s.countBills ? QStringLiteral("单据数") : QStringLiteral("金额")) +
                    QStringLiteral("；日期：") + periods.front().label + QStringLiteral("至") +
                    periods.back().label + QStringLiteral("；");
    if (!s.countBills)
        title += crlf + QStringLiteral("统计对象：") + OneLine(s.amountBox) + QStringLiteral("；");
    if (s.useCondition)
        title += QStringLiteral("统计条件：") + OneLine(s.conditionBox) + QStringLiteral("=“") +
                 OneLine(s.conditionValue) + QStringLiteral("”；");
    title.chop(1);
    return title;
}

}  // namespace

QString StatQueryPlan(const StatSettings& settings) {
    EnsureStatFunctions();
    QVariantList params;
    const QString sql = PeriodQuery(settings, params);
    QStringList steps;
    store::Recordset rs = store::OpenRs(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
    for (; !rs.Eof(); rs.MoveNext())
        steps << rs.Field(3).toString();
    return steps.join(QLatin1Char('\n'));
}

std::vector<qint64> EntryBoxIds(const QString& fmt, const QString& name) {
    std::vector<qint64> ids;
    for (const FmtBox& box : FormatBoxes(fmt)) {
        if (LabelMatchesEntry(box.label, name))
            ids.push_back(box.id);
    }
    return ids;
}

bool LabelMatchesEntry(const QString& label, const QString& name) {
    if (!name.contains(kGroupMark))
        return label == name;
    const QString prefix = name.left(name.lastIndexOf(QLatin1Char('_')) + 1);
    return label.startsWith(prefix);
}

QString CheckStatSettings(const StatSettings& s) {
    if (s.fullDate ? s.fullDateBox.isEmpty()
                   : (s.yearBox.isEmpty() || s.monthBox.isEmpty() || s.dayBox.isEmpty()))
        return kNoDateBoxMessage;
    if (s.useCondition && (s.conditionBox.isEmpty() || s.conditionValue.isEmpty()))
        return kNoConditionMessage;
    // Counts, too, count the bills that have something in the amount box.
    if (s.amountBox.isEmpty())
        return kNoAmountBoxMessage;
    return QString();
}

namespace {

// A run's statement rows (period, bills, amount) as the chart's periods.
StatResult ResultOfRows(const StatSettings& settings, const std::vector<QVariantList>& rows) {
    std::vector<StatPeriod> found;
    found.reserve(rows.size());
    for (const QVariantList& row : rows)
        found.push_back({row.at(0).toString(), settings.countBills ? row.at(1).toDouble() : row.at(2).toDouble()});
    StatResult result;
    result.periods = FillPeriods(found, settings.byMonth);
    if (!result.periods.empty())
        result.title = ChartTitle(settings, result.periods);
    return result;
}

// The run's statement with its values bound, once the settings pass their
// checks (else result holds the message).
QString PreparedRun(const StatSettings& settings, QVariantList& params, StatResult& result) {
    result.message = CheckStatSettings(settings);
    if (!result.message.isEmpty())
        return QString();
    EnsureStatFunctions();
    ForgetReadDates();
    return PeriodQuery(settings, params);
}

}  // namespace

StatResult RunStatistics(const StatSettings& settings) {
    StatResult result;
    QVariantList params;
    const QString sql = PreparedRun(settings, params, result);
    if (sql.isEmpty())
        return result;
    std::vector<QVariantList> rows;
    store::Recordset rs = store::OpenRs(sql, params);
    for (; !rs.Eof(); rs.MoveNext())
        rows.push_back({rs.Field(0), rs.Field(1), rs.Field(2)});
    return ResultOfRows(settings, rows);
}

std::optional<StatResult> RunStatisticsOffThread(const StatSettings& settings,
                                                 const std::function<bool()>& cancelled) {
    StatResult result;
    QVariantList params;
    const QString sql = PreparedRun(settings, params, result);
    if (sql.isEmpty())
        return result;
    const std::optional<std::vector<QVariantList>> rows = store::ReadOffThread(sql, params, cancelled);
    if (!rows)
        return std::nullopt;
    return ResultOfRows(settings, *rows);
}

}  // namespace history
