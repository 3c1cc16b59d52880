// `AutoCalc`: what leaving one box does to the others through the copy,
// recall and accumulation links, one case a row.
#include "link_canvas_fixture.h"

#include <functional>
#include <initializer_list>

namespace {

using linktest::Bill;
using linktest::LinkBox;

// What a box shows afterwards: the text given, or, with a query, what the
// sqlite3 shell answers to it.
struct Expect {
    qint32 id;
    // Ignored as soon as shellQuery holds something, so rows with a query leave it empty.
    QString text;
    QString shellQuery = {};
};

// An aggregate filled by position in kCases: moving or inserting a field means editing each row.
// The boxes are made first, the bills written next, then one box is left and the listed boxes are
// compared. Boxes a row does not list go unchecked.
struct EdgeCase {
    const char* name;
    std::vector<LinkBox> boxes;
    // Past bills that a recall link can search; empty in the rows that test copying and
    // accumulation.
    std::vector<Bill> bills;
    qint32 left;
    // The text as typed, before the box's type shapes it: "12.5" typed into a box of type 103 is
    // expected to show as 壹拾贰元伍角整.
    QString typed;
    std::vector<Expect> expected;
};

// LinkBox keeps its links as text, so the numeric ids of the helpers below are written out through
// this.
QString N(qint64 n) { return platform::NumText(n); }

// A text box with only a copy or recall link (RCtl, RCtl1).
LinkBox Linked(qint32 id, qint32 rCtl, qint32 rCtl1 = 0, const QString& text = {}, const QString& cash = "0") {
    LinkBox box;
    box.id = id;
    box.lbl = QStringLiteral("项目%1").arg(id);
    // The sign chooses the kind of link: Linked(1, 2) copies box 1 into box 2, Linked(1, -2)
    // recalls into box 2 from an earlier bill, and 0 links nowhere.
    box.rCtl = N(rCtl);
    box.rCtl1 = N(rCtl1);
    box.text = text;
    box.cash = cash;
    return box;
}

// A text box feeding SumID (and SumID1) with text.
LinkBox Feeding(qint32 id, const QString& sumId, const QString& text, const QString& sumId1 = "0",
                const QString& cash = "0") {
    LinkBox box;
    box.id = id;
    box.lbl = QStringLiteral("项目%1").arg(id);
    // Text, since sign and suffix carry meaning: "25" adds into box 25, "25.1" adds the negated
    // number, "-25" multiplies and "-25.1" multiplies by the negated number. So 10 and 5 on "25"
    // with 3 on "25.1" give 12, and 4 on "-25" with 2.5 on "-25.1" gives -10.
    box.sumId = sumId;
    box.sumId1 = sumId1;
    box.text = text;
    box.cash = cash;
    return box;
}

// For boxes whose label matters: NewestLinePrice pairs product and price by the number after the
// underscore, which the generic label of Linked does not provide.
LinkBox Labelled(qint32 id, const QString& lbl, qint32 rCtl = 0, qint32 rCtl1 = 0) {
    LinkBox box;
    box.id = id;
    box.lbl = lbl;
    box.rCtl = N(rCtl);
    box.rCtl1 = N(rCtl1);
    return box;
}

// Has no links of its own, so it serves purely as the target of a copy, a sum or a recall.
LinkBox Picture(qint32 id) {
    LinkBox box;
    box.id = id;
    box.lbl = QStringLiteral("图%1").arg(id);
    box.kind = boxes::kPictureBox;
    return box;
}

// count boxes 1 -> 2 -> ... -> count copying, the last one adding into box
// 900: box 900 is filled only when the last box is processed.
std::vector<LinkBox> CopyChain(int count) {
    std::vector<LinkBox> list;
    // The last box gets 0 instead of a successor, so box 900 can be reached through the sum link
    // alone. Since the starting box counts as an entry, a chain of 151 still fills box 900, while
    // in one of 152 the last box receives its text but passes nothing on.
    for (int id = 1; id <= count; ++id)
        list.push_back(Linked(id, id < count ? id + 1 : 0));
    // Has to come before box 900 is appended, while back() is still the end of the chain. count
    // must be at least 1 for back() to exist, and below 900 to keep the ids distinct.
    list.back().sumId = QStringLiteral("900");
    list.push_back(Linked(900, 0));
    return list;
}

// Bills of a table of products: 品名_n and 单价_n of each line. The judge
// is the shell's own search: the newest bill in which a 品名 line holds the
// product, and the 单价 of that line.
QString NewestLinePrice(const QString& product) {
    return QStringLiteral(
               "SELECT c.Con FROM 历史 c JOIN Fmt cf ON cf.ID=c.CID,"
               " (SELECT h.ID AS bill, substr(f.LBL, 4) AS line FROM 历史 h JOIN Fmt f ON f.ID=h.CID"
               "  WHERE h.Fmt='发货单' AND hex(h.Con)=hex(%1) AND f.LBL GLOB '品名_*'"
               "  ORDER BY h.ID DESC LIMIT 1) n"
               " WHERE c.ID=n.bill AND c.Fmt='发货单' AND cf.LBL='单价_'||n.line;")
        .arg(linktest::Sq(product));
}

// Three lines of product and price, each product recalling into the price beside it. Must stay
// above kCases, which copies it during initialisation: such objects are built in the order of
// their definition within a file.
const std::vector<LinkBox> kTable = {
    Labelled(11, "品名_1", -12), Labelled(12, "单价_1"), Labelled(21, "品名_2", -22), Labelled(22, "单价_2"),
    Labelled(31, "品名_3", -32), Labelled(32, "单价_3"),
};
const std::vector<Bill> kTableBills = {
    {1, {{11, "螺丝"}, {12, "0.5"}, {21, "螺母"}, {22, "0.2"}}},
    {2, {{11, "螺母"}, {12, "0.3"}, {21, "螺丝"}, {22, "0.6"}}},
    {3, {{11, "垫片"}, {12, "0.1"}, {31, "螺丝"}, {32, "0.55"}}},
    // Newer, but another format, and the product in another letter case.
    {4, {{11, "螺丝"}, {12, "9.9"}}, QStringLiteral("别的单")},
    {5, {{11, "abc"}, {12, "1"}}},
    {6, {{21, "ABC"}, {22, "2"}}},
};

// Rings must come to an end. In "mutual sums settle" box 1 holds 2 and box 3 holds 3, so box 2
// becomes 5 and box 1 then takes that 5; another round would push box 2 to 8.
const EdgeCase kCases[] = {
    // ---- Copy links --------------------------------------------------------
    {"ring X-Y-Z-X fills Y and Z", {Linked(1, 2), Linked(2, 3), Linked(3, 1)}, {}, 1, "甲乙",
     {{1, "甲乙"}, {2, "甲乙"}, {3, "甲乙"}}},
    {"ring along RCtl1", {Linked(1, 0, 2), Linked(2, 0, 3), Linked(3, 0, 1)}, {}, 1, "丙",
     {{2, "丙"}, {3, "丙"}}},
    {"both columns from one box", {Linked(1, 2, 3), Linked(2, 0), Linked(3, 0)}, {}, 1, "x", {{2, "x"}, {3, "x"}}},
    {"chain X-Y-Z-Y stops at Y", {Linked(1, 2), Linked(2, 3), Linked(3, 2)}, {}, 1, "abc",
     {{2, "abc"}, {3, "abc"}}},
    {"capital target", {Linked(1, 2), Linked(2, 0, 0, {}, "103")}, {}, 1, "1234.5",
     {{1, "1234.5"}, {2, "壹仟贰佰叁拾肆元伍角整"}}},
    {"capital source gives its value", {Linked(1, 2, 0, {}, "103"), Linked(2, 0)}, {}, 1, "12.5",
     {{1, "壹拾贰元伍角整"}, {2, "12.5"}}},
    // Box 3 first takes the source's "1234.5"; box 2, processed in turn,
    // then passes on its own form.
    {"a changed box passes its own form on",
     {Linked(1, 2), Linked(2, 3, 0, {}, "104"), Linked(3, 0)}, {}, 1, "1234.5",
     {{2, "￥1,234.50"}, {3, "￥1,234.50"}}},
    {"clearing clears the copies", {Linked(1, 2, 0, "old"), Linked(2, 3, 0, "old"), Linked(3, 0, 0, "old")}, {}, 1,
     "", {{2, ""}, {3, ""}}},
    {"copy to a picture box", {Linked(1, 5, 2), Picture(5), Linked(2, 0, 0, "old")}, {}, 1, "QR-1",
     {{5, "QR-1"}, {2, "old"}}},
    {"unsaved box copies its own text", {Linked(-1, 2), Linked(2, 0, 0, "old")}, {}, -1, "新", {{2, "新"}}},
    // ---- Worklist bound: the 152nd entry keeps its text, is not processed --
    {"151 entries all processed", CopyChain(151), {}, 1, "7", {{151, "7"}, {900, "7"}}},
    {"152nd entry not processed", CopyChain(152), {}, 1, "7", {{152, "7"}, {900, ""}}},
    // ---- Accumulation ------------------------------------------------------
    {"25, 25 and 25.1 give 10 + 5 - 3",
     {Feeding(1, "25", "10"), Feeding(2, "25", "5"), Feeding(3, "25.1", "3"), Linked(25, 0)}, {}, 3, "3",
     {{25, "12"}}},
    {"product with an empty factor is empty",
     {Feeding(1, "-25", "4"), Feeding(2, "-25", ""), Linked(25, 0, 0, "old")}, {}, 1, "4", {{25, ""}}},
    {"product", {Feeding(1, "-25", "4"), Feeding(2, "-25", "2.5"), Linked(25, 0)}, {}, 1, "4", {{25, "10"}}},
    {"product by the negated number",
     {Feeding(1, "-25", "4"), Feeding(2, "-25.1", "2.5"), Linked(25, 0)}, {}, 1, "4", {{25, "-10"}}},
    {"a percentage counts in hundredths", {Feeding(1, "25", "50%"), Feeding(2, "25", "1"), Linked(25, 0)}, {}, 1,
     "50%", {{25, "1.5"}}},
    {"amounts as shown", {Feeding(1, "25", "￥1,234.56"), Feeding(2, "25", "￥-5"), Linked(25, 0)}, {}, 1,
     "￥1,234.56", {{25, "1229.56"}}},
    {"15 significant digits", {Feeding(1, "25", "0.1"), Feeding(2, "25", "0.2"), Linked(25, 0)}, {}, 1, "0.1",
     {{25, "0.3"}}},
    {"a real product of -0.000000001 is no empty product",
     {Feeding(1, "-25", "0.000000001"), Feeding(2, "-25", "-1"), Linked(25, 0, 0, "old")}, {}, 1, "0.000000001",
     {{25, "-1E-09"}}},
    {"SumID1 wins and the box counts once",
     {Feeding(1, "25", "4", "25.1"), Feeding(2, "25", "10"), Linked(25, 0)}, {}, 1, "4", {{25, "6"}}},
    {"a box linked to itself does not accumulate",
     {Feeding(25, "25", "7"), Feeding(1, "25", "3")}, {}, 25, "7", {{25, "7"}}},
    {"the target never feeds itself", {Feeding(25, "25", "7"), Feeding(1, "25", "3")}, {}, 1, "3", {{25, "3"}}},
    {"mutual sums settle", {Feeding(1, "2", "0"), Feeding(2, "1", "0"), Feeding(3, "2", "3")}, {}, 1, "2",
     {{2, "5"}, {1, "5"}}},
    {"sum into a capital box",
     {Feeding(1, "25", "100"), Feeding(2, "25", "23.5"), Linked(25, 0, 0, {}, "103")}, {}, 1, "100",
     {{25, "壹佰贰拾叁元伍角整"}}},
    {"a capital box adds its value",
     {Feeding(1, "25", "壹拾元伍角整", "0", "103"), Feeding(2, "25", "2"), Linked(25, 0)}, {}, 2, "2",
     {{25, "12.5"}}},
    {"a sum shown by a picture box", {Feeding(1, "25", "10"), Feeding(2, "25", "2"), Picture(25)}, {}, 1, "10",
     {{25, "12"}}},
    {"unsaved box adds its own text", {Feeding(-1, "25", "7"), Feeding(2, "25", "5"), Linked(25, 0)}, {}, -1, "7",
     {{25, "12"}}},
    {"changes ripple: copy, then sum", {Linked(1, 2), Feeding(2, "25", ""), Feeding(3, "25", "1"), Linked(25, 0)},
     {}, 1, "4", {{2, "4"}, {25, "5"}}},
    // ---- Recall links ------------------------------------------------------
    {"品名_2 recalls 单价_2 from the line of the newest bill", kTable, kTableBills, 21, "螺丝",
     {{22, "", NewestLinePrice("螺丝")}, {12, ""}, {32, ""}}},
    {"the recall compares letter case", kTable, kTableBills, 31, "abc", {{32, "", NewestLinePrice("abc")}}},
    {"nothing recalled for a text never printed", kTable, kTableBills, 21, "钉子", {{22, ""}}},
    {"an empty text recalls nothing", kTable, kTableBills, 21, "", {{22, ""}}},
    {"a chain passes a box absent from the bill",
     {Linked(1, -2), Linked(2, -3, 0, "留"), Linked(3, 0)}, {{7, {{1, "甲"}, {3, "丙"}}}}, 1, "甲",
     {{2, "留"}, {3, "", "SELECT Con FROM 历史 WHERE ID=7 AND CID=3;"}}},
    {"recalled boxes pass their own links on",
     {Linked(1, -2), Linked(2, 3), Linked(3, 0)}, {{7, {{1, "甲"}, {2, "乙"}}}}, 1, "甲", {{2, "乙"}, {3, "乙"}}},
    {"recalled content goes in as stored", {Linked(1, -2), Linked(2, 0, 0, {}, "104")}, {{7, {{1, "甲"}, {2, "12"}}}},
     1, "甲", {{2, "12"}}},
    {"recall into a picture box", {Linked(1, -5), Picture(5)}, {{7, {{1, "甲"}, {5, "QR-7"}}}}, 1, "甲",
     {{5, "QR-7"}}},
};

class AutoCalcEdges : public linktest::LinkCanvas {};

TEST_F(AutoCalcEdges, EveryCase) {
    for (const EdgeCase& c : kCases) {
        // Names the row in each failure, since all rows run within one test.
        SCOPED_TRACE(c.name);
        Make(c.boxes);
        // The bills must be stored before the box is left, because leaving it is what triggers the
        // recall.
        WriteBills(c.bills);
        Leave(c.left, c.typed);
        for (const Expect& e : c.expected) {
            // The shell answers from the database independently of the recall code, so the
            // expected value does not come from the code under test.
            const QString expected = e.shellQuery.isEmpty() ? e.text : linktest::Shell(e.shellQuery);
            EXPECT_EQ(Shown(e.id), expected) << "box " << e.id;
        }
    }
    // No row may raise a message. This stands outside the loop, so a failure prints the messages
    // but no row name.
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
}

}  // namespace
