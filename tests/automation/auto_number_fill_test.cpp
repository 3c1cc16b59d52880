// `FillAutoNumberBoxes` on a canvas of boxes: the next number after the
// newest bill of the history (written by the sqlite3 shell) and the first
// item of a custom list, each filled box left as the user leaves it.
#include "document/open_format.h"
#include "held_in_test.h"
#include "link_canvas_fixture.h"

#include "automation/auto_fill.h"
#include "automation/custom_type_key.h"
#include "automation/leave_text_box.h"
#include "automation/held_bills.h"
#include "automation/label_numbers.h"
#include "automation/next_auto_number.h"
#include "automation/record_numbers.h"
#include "store/settings_table.h"

namespace {

using namespace linktest;

LinkBox Typed(qint32 id, const QString& cash, const QString& text = {}) {
    LinkBox box;
    box.id = id;
    box.lbl = QStringLiteral("框") + QString::number(id);
    box.cash = cash;
    box.text = text;
    return box;
}

class AutoNumberFill : public LinkCanvas {
protected:
    void SetUp() override {
        LinkCanvas::SetUp();
        automation::SetLeaveTextBox([this](int index) { left << index; });
    }
    void TearDown() override {
        automation::SetLeaveTextBox({});
        LinkCanvas::TearDown();
    }
    static void SetList(int code, const QString& list, const QString& format = kFormat) {
        store::SetParam(automation::CustomTypeKey(format, code), list);
    }
    QList<int> left;
};

TEST_F(AutoNumberFill, NextNumberAfterTheNewestBill) {
    struct Case {
        const char* name;
        std::vector<Bill> bills;
        const char* before;
        const char* after;
        bool leaves;
    };
    const Case cases[] = {
        {"newest bill by number, not by row order",
         {{7, {{1, "A0099"}}}, {3, {{1, "A0120"}}}},
         "旧",
         "A0100",
         true},
        {"other boxes and formats never count",
         {{5, {{1, "NO-0127"}, {2, "NO-9000"}}}, {9, {{1, "NO-9999"}}, QStringLiteral("别的格式")}},
         "",
         "NO-0128",
         true},
        {"a running number beyond fifteen digits stays exact",
         {{1, {{1, "FP12345678901234567899"}}}},
         "",
         "FP12345678901234567900",
         true},
        {"a content without a trailing digit comes back as it was",
         {{1, {{1, "第一号"}}}},
         "x",
         "第一号",
         true},
        {"no bill printed: the remembered content stays, not left",
         {{4, {{2, "B0001"}}}},
         "C0001",
         "C0001",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make({Typed(1, "122", QString::fromUtf8(c.before)), Typed(2, "0")});
        WriteBills(c.bills);
        left.clear();
        automation::FillAutoNumberBoxes();
        EXPECT_EQ(Shown(1), QString::fromUtf8(c.after));
        // As a vector: Qt's own comparison of two empty lists passes null
        // to memcmp, which the sanitizer run stops at.
        EXPECT_EQ(std::vector<int>(left.begin(), left.end()), c.leaves ? std::vector<int>{1} : std::vector<int>{});
        EXPECT_EQ(Shown(2), QString());
    }
}

// Only the whole part of the stored type counts for the number; a list
// type must also lie within the list codes as stored.
TEST_F(AutoNumberFill, WhichBoxesFill) {
    SetList(124, QStringLiteral("现金;转账;支票"));
    SetList(125, QStringLiteral("甲方"));
    SetList(130, QStringLiteral("七"));
    SetList(126, QStringLiteral(";后面"));
    SetList(127, QStringLiteral("别的格式的"), QStringLiteral("别的格式"));
    Make({
        Typed(1, "122.4", "x"),
        Typed(2, "124", "支票"),
        Typed(3, "0", "普通"),
        Typed(4, "124", ""),
        Typed(5, "125", "乙方"),
        Typed(6, "130", ""),
        Typed(7, "130.5", "不动"),
        Typed(8, "126", "满"),
        Typed(9, "127", "空表"),
        Typed(10, "123", "12元"),
        Typed(11, "128.9", "不在表"),
    });
    WriteBills({{1, {{1, "0041"}}}});
    automation::FillAutoNumberBoxes();
    const char* const expected[] = {"0042", "现金", "普通", "现金", "甲方", "七", "不动", "", "", "12元", ""};
    for (int id = 1; id <= 11; ++id)
        EXPECT_EQ(Shown(id), QString::fromUtf8(expected[id - 1])) << id;
    // Each filled box is left once, in index order.
    EXPECT_EQ(left, (QList<int>{1, 2, 4, 5, 6, 8, 9, 11}));
}

// Without a leave handler (nothing on top of content automation) the boxes
// are filled all the same; with no canvas nothing happens.
TEST_F(AutoNumberFill, WithoutHandlerOrCanvas) {
    automation::SetLeaveTextBox({});
    Make({Typed(1, "122"), Typed(2, "124", "x")});
    WriteBills({{1, {{1, "9"}}}});
    automation::FillAutoNumberBoxes();
    EXPECT_EQ(Shown(1), QStringLiteral("10"));
    EXPECT_EQ(Shown(2), QString());
    arrays.ShowContents(nullptr);
    automation::FillAutoNumberBoxes();
}

// A format name with an apostrophe is a bound value like any other, and
// format names compare without letter case, as they do everywhere.
TEST_F(AutoNumberFill, FormatNameIsBound) {
    const QString format = QStringLiteral("O'Brien's 单");
    document::Open().SetName(format);
    SetList(124, QStringLiteral("一;二"), format);
    Make({Typed(1, "122"), Typed(2, "124")});
    WriteBills({{3, {{1, "0005"}}, QStringLiteral("o'brien'S 单")}, {4, {{1, "0100"}}}});
    automation::FillAutoNumberBoxes();
    EXPECT_EQ(Shown(1), QStringLiteral("0006"));
    EXPECT_EQ(Shown(2), QStringLiteral("一"));
}

// No two bills carry the same number: a bill filed with a number an
// earlier bill carries (a reprint, a number typed again) is passed over,
// and the next number counts on past every number a bill of the box,
// filed or held for a waiting job, carries already.
TEST_F(AutoNumberFill, TheNextNumberIsOneNoBillCarries) {
    std::vector<Bill> longRun;  // 150 reprints of bill 1 after three bills: past the first window walked
    for (int bill = 1; bill <= 3; ++bill) longRun.push_back({bill, {{1, QStringLiteral("CK%1").arg(bill)}}});
    for (int bill = 4; bill <= 153; ++bill) longRun.push_back({bill, {{1, QStringLiteral("CK1")}}});
    // A series of 300 numbers with gaps at 100 and 250, then a number
    // typed into the lower gap: counting on meets a long run of carried
    // numbers and goes on after the highest of the series.
    const auto series = [](const QString& prefix) {
        std::vector<Bill> bills;
        for (int n = 1; n <= 300; ++n)
            if (n != 100 && n != 250) bills.push_back({n, {{1, prefix + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'))}}});
        bills.push_back({301, {{1, prefix + QStringLiteral("0100")}}});
        return bills;
    };
    struct Case {
        const char* name;
        std::vector<Bill> bills;
        std::optional<automation::HeldBill> held;
        const char* after;
    };
    const Case cases[] = {
        {"an older bill printed again",
         {{1, {{1, "CK0001"}}}, {2, {{1, "CK0002"}}}, {3, {{1, "CK0003"}}}, {4, {{1, "CK0002"}}}},
         {},
         "CK0004"},
        {"the newest printed twice more",
         {{1, {{1, "CK0001"}}}, {2, {{1, "CK0002"}}}, {3, {{1, "CK0002"}}}, {4, {{1, "CK0002"}}}},
         {},
         "CK0003"},
        {"a lower number typed, then counted on into taken ones",
         {{1, {{1, "CK0005"}}}, {2, {{1, "CK0001"}}}, {3, {{1, "CK0002"}}}, {4, {{1, "CK0004"}}}},
         {},
         "CK0006"},
        {"a gap left by a deleted bill stays a gap",
         {{1, {{1, "CK0001"}}}, {3, {{1, "CK0003"}}}},
         {},
         "CK0004"},
        {"letter case counts", {{1, {{1, "ck0002"}}}, {2, {{1, "CK0001"}}}}, {}, "CK0002"},
        {"a number filed with blanks after it", {{1, {{1, "NO-0041 \u3000"}}}}, {}, "NO-0042"},
        {"a reprint held for a waiting job",
         {{1, {{1, "CK0001"}}}, {2, {{1, "CK0002"}}}},
         automation::HeldBill{kFormat, 3, {{1, "CK0001"}}},
         "CK0003"},
        {"a new number held for a waiting job, the next taken meanwhile",
         {{1, {{1, "CK0001"}}}, {3, {{1, "CK0003"}}}},
         automation::HeldBill{kFormat, 2, {{1, "CK0002"}}},
         "CK0004"},
        {"counted on past a number only a held bill carries",
         {{2, {{1, "CK0001"}}}},
         automation::HeldBill{kFormat, 1, {{1, "CK0002"}}},
         "CK0003"},
        {"a long run of reprints", longRun, {}, "CK4"},
        {"a number typed into a gap below a long run", series(QStringLiteral("CK")), {}, "CK0301"},
        {"a prefix with pattern characters", series(QStringLiteral("N*[?]^-")), {}, "N*[?]^-0301"},
        {"a long run held past the highest filed",
         series(QStringLiteral("CK")),
         automation::HeldBill{kFormat, 302, {{1, "CK0420"}}},
         "CK0421"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make({Typed(1, "122")});
        WriteBills(c.bills);
        const HeldInTest held(c.held ? std::vector{*c.held} : std::vector<automation::HeldBill>{});
        automation::FillAutoNumberBoxes();
        EXPECT_EQ(Shown(1), QString::fromUtf8(c.after));
    }
}

// The records of a run each take a number: the one the box shows while no
// bill carries it, then each the first free successor of the one before;
// records skipped count as taken, so the labels of a later page go on
// from those before.
TEST_F(AutoNumberFill, RecordsOfARunTakeNumbersOfTheirOwn) {
    struct Case {
        const char* name;
        const char* shown;
        std::vector<Bill> bills;
        qint64 skipped;
        std::vector<const char*> numbers;
        const char* after;  // once the run is over and nothing of it filed
    };
    const Case cases[] = {
        {"the number shown first", "CK0003", {{1, {{1, "CK0002"}}}, {2, {{1, "CK0004"}}}}, 0,
         {"CK0003", "CK0005", "CK0006"}, "CK0003"},
        {"a taken number shown", "CK0002", {{1, {{1, "CK0002"}}}}, 0, {"CK0003", "CK0004"}, "CK0003"},
        {"a page after two records", "CK0002", {{1, {{1, "CK0001"}}}, {2, {{1, "CK0005"}}}}, 2,
         {"CK0004", "CK0006"}, "CK0002"},
        {"no bill and nothing shown", "", {}, 1, {"", ""}, ""},
        {"no bill: the clerk's number", "A9", {}, 0, {"A9", "A10"}, "A9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make({Typed(1, "122", QString::fromUtf8(c.shown)), Typed(2, "0")});
        WriteBills(c.bills);
        left.clear();
        automation::RecordNumbering numbering([](int index) { return index == 2; });
        numbering.SkipRecords(c.skipped);
        QStringList taken;
        for (std::size_t record = 0; record < c.numbers.size(); ++record) {
            numbering.NumberShownRecord();
            taken << Shown(1);
        }
        QStringList expected;
        for (const char* n : c.numbers) expected << QString::fromUtf8(n);
        EXPECT_EQ(taken, expected);
        numbering.ShowNextNumbers();
        EXPECT_EQ(Shown(1), QString::fromUtf8(c.after));
    }
    // A box the batch feeds is left to its record.
    Make({Typed(1, "122", "CK0001")});
    WriteBills({{1, {{1, "CK0001"}}}});
    automation::RecordNumbering fed([](int) { return true; });
    EXPECT_TRUE(fed.Empty());
}

// Numbers printed on labels are taken though no bill carries them: a box
// with no bill to count on from, whose number labels carry, goes on past
// them, as does the next number after the newest bill and the records of a
// run; numbers of another box or format do not count.
TEST_F(AutoNumberFill, NumbersOnLabelsAreTaken) {
    const auto keep = [](qint32 box, int from, int to, const QString& format = kFormat) {
        std::vector<automation::GivenNumber> numbers;
        for (int n = from; n <= to; ++n) numbers.push_back({format, box, QStringLiteral("L-%1").arg(n, 4, 10, QLatin1Char('0'))});
        ASSERT_TRUE(automation::KeepLabelNumbers(numbers));
    };
    Make({Typed(1, "122", "L-0009"), Typed(2, "122", "L-0009")});
    keep(1, 9, 16);
    keep(2, 9, 16, QStringLiteral("别的格式"));
    keep(3, 9, 16);
    automation::FillAutoNumberBoxes();
    EXPECT_EQ(Shown(1), QStringLiteral("L-0017"));
    EXPECT_EQ(Shown(2), QStringLiteral("L-0009"));

    Make({Typed(1, "122", "L-0009")});
    WriteBills({{1, {{1, "L-0008"}}}});
    automation::FillAutoNumberBoxes();
    EXPECT_EQ(Shown(1), QStringLiteral("L-0017"));
    TT(1)->SetText(QStringLiteral("L-0009"));
    automation::RecordNumbering numbering([](int) { return false; });
    numbering.NumberShownRecord();
    EXPECT_EQ(Shown(1), QStringLiteral("L-0017"));
    numbering.NumberShownRecord();
    EXPECT_EQ(Shown(1), QStringLiteral("L-0018"));
    ASSERT_EQ(numbering.ShownNumbers().size(), 2u);
    EXPECT_EQ(numbering.ShownNumbers()[1].number, QStringLiteral("L-0018"));
}

// A recall fills the boxes from an earlier bill, but not its automatic
// number: that number is the earlier bill's, and the chain goes on past it.
TEST_F(AutoNumberFill, ARecallLeavesTheNumberAlone) {
    Make({{.id = 1, .lbl = "客户", .rCtl = "-2"}, {.id = 2, .lbl = "编号", .cash = "122", .rCtl = "-3", .text = "CK0003"},
          {.id = 3, .lbl = "地址"}});
    WriteBills({{1, {{1, "甲"}, {2, "CK0001"}, {3, "北京"}}}, {2, {{1, "乙"}, {2, "CK0002"}, {3, "上海"}}}});
    Leave(1, QStringLiteral("甲"));
    EXPECT_EQ(Shown(2), QStringLiteral("CK0003"));
    EXPECT_EQ(Shown(3), QStringLiteral("北京"));
}

// Each statement is a seek in the box's own rows, never a walk through
// the table or through the whole history of the format.
TEST_F(AutoNumberFill, EveryStatementIsASearchOnBoxAndFormat) {
    const struct {
        const QString& statement;
        const char* search;
    } plans[] = {
        {automation::kNewestContentsSql, "SEARCH 历史 USING COVERING INDEX 历史_CID_Fmt_Con (CID=? AND Fmt=?)"},
        {automation::kBoxHasContentSql, "SEARCH 历史 USING COVERING INDEX 历史_CID_Fmt_Con (CID=? AND Fmt=?)"},
        {automation::kContentTakenSql, "SEARCH 历史 USING COVERING INDEX 历史_CID_Fmt_Con (CID=? AND Fmt=? AND Con=?)"},
        {automation::kContentTakenBeforeSql,
         "SEARCH 历史 USING COVERING INDEX 历史_CID_Fmt_Con (CID=? AND Fmt=? AND Con=? AND ID<?)"},
        {automation::kHighestOfShapeSql,
         "SEARCH 历史 USING COVERING INDEX 历史_CID_Fmt_Con (CID=? AND Fmt=? AND Con>? AND Con<?)"},
        // A window of bills, newest first, without a sort.
        {automation::kBoxContentsWindowSql, "SEARCH 历史 USING INDEX 历史_Fmt_ID (Fmt=? AND ID>? AND ID<?)"},
    };
    for (const auto& [statement, search] : plans) {
        const QString plan = Shell(QStringLiteral("EXPLAIN QUERY PLAN ") + statement + u';');
        SCOPED_TRACE(statement.toStdString());
        EXPECT_TRUE(plan.contains(QString::fromUtf8(search))) << plan.toStdString();
        EXPECT_FALSE(plan.contains(QStringLiteral("SCAN"))) << plan.toStdString();
    }
    EXPECT_FALSE(Shell(QStringLiteral("EXPLAIN QUERY PLAN ") + automation::kBoxContentsWindowSql + u';')
                     .contains(QStringLiteral("TEMP B-TREE")));
}

}  // namespace
