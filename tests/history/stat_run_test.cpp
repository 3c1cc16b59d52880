// The statistics run over bills filed by SaveHistory: periods, dates read
// back from full and combined date boxes, amounts read back from their
// texts, conditions and groups; a sqlite3-shell GROUP BY judges plain
// dates and amounts.
#include "automation/box_data_type.h"
#include "history/save_history.h"
#include "history/stat_grid.h"
#include "history/stat_run.h"
#include "store/db_operate.h"
#include "store/schema.h"
#include "store/db_test_support.h"
#include "store/grid_text_meter.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using history::BillRows;
using history::StatSettings;

// Bills, settings and box rows share this name, and the shell query and the expected titles below
// spell it out again as text, so a new name has to be changed there too.
const QString kFmt = QStringLiteral("进账单");

// A new database holds rows of its own; the test's boxes come after them.
constexpr int kFirstBox = 100;

// The format's boxes: (ID - kFirstBox, label, data type).
struct Box {
    // Bills in the tests use this small number. MakeFormat and File both add kFirstBox to it, so
    // box 2 is CID 102 in the database, the number the shell query uses.
    int id;
    const char* label;
    // Goes into the row's Cash column, which holds the box's data type. A double, as the type
    // constants are stored there as numbers.
    double cash;
};
using automation::kCapitalYuan, automation::kChineseDay, automation::kChineseMonth, automation::kChineseYear,
    automation::kDateChinese, automation::kPlainText;
// The labels are picked to sit close to each other: 金额_1 and 金额_2 belong to the group 金额_XX, while
// 金额 and 金额合计 begin the same way but lack the underscore and must stay out of it. 客户 stands to
// 客户_1 and 客户_2 in the same way.
const Box kBoxes[] = {
    {1, "日期", kDateChinese},    {2, "金额", kPlainText},     {3, "大写", kCapitalYuan},
    {4, "年", kChineseYear},      {5, "月", kChineseMonth},    {6, "日", kChineseDay},
    {7, "金额_1", kPlainText},    {8, "金额_2", kPlainText},   {9, "金额合计", kPlainText},
    {10, "客户", kPlainText},     {11, "客户_1", kPlainText},  {12, "客户_2", kPlainText},
};

// Has to run before File, which files its bills under the format inserted here. Calling it again
// starts a new database, so no bill of one case is counted in the next.
void MakeFormat() {
    dbtest::MakeFreshDatabase();
    for (const Box& box : kBoxes)
        store::ExecuteSQL(QStringLiteral("INSERT INTO Fmt(ID, Fmt, LBL, Clas, Cash) VALUES(?, ?, ?, 0, ?)"),
                          {kFirstBox + box.id, kFmt, QString::fromUtf8(box.label), box.cash});
}

// Each bill is taken by value because its box numbers are shifted by kFirstBox before filing; the
// caller's table keeps the small ones.
void File(const std::vector<BillRows>& bills) {
    for (BillRows bill : bills) {
        for (history::BillRow& row : bill)
            row.cid += kFirstBox;
        // A failed ASSERT leaves File only. The calling test goes on and then shows a wrong result
        // as well, so the first failure reported is the one to read.
        ASSERT_TRUE(history::SaveHistory(kFmt, bill).has_value());
    }
}

// The baseline each test changes: a count by day over March 2024. It leaves fullDate and
// useCondition at the struct's own defaults, so a case that reads the date from year, month and
// day boxes has to clear fullDate itself, and one with a condition has to set useCondition.
StatSettings Settings() {
    StatSettings s;
    s.fmt = kFmt;
    s.countBills = true;
    s.amountBox = QStringLiteral("金额");
    s.fullDateBox = QStringLiteral("日期");
    s.yearBox = QStringLiteral("年");
    s.monthBox = QStringLiteral("月");
    s.dayBox = QStringLiteral("日");
    s.byMonth = false;
    s.from = QDate(2024, 3, 1);
    s.to = QDate(2024, 3, 31);
    s.currency = QStringLiteral("￥");
    return s;
}

// "<periods>|<first>..<last>|<label>=<value> of each period with bills".
QString Summary(const history::StatResult& r) {
    // A refused run is summed up by its message alone, so a case expects either a message or
    // figures, never a mix.
    if (!r.message.isEmpty())
        return r.message;
    // Has to come before the labels are read: front() and back() of an empty vector are undefined.
    if (r.periods.empty())
        return QStringLiteral("0");
    QStringList filled;
    // Periods worth 0 are left out of the list but still counted in the size. Bills on the 3rd and
    // 5th of March give "3|" in front and only two entries at the end, which is how a case proves
    // that the day between was filled in.
    for (const auto& p : r.periods) {
        // Up to 15 significant digits without trailing zeros: 1234.5 + 5 reads "1239.5", and
        // binary rounding noise in a sum stays hidden.
        if (p.value != 0)
            filled << p.label + QLatin1Char('=') + QString::number(p.value, 'g', 15);
    }
    return QStringLiteral("%1|%2..%3|%4")
        .arg(r.periods.size())
        .arg(r.periods.front().label, r.periods.back().label, filled.join(QLatin1Char(',')));
}

// One run: bills are filed in a new database, choose edits a copy of the baseline settings, and
// Summary of the result has to equal expected.
struct RunCase {
    const char* what;
    std::vector<BillRows> bills;
    std::function<void(StatSettings&)> choose;
    const char* expected;
};

// Fills the amount box too, since a count passes over bills whose amount box has nothing in it.
BillRows Dated(const char* date, const char* amount) {
    return {{1, QString::fromUtf8(date)}, {2, QString::fromUtf8(amount)}};
}

TEST(StatRun, PeriodsDatesAmountsConditionsAndGroups) {
    const std::vector<RunCase> cases = {
        {"by day: the days between two bills get 0; the first row is the first bill's day",
         {Dated("2024年03月03日", "1"), Dated("2024-03-05", "1")},
         [](StatSettings&) {},
         "3|2024-03-03..2024-03-05|2024-03-03=1,2024-03-05=1"},
        {"by month: January and March give three rows",
         {Dated("2024-01-20", "1"), Dated("2024-03-02", "1"), Dated("2024-03-30", "1")},
         [](StatSettings& s) {
             // Labels shorten to year and month. February has no bill but still gets its row, so
             // the run gives three periods, with March holding two bills.
             s.byMonth = true;
             // The baseline starts on 1 March, which would leave the January bill outside the
             // range.
             s.from = QDate(2024, 1, 1);
         },
         "3|2024-01..2024-03|2024-01=1,2024-03=2"},
        {"reversed pickers, both end days counted",
         {Dated("2024-03-01", "1"), Dated("2024-03-31", "1"), Dated("2024-04-01", "1"), Dated("2024-02-29", "1")},
         [](StatSettings& s) { std::swap(s.from, s.to); },
         "31|2024-03-01..2024-03-31|2024-03-01=1,2024-03-31=1"},
        {"an amount with currency sign and thousands separator",
         {Dated("2024-03-03", "￥1,234.50"), Dated("2024-03-03", "5")},
         [](StatSettings& s) { s.countBills = false; },
         "1|2024-03-03..2024-03-03|2024-03-03=1239.5"},
        {"a capital amount read back by its type",
         {{{1, "2024-03-03"}, {3, "壹仟贰佰叁拾肆元伍角整"}}},
         [](StatSettings& s) {
             // Summing instead of counting, since a count would give 1 however the capital text
             // was read. 壹仟贰佰叁拾肆元伍角整 is 1234.5.
             s.countBills = false;
             s.amountBox = QStringLiteral("大写");
         },
         "1|2024-03-03..2024-03-03|2024-03-03=1234.5"},
        {"a count takes only bills with something in the amount box; no date or no reading date is left out",
         {Dated("2024-03-03", "1"), {{1, "2024-03-03"}}, {{2, "7"}}, Dated("2024年13月01日", "1"),
          Dated("三月三日", "1")},
         [](StatSettings&) {},
         "1|2024-03-03..2024-03-03|2024-03-03=1"},
        {"combined date in capital digits",
         {{{4, "贰零贰肆"}, {5, "零伍"}, {6, "拾贰"}, {2, "1"}}},
         [](StatSettings& s) {
             // The date now comes from three boxes: 贰零贰肆, 零伍 and 拾贰 make 2024-05-12. The range
             // moves to May, as the baseline covers March only.
             s.fullDate = false;
             s.from = QDate(2024, 5, 1);
             s.to = QDate(2024, 5, 31);
         },
         "1|2024-05-12..2024-05-12|2024-05-12=1"},
        {"a two-digit year 24 is 2024",
         {{{4, "24"}, {5, "5"}, {6, "6"}, {2, "1"}}, {{4, "99"}, {5, "5"}, {6, "6"}, {2, "1"}}},
         [](StatSettings& s) {
             // Both bills are filed here and in the next case; only the range differs. A year 99
             // read as 2099 or 1999 falls outside 2024 either way, so this case settles 24 and the
             // next one settles 99.
             s.fullDate = false;
             s.from = QDate(2024, 1, 1);
             s.to = QDate(2024, 12, 31);
         },
         "1|2024-05-06..2024-05-06|2024-05-06=1"},
        {"and 99 is 1999",
         {{{4, "24"}, {5, "5"}, {6, "6"}, {2, "1"}}, {{4, "99"}, {5, "5"}, {6, "6"}, {2, "1"}}},
         [](StatSettings& s) {
             // The same two bills seen from 1999: the year 99 is found there, and the year 24 must
             // not be.
             s.fullDate = false;
             s.from = QDate(1999, 1, 1);
             s.to = QDate(1999, 12, 31);
         },
         "1|1999-05-06..1999-05-06|1999-05-06=1"},
        {"month 13 and day 0 roll over",
         {{{4, "2024"}, {5, "拾叁"}, {6, "1"}, {2, "1"}}, {{4, "2024"}, {5, "3"}, {6, "0"}, {2, "1"}}},
         [](StatSettings& s) {
             // Month 13 of 2024 becomes January 2025, and day 0 of March 2024 becomes 29 February.
             // From 2024-02 to 2025-01 makes 12 monthly periods.
             s.fullDate = false;
             s.byMonth = true;
             s.from = QDate(2024, 1, 1);
             // Reaches into 2025 so that the bill rolled over into January is still in range.
             s.to = QDate(2025, 12, 31);
         },
         "12|2024-02..2025-01|2024-02=1,2025-01=1"},
        {"a gap of more than 100 days is filled day by day",
         {Dated("2024-01-01", "1"), Dated("2024-06-01", "1")},
         [](StatSettings& s) {
             // 1 January to 1 June 2024 is 31 + 29 + 31 + 30 + 31 = 152 days apart, so 153 rows
             // with both ends counted.
             s.from = QDate(2024, 1, 1);
             s.to = QDate(2024, 12, 31);
         },
         "153|2024-01-01..2024-06-01|2024-01-01=1,2024-06-01=1"},
        {"an amount group adds every box labelled 金额_ on the bill, not 金额合计",
         {{{1, "2024-03-03"}, {7, "10"}, {8, "5"}, {9, "15"}}},
         [](StatSettings& s) {
             // 金额_1 and 金额_2 give 10 + 5 = 15. Had 金额合计 been taken in as well, the sum would be
             // 30.
             s.countBills = false;
             s.amountBox = QStringLiteral("金额_XX");
         },
         "1|2024-03-03..2024-03-03|2024-03-03=15"},
        {"a condition group: any box labelled 客户_ holding the value",
         {{{1, "2024-03-03"}, {2, "1"}, {11, "甲"}},
          {{1, "2024-03-03"}, {2, "1"}, {12, "甲"}},
          {{1, "2024-03-03"}, {2, "1"}, {11, "乙"}},
          {{1, "2024-03-03"}, {2, "1"}, {10, "甲"}}},
         [](StatSettings& s) {
             // Two of the four bills count: the value sits in 客户_1 on one and in 客户_2 on the
             // other. The third holds another value, and the fourth has the right value in 客户,
             // which is not part of the group.
             s.useCondition = true;
             s.conditionBox = QStringLiteral("客户_XX");
             s.conditionValue = QStringLiteral("甲");
         },
         "1|2024-03-03..2024-03-03|2024-03-03=2"},
        {"a single condition box, value with an apostrophe",
         {{{1, "2024-03-03"}, {2, "1"}, {10, "O'Neil"}}, {{1, "2024-03-03"}, {2, "1"}, {11, "O'Neil"}}},
         [](StatSettings& s) {
             // Only the first bill counts, because the second holds the name in 客户_1 and a single
             // box does not widen to its group. The apostrophe would end an SQL string early if
             // the value were pasted into the statement unescaped.
             s.useCondition = true;
             s.conditionBox = QStringLiteral("客户");
             s.conditionValue = QStringLiteral("O'Neil");
         },
         "1|2024-03-03..2024-03-03|2024-03-03=1"},
        {"no bill in range", {Dated("2023-03-03", "1")}, [](StatSettings&) {}, "0"},
        {"no full-date box", {}, [](StatSettings& s) { s.fullDateBox.clear(); }, "日期内容框不能为空！"},
        {"one combined-date box missing", {},
         [](StatSettings& s) {
             // With the combined date chosen, a filled full-date box does not help. No bills are
             // filed here, so a run that went ahead would give "0" instead of the message.
             s.fullDate = false;
             s.monthBox.clear();
         },
         "日期内容框不能为空！"},
        {"condition without value", {},
         [](StatSettings& s) {
             // The condition value stays empty, as the baseline never sets one; a box alone does
             // not make a condition.
             s.useCondition = true;
             s.conditionBox = QStringLiteral("客户");
         },
         "统计条件没有设置！"},
        {"no amount box", {}, [](StatSettings& s) { s.amountBox.clear(); }, "金额框不能为空！"},
    };
    // Every case gets a new database before its bills and fresh settings before choose, so the
    // cases can be reordered or removed freely.
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.what);
        MakeFormat();
        File(c.bills);
        StatSettings s = Settings();
        c.choose(s);
        EXPECT_EQ(Summary(history::RunStatistics(s)), QString::fromUtf8(c.expected));
    }
}

TEST(StatRun, AgreesWithAPlainGroupByInTheShell) {
    MakeFormat();
    // A fixed seed, so a failure comes back with the same bills on the next run.
    QRandomGenerator random(20240312);
    std::vector<BillRows> bills;
    for (int i = 0; i < 300; ++i) {
        // 2024 is a leap year: offsets 0 to 365 reach from 1 January to 31 December.
        const QDate date = QDate(2024, 1, 1).addDays(random.bounded(366));
        // Amounts from 0.00 to 9999.99 in plain digits, which SQLite's sum() can turn into numbers
        // by itself. Currency signs and capitals are left to the cases above.
        const QString amount = QString::number(random.bounded(1000000) / 100.0, 'f', 2);
        // The customer is 0, 1 or 2, so the condition on 1 keeps some of the bills and drops
        // others.
        bills.push_back({{1, date.toString(Qt::ISODate)}, {2, amount}, {10, QString::number(random.bounded(3))}});
    }
    File(bills);
    for (bool byMonth : {false, true}) {
        for (bool condition : {false, true}) {
            SCOPED_TRACE(QStringLiteral("by month %1, condition %2").arg(byMonth).arg(condition).toStdString());
            StatSettings s = Settings();
            s.countBills = false;
            s.byMonth = byMonth;
            // Both ends lie inside a month, so by month the first and last periods must add up
            // only part of February and of November.
            s.from = QDate(2024, 2, 10);
            s.to = QDate(2024, 11, 20);
            // Box and value are set below even when the condition is off, and must then have no
            // effect.
            s.useCondition = condition;
            s.conditionBox = QStringLiteral("客户");
            s.conditionValue = QStringLiteral("1");
            const history::StatResult result = history::RunStatistics(s);
            // One row per box of a bill: d is the date box (101), a the amount box (102) and c the
            // customer box (110), joined by format and bill ID. ISO dates sort as text, so BETWEEN
            // works on them, and their first 7 characters are the month, all 10 the day.
            const QString shell = dbtest::Shell(
                QStringLiteral("SELECT substr(d.Con, 1, %1), printf('%.2f', sum(a.Con)) FROM 历史 d "
                               "JOIN 历史 a ON a.Fmt=d.Fmt AND a.ID=d.ID AND a.CID=102 "
                               "%2 WHERE d.CID=101 AND d.Fmt='进账单' AND d.Con BETWEEN '2024-02-10' AND "
                               "'2024-11-20' GROUP BY 1 ORDER BY 1")
                    .arg(byMonth ? 7 : 10)
                    .arg(condition ? QStringLiteral("JOIN 历史 c ON c.Fmt=d.Fmt AND c.ID=d.ID AND c.CID=110 "
                                                    "AND c.Con='1'")
                                   : QString()));
            // GROUP BY gives no row for a day without bills, so the periods the run filled in with
            // 0 are dropped before comparing.
            QStringList ours;
            for (const auto& p : result.periods) {
                if (p.value != 0)
                    ours << p.label + QLatin1Char('|') + QString::number(p.value, 'f', 2);
            }
            EXPECT_EQ(ours.join(QLatin1Char('\n')), shell);
            // Without this an empty result would pass the loop below without comparing anything.
            ASSERT_FALSE(result.periods.empty());
            // The run the window starts reads on a connection of its own,
            // off the window's thread, and finds the same.
            const std::optional<history::StatResult> off =
                history::RunStatisticsOffThread(s, [] { return false; });
            ASSERT_TRUE(off.has_value());
            // Fatal, because the loop indexes both lists by the same number.
            ASSERT_EQ(off->periods.size(), result.periods.size());
            for (std::size_t i = 0; i < result.periods.size(); ++i) {
                EXPECT_EQ(off->periods[i].label, result.periods[i].label);
                // Exact equality of doubles: the two runs have to agree to the last bit, not just
                // to the cent.
                EXPECT_EQ(off->periods[i].value, result.periods[i].value);
            }
            EXPECT_EQ(off->title, result.title);
        }
    }
}

// The run reads the boxes' rows through the content index alone, the
// condition by a seek: the history needs no index of its own for it, which
// every bill filed would pay for.
TEST(StatRun, ReadsTheBoxesThroughTheContentIndex) {
    MakeFormat();
    for (bool condition : {false, true}) {
        // A sum rather than a count, so the plan has to cover reading the amounts themselves.
        StatSettings s = Settings();
        s.countBills = false;
        s.useCondition = condition;
        s.conditionBox = QStringLiteral("客户");
        s.conditionValue = QStringLiteral("甲");
        const QString plan = history::StatQueryPlan(s);
        // Every read of the history seeks the content index by box;
        // nothing is looked up bill by bill.
        for (const QString& line : plan.split(QLatin1Char('\n'))) {
            // Only steps that name the history table are held to the index; other steps of the
            // plan, such as sorting, may look as they like.
            if (line.contains(QStringLiteral("历史"))) {
                // COVERING means SQLite answers from the index without fetching table rows, and
                // CID=? means it seeks the box instead of scanning. The wording is SQLite's own
                // plan text, so a change of library can break this match while the query stays
                // good.
                EXPECT_TRUE(line.contains(QStringLiteral("SEARCH 历史 USING COVERING INDEX 历史_CID_Fmt_Con (CID=?")))
                    << plan.toStdString();
            }
        }
        // A correlated subquery would be run again for each outer row, the lookup bill by bill
        // this test rules out.
        EXPECT_FALSE(plan.contains(QStringLiteral("CORRELATED"))) << plan.toStdString();
    }
}

// The title lines and the grid a run leaves.
TEST(StatRun, TitleAndGrid) {
    MakeFormat();
    // The bills lie two days apart so that 4 March must show up as a row of 0. Both carry 甲, so
    // the same figures are expected with and without the condition.
    File({{{1, "2024-03-03"}, {2, "12.5"}, {10, "甲"}}, {{1, "2024-03-05"}, {2, "1"}, {10, "甲"}}});
    struct TitleCase {
        bool count;
        bool condition;
        const char* title;
    };
    // The dates in the titles are those of the first and last period, 3 and 5 March, not the 1 to
    // 31 March the settings ask for. A sum names its amount box on a further line; a count does
    // not.
    const TitleCase cases[] = {
        {true, false, "票据开单统计分析图表\r\n统计：Velmora；单据：进账单；统计内容：单据数；日期：2024-03-03至2024-03-05"},
        {true, true,
         "票据开单统计分析图表\r\n统计：Velmora；单据：进账单；统计内容：单据数；日期：2024-03-03至2024-03-05；"
         "统计条件：客户=“甲”"},
        {false, true,
         "票据开单统计分析图表\r\n统计：Velmora；单据：进账单；统计内容：金额；日期：2024-03-03至2024-03-05；"
         "\r\n统计对象：金额；统计条件：客户=“甲”"},
    };
    for (const TitleCase& c : cases) {
        StatSettings s = Settings();
        s.countBills = c.count;
        s.useCondition = c.condition;
        s.conditionBox = QStringLiteral("客户");
        s.conditionValue = QStringLiteral("甲");
        const history::StatResult result = history::RunStatistics(s);
        EXPECT_EQ(result.title, QString::fromUtf8(c.title));
        platform::GridModel grid;
        store::FontTextMeter meter{QFont()};
        history::WriteStatGrid(grid, s, result, meter);
        // The two fixed rows are the one with the column names DT and Sm and the one with the
        // captions; bills' figures start at row 2.
        EXPECT_EQ(grid.FixedRows(), 2);
        EXPECT_EQ(grid.FixedCols(), 3);
        EXPECT_EQ(grid.Tag(), result.title);
        // Column 0 is left out here and checked at the end to have width 0. The first row's column
        // 1 is empty, hence the leading comma in the expected text.
        QStringList cells;
        for (int r = 0; r < grid.Rows(); ++r)
            cells << QStringList{grid.TextMatrix(r, 1), grid.TextMatrix(r, 2), grid.TextMatrix(r, 3)}.join(',');
        EXPECT_EQ(cells.join(';'),
                  c.count ? QStringLiteral(",DT,Sm;序号,日期,单据数;1,2024-03-03,1;2,2024-03-04,0;3,2024-03-05,1")
                          : QStringLiteral(",DT,Sm;序号,日期,金额;1,2024-03-03,12.5;2,2024-03-04,0;3,2024-03-05,1"));
        EXPECT_EQ(grid.ColWidth(0), 0);
    }
}

}  // namespace
