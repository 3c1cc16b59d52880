// A held bill named in a message: format, bill number and the start of
// its contents on one line; of many bills the first three and the count.
#include "automation/held_bill_words.h"

#include <gtest/gtest.h>

using automation::BillRows;

TEST(HeldBillWords, NamesTheBillsShortly) {
    const BillRows receipt{{7, QStringLiteral("北京某某公司")}, {8, QString()}, {9, QStringLiteral("NO-0002")}};
    const struct {
        const char* what;
        std::vector<std::pair<qint64, BillRows>> bills;
        const char* words;
    } cases[] = {
        {"one bill", {{2, receipt}}, "格式“收据”的2号单据（北京某某公司，NO-0002）"},
        {"a gap: its number alone", {{5, {}}}, "格式“收据”的5号单据"},
        {"lines and blanks on one line", {{3, {{7, QStringLiteral(" 北京\r\n某某  公司 ")}}}}, "格式“收据”的3号单据（北京 某某 公司）"},
        {"a long content cut", {{4, {{7, QString(30, u'甲')}}}},
         "格式“收据”的4号单据（甲甲甲甲甲甲甲甲甲甲甲甲甲甲甲甲甲甲甲甲甲甲甲甲…）"},
        {"two bills, one without content", {{0, receipt}, {2, receipt}, {3, {}}},
         "格式“收据”的2张单据：2号（北京某某公司，NO-0002）、3号"},
        {"more than three", {{1, {}}, {2, {}}, {3, {}}, {4, {}}}, "格式“收据”的4张单据：1号、2号、3号等"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(automation::HeldBillsWords(QStringLiteral("收据"), c.bills), QString::fromUtf8(c.words));
    }
}
