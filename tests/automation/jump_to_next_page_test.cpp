// `JumpToNextPage`: after printing a page of a multi-page format the next
// higher page opens; after the last page the first one. Page numbers are
// numbers, and the group is found by the literal base and "_".
#include "automation/jump_to_next_page.h"

#include "store/db_operate.h"
#include "store/schema.h"

#include <gtest/gtest.h>

namespace {

struct Outcome {
    QString opened;  // "" when nothing opened
    bool result;
    friend bool operator==(const Outcome&, const Outcome&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Outcome& o) {
        return out << "opened \"" << o.opened.toStdString() << "\", result " << o.result;
    }
};

// The choice alone, on lists as `GetPageFormats` gives them: the printed
// format first, then the rest of the group in name order.
TEST(ChooseNextPage, OnPageLists) {
    const struct {
        QStringList pages;
        Outcome expected;
    } rows[] = {
        {{"单据_1", "单据_2", "单据_3"}, {"单据_2", false}},
        {{"单据_2", "单据_1", "单据_3"}, {"单据_3", false}},
        {{"单据_3", "单据_1", "单据_2"}, {"单据_1", true}},
        // 10 follows 9, and 2 is followed by 10, whatever the name order.
        {{"单据_9", "单据_1", "单据_10", "单据_2"}, {"单据_10", false}},
        {{"单据_2", "单据_1", "单据_10"}, {"单据_10", false}},
        {{"单据_10", "单据_1", "单据_2"}, {"单据_1", true}},
        // A gap in the numbering.
        {{"单据_1", "单据_5"}, {"单据_5", false}},
        {{"单据_5", "单据_1"}, {"单据_1", true}},
        // Alone: nothing opens.
        {{"单据"}, {"", true}},
        {{"单据_1"}, {"", true}},
        // No numbers: every page is 0, and the printed one comes first.
        {{"单据_A", "单据_B"}, {"", true}},
        {{"单据_B", "单据_A"}, {"", true}},
        // Equal numbers: the first in list order.
        {{"单据_1", "单据_02", "单据_2"}, {"单据_02", false}},
        {{"单据_3", "单据_01", "单据_1"}, {"单据_01", true}},
        // A page without a number counts as 0: the first page.
        {{"单据_2", "单据_1", "单据_X"}, {"单据_X", true}},
        // Page numbers at or beyond 9999999 are not looked at for the
        // first page: a group of only such pages goes nowhere after its last.
        {{"单据_99999999", "单据_1"}, {"单据_1", true}},
        {{"单据_1", "单据_99999999"}, {"单据_99999999", false}},
        {{"单据_99999999", "单据_9999999"}, {"", true}},
    };
    for (const auto& row : rows) {
        const automation::NextPage next = automation::ChooseNextPage(row.pages);
        EXPECT_EQ((Outcome{next.open, next.noLaterPage}), row.expected) << row.pages.join(' ').toStdString();
    }
}

class JumpToNextPage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store::CreateDatabase(store::DatabasePath()));
        for (const char* name : {"单据_1", "单据_2", "单据_10", "单据X", "单据X_3", "进账单_甲_1", "进账单_甲_2",
                                 "进账单_乙_1", "独页", "独页_1", "O'Neil_1", "O'Neil_2"})
            store::ExecuteSQL(QStringLiteral("INSERT INTO Fmt(Fmt, LBL) VALUES(?, '')"), {QString::fromUtf8(name)});
    }

    Outcome Jump(const char* format, bool autoJump) {
        QString opened;
        const bool result = automation::JumpToNextPage(QString::fromUtf8(format), autoJump,
                                                       [&](const QString& name) { opened += name; });
        return {opened, result};
    }
};

TEST_F(JumpToNextPage, OverTheStoredFormats) {
    const struct {
        const char* format;
        bool autoJump;
        Outcome expected;
    } rows[] = {
        {"单据_1", true, {"单据_2", false}},
        {"单据_2", true, {"单据_10", false}},
        {"单据_10", true, {"单据_1", true}},
        // The option off: nothing, whatever the group.
        {"单据_1", false, {"", true}},
        {"单据_10", false, {"", true}},
        // "单据X" is no page of "单据_": the underscore is literal.
        {"单据X_3", true, {"", true}},
        // Several "_": the base ends at the last one.
        {"进账单_甲_1", true, {"进账单_甲_2", false}},
        {"进账单_甲_2", true, {"进账单_甲_1", true}},
        {"进账单_乙_1", true, {"", true}},
        {"独页", true, {"", true}},
        {"独页_1", true, {"", true}},
        // Names are bound, never pasted into the statement.
        {"O'Neil_1", true, {"O'Neil_2", false}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Jump(row.format, row.autoJump), row.expected) << row.format << " " << row.autoJump;
}

}  // namespace
