// `PageFormatGroup`: the pages of a bill found by their names.
#include "automation/page_formats.h"

#include "store/db_operate.h"
#include "store/schema.h"

#include <gtest/gtest.h>

namespace {

class PageFormats : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store::CreateDatabase(store::DatabasePath()));
        // Several rows per format, as a format has one per box.
        for (const char* name : {"单据_1", "单据_1", "单据_2", "单据_10", "单据_甲_1", "单据X", "单据",
                                 "进账单_甲_1", "进账单_甲_2", "进账单_1", "A_B%_1", "A_B%_2", "AxB%_2",
                                 "A_BCD_2", "a_b%_3", "O'Neil_1", "O'Neil_2"})
            store::ExecuteSQL(QStringLiteral("INSERT INTO Fmt(Fmt, LBL) VALUES(?, '')"), {QString::fromUtf8(name)});
    }
};

TEST_F(PageFormats, ListTheFormatThenTheOtherPagesOfItsGroup) {
    const struct {
        const char* format;
        QStringList expected;
    } rows[] = {
        // The base ends at the last "_"; pages in the order of their names.
        {"单据_2", {"单据_2", "单据_1", "单据_10", "单据_甲_1"}},
        {"进账单_甲_2", {"进账单_甲_2", "进账单_甲_1"}},
        // A name without "_" is alone; so is one whose group has no other page.
        {"单据", {"单据"}},
        {"单据X", {"单据X"}},
        {"独页_1", {"独页_1"}},
        // A page not stored yet still finds the stored ones.
        {"单据_5", {"单据_5", "单据_1", "单据_10", "单据_2", "单据_甲_1"}},
        // "_" and "%" are plain characters, not wildcards; letter case
        // is ignored as for every name.
        {"A_B%_1", {"A_B%_1", "A_B%_2", "a_b%_3"}},
        {"a_b%_1", {"a_b%_1", "A_B%_2", "a_b%_3"}},
        {"O'Neil_2", {"O'Neil_2", "O'Neil_1"}},
    };
    for (const auto& row : rows) {
        const QString format = QString::fromUtf8(row.format);
        EXPECT_EQ(automation::GetPageFormats(format), row.expected) << row.format;
    }
}

TEST(PageNumber, IsTheNumberAfterTheLastUnderscore) {
    const struct {
        const char* format;
        double number;
    } rows[] = {
        {"单据_1", 1}, {"单据_10", 10}, {"进账单_甲_2", 2}, {"单据_3页", 3},
        {"单据_A", 0}, {"单据_", 0},    {"单据", 0},        {"12", 12},
    };
    for (const auto& row : rows)
        EXPECT_EQ(automation::PageNumber(QString::fromUtf8(row.format)), row.number) << row.format;
}

}  // namespace
