// A recall takes a bill printed and waiting for its printer (held for its
// job) as it takes a filed one, by its number: the newest bill wins.
#include "automation/held_bills.h"
#include "held_in_test.h"
#include "link_canvas_fixture.h"

namespace {

using linktest::Bill;
using linktest::LinkBox;

// 客户 recalls 地址; the table "a_b%" has lines 1 and 2, each line's box
// recalling its 价.
const std::vector<LinkBox> kBoxes = {
    {.id = 2, .lbl = "客户", .rCtl = "-3"},       {.id = 3, .lbl = "地址"},
    {.id = 31, .lbl = "a_b%_1", .rCtl = "-33"}, {.id = 32, .lbl = "a_b%_2", .rCtl = "-34"},
    {.id = 33, .lbl = "价_1"},                  {.id = 34, .lbl = "价_2"},
};

class HeldRecall : public linktest::LinkCanvas {};

// A bill printed and waiting for its printer holds its number already: a
// recall takes it when it is newer than every filed bill that matches,
// in a box and in a line of a table, and a newer filed bill when it is
// older (one kept from an earlier run).
TEST_F(HeldRecall, RecallsFromABillWaitingForItsPrinterWhenItIsTheNewest) {
    const struct {
        const char* name;
        std::vector<Bill> filed;
        automation::HeldBill held;
        qint32 left;
        qint32 target;
        const char* expected;
    } cases[] = {
        {"box", {{1, {{2, "甲"}, {3, "北京"}}}}, {linktest::kFormat, 2, {{2, "甲"}, {3, "上海"}}}, 2, 3, "上海"},
        {"line of a table", {{1, {{31, "钉"}, {33, "1"}}}}, {linktest::kFormat, 2, {{32, "钉"}, {34, "4"}}}, 31, 33, "4"},
        {"held below a filed bill",
         {{1, {{2, "甲"}, {3, "北京"}}}, {3, {{2, "甲"}, {3, "广州"}}}},
         {linktest::kFormat, 2, {{2, "甲"}, {3, "上海"}}},
         2,
         3,
         "广州"},
        {"held for another format", {{1, {{2, "甲"}, {3, "北京"}}}}, {QStringLiteral("别的单"), 2, {{2, "甲"}, {3, "上海"}}}, 2, 3,
         "北京"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Make(kBoxes);
        WriteBills(c.filed);
        const linktest::HeldInTest held({c.held});
        Leave(c.left, c.left == 2 ? QStringLiteral("甲") : QStringLiteral("钉"));
        EXPECT_EQ(TT(c.target)->Text(), QString::fromUtf8(c.expected));
    }
}

}  // namespace
