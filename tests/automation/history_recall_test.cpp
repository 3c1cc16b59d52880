// The recall links read the history exactly: texts with quotes or "%",
// table names holding "_" or "%", letter case, and only through indexes.
#include "automation/history_bill.h"
#include "link_canvas_fixture.h"

#include <QRegularExpression>

namespace {

using linktest::Bill;
using linktest::LinkBox;
using linktest::Sq;

LinkBox Box(qint32 id, const QString& lbl, qint32 rCtl = 0) {
    LinkBox box;
    box.id = id;
    box.lbl = lbl;
    box.rCtl = platform::NumText(rCtl);
    return box;
}

// 客户 recalls 地址; the table "a_b%" has lines 1 and 2, its line 2 recalls
// 价_2; "axbyz_1" would match the table's name taken as a LIKE pattern.
const std::vector<LinkBox> kBoxes = {
    Box(2, "客户", -3), Box(3, "地址"),   Box(31, "a_b%_1", -33), Box(32, "a_b%_2", -34),
    Box(33, "价_1"),    Box(34, "价_2"), Box(35, "axbyz_1"),
};

// The shell's answer for one box: what target held in the newest bill of
// the format in which source held text, compared byte for byte.
QString NewestOfBox(qint32 source, qint32 target, const QString& text) {
    return QStringLiteral("SELECT Con FROM 历史 WHERE Fmt='发货单' AND CID=%1 AND ID=(SELECT MAX(ID) FROM 历史"
                          " WHERE Fmt='发货单' AND CID=%2 AND hex(Con)=hex(%3));")
        .arg(target)
        .arg(source)
        .arg(Sq(text));
}

// The same for a line of the table "a_b%": the newest bill in which a box
// whose label starts with "a_b%_" held text, and 价 of that line.
QString NewestOfLine(const QString& text) {
    return QStringLiteral("SELECT c.Con FROM 历史 c JOIN Fmt cf ON cf.ID=c.CID,"
                          " (SELECT h.ID AS bill, substr(f.LBL, 6) AS line FROM 历史 h JOIN Fmt f ON f.ID=h.CID"
                          "  WHERE h.Fmt='发货单' AND hex(h.Con)=hex(%1) AND instr(f.LBL, 'a_b%_')=1 ORDER BY h.ID DESC LIMIT 1) n"
                          " WHERE c.ID=n.bill AND cf.LBL='价_'||n.line;")
        .arg(Sq(text));
}

struct RecallCase {
    const char* name;
    std::vector<Bill> bills;
    qint32 left;
    QString typed;
    qint32 target;
    QString judge;
    QString expected;  // the judge's answer, checked as well
};

const RecallCase kCases[] = {
    {"apostrophe", {{1, {{2, "O'Neil"}, {3, "北京"}}}, {2, {{2, "o'neil"}, {3, "上海"}}}}, 2, "O'Neil", 3,
     NewestOfBox(2, 3, "O'Neil"), "北京"},
    {"double quotes",
     {{1, {{2, "say \"hi\""}, {3, "甲"}}}, {2, {{2, "say hi"}, {3, "乙"}}}, {3, {{2, "say \"\"hi\"\""}, {3, "丙"}}}},
     2, "say \"hi\"", 3, NewestOfBox(2, 3, "say \"hi\""), "甲"},
    {"percent sign", {{1, {{2, "5%"}, {3, "X"}}}, {2, {{2, "5%x"}, {3, "Y"}}}, {3, {{2, "55"}, {3, "Z"}}}}, 2, "5%", 3,
     NewestOfBox(2, 3, "5%"), "X"},
    {"SQL in the text", {{1, {{2, "x' OR '1'='1"}, {3, "P"}}}, {2, {{2, "other"}, {3, "Q"}}}}, 2, "x' OR '1'='1", 3,
     NewestOfBox(2, 3, "x' OR '1'='1"), "P"},
    {"letter case", {{1, {{2, "Acme"}, {3, "大"}}}, {2, {{2, "ACME"}, {3, "小"}}}}, 2, "ACME", 3,
     NewestOfBox(2, 3, "ACME"), "小"},
    {"another format's newer bill",
     {{1, {{2, "甲"}, {3, "本"}}}, {2, {{2, "甲"}, {3, "他"}}, QStringLiteral("别的单")}}, 2, "甲", 3,
     NewestOfBox(2, 3, "甲"), "本"},
    {"table name with _ and %",
     {{1, {{31, "钉"}, {33, "1"}}}, {2, {{35, "钉"}, {33, "2"}}}, {3, {{32, "螺"}, {34, "3"}}}}, 32, "钉", 34,
     NewestOfLine("钉"), "1"},
    {"line found in line 2 of the bill", {{1, {{31, "钉"}, {33, "1"}}}, {2, {{32, "钉"}, {34, "4"}}}}, 32, "钉", 34,
     NewestOfLine("钉"), "4"},
};

class HistoryRecall : public linktest::LinkCanvas {};

TEST_F(HistoryRecall, RecallsExactlyTheNewestMatchingBill) {
    for (const RecallCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Make(kBoxes);
        WriteBills(c.bills);
        Leave(c.left, c.typed);
        const QString judged = linktest::Shell(c.judge);
        EXPECT_EQ(judged, c.expected);
        EXPECT_EQ(TT(c.target)->Text(), judged);
    }
}

// The group a search found is the line of the earlier bill; an unsaved box
// or an empty text finds nothing without asking the history.
TEST_F(HistoryRecall, FindHistoryBillAnswers) {
    Make(kBoxes);
    WriteBills({{5, {{31, "钉"}}}, {6, {{32, "钉"}}}, {7, {{2, "甲"}}}});
    const struct {
        qint32 id;
        QString text;
        qint64 bill;
        qint32 group;
    } rows[] = {
        {31, "钉", 6, 2}, {32, "钉", 6, 2}, {2, "甲", 7, 0}, {3, "甲", 0, 0}, {2, "", 0, -1}, {-4, "甲", 0, -1},
    };
    for (const auto& row : rows) {
        qint32 group = -1;
        EXPECT_EQ(automation::FindHistoryBill(linktest::kFormat, row.id, row.text, group), row.bill) << row.id;
        if (row.bill > 0) {
            EXPECT_EQ(group, row.group) << row.id;
        }
    }
}

// Every statement of the search finds its rows through an index: the
// history holds every bill ever printed.
TEST_F(HistoryRecall, QueriesUseAnIndexNeverAScanOfTheHistory) {
    for (const QString& sql : {automation::kBoxBillSql, automation::kLineBillSql, automation::kBillRowsSql}) {
        SCOPED_TRACE(sql.toStdString());
        const QString plan = linktest::Shell(QStringLiteral("EXPLAIN QUERY PLAN ") + sql + QLatin1Char(';'));
        EXPECT_FALSE(plan.contains(QStringLiteral("SCAN"))) << plan.toStdString();
        EXPECT_TRUE(plan.contains(QRegularExpression(QStringLiteral("SEARCH (历史|h) USING (COVERING )?INDEX"))))
            << plan.toStdString();
    }
}

}  // namespace
