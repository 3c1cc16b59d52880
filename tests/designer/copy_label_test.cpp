// The labels of box copies counted on from their source's.
#include "designer/copy_label.h"

#include <gtest/gtest.h>

namespace designer {
namespace {

TEST(CopyLabel, TrailingNumberCountedOn) {
    struct Case {
        const char* label;
        int k;
        const char* expected;
    };
    const Case cases[] = {
        {"金额", 1, "金额1"},   {"金额", 2, "金额2"},   {"金额3", 1, "金额4"},
        {"A007", 1, "A8"},      {"第2联9", 3, "第2联12"}, {"", 2, "2"},
        {"９号", 1, "９号1"},   // full-width digits are letters here
        {"99", 1, "100"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CopyLabelText(QString::fromUtf8(c.label), c.k), QString::fromUtf8(c.expected)) << c.label;
}

}  // namespace
}  // namespace designer
