// `FillAutoNumberBoxes` on a canvas of boxes: the next number after the
// newest bill of the history (written by the sqlite3 shell) and the first
// item of a custom list, each filled box left as the user leaves it.
#include "link_canvas_fixture.h"

#include "automation/auto_fill.h"
#include "automation/custom_type_key.h"
#include "automation/leave_text_box.h"
#include "automation/newest_history_content.h"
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
    boxes::SetOpenBoxes(nullptr);
    automation::FillAutoNumberBoxes();
}

// A format name with an apostrophe is a bound value like any other, and
// format names compare without letter case, as they do everywhere.
TEST_F(AutoNumberFill, FormatNameIsBound) {
    const QString format = QStringLiteral("O'Brien's 单");
    automation::SetOpenFormatSource([format] { return format; });
    SetList(124, QStringLiteral("一;二"), format);
    Make({Typed(1, "122"), Typed(2, "124")});
    WriteBills({{3, {{1, "0005"}}, QStringLiteral("o'brien'S 单")}, {4, {{1, "0100"}}}});
    automation::FillAutoNumberBoxes();
    EXPECT_EQ(Shown(1), QStringLiteral("0006"));
    EXPECT_EQ(Shown(2), QStringLiteral("一"));
}

// The newest content is one seek in the box's own rows, never a walk
// through the table or through the whole history of the format.
TEST_F(AutoNumberFill, NewestContentIsASearchOnFormatAndBox) {
    QString sql = automation::kNewestHistoryContentSql;
    sql.replace(QStringLiteral("Fmt=?"), QStringLiteral("Fmt='甲'")).replace(QStringLiteral("CID=?"), "CID=1");
    const QString plan = Shell(QStringLiteral("EXPLAIN QUERY PLAN ") + sql + u';');
    EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH 历史 USING COVERING INDEX"))) << plan.toStdString();
    EXPECT_TRUE(plan.contains(QStringLiteral("(CID=? AND Fmt=?)"))) << plan.toStdString();
    EXPECT_FALSE(plan.contains(QStringLiteral("SCAN"))) << plan.toStdString();
}

}  // namespace
