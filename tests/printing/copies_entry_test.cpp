/*
 * Each entry typed as a number of copies goes through both CopiesFromText and CopiesAboveLimit, so
 * that the count and the over-limit answer are checked against the same text.
 */
#include "printing/copies_entry.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

using namespace printing;

struct CopiesCase {
    const char* text;
    qint16 copies;
    bool aboveLimit;
};

class CopiesEntry : public ::testing::TestWithParam<CopiesCase> {};

TEST_P(CopiesEntry, TextGivesAtLeastOneCopyHalvesToEven) {
    const QString text = QString::fromUtf8(GetParam().text);
    EXPECT_EQ(CopiesFromText(text), GetParam().copies) << GetParam().text;
    EXPECT_EQ(CopiesAboveLimit(text), GetParam().aboveLimit) << GetParam().text;
}

// The limit applies after rounding: 32767.4 rounds to 32767 and passes, while 32767.5 rounds to
// 32768, which a qint16 cannot hold, so the count stays at 32767 and the limit is reported.
INSTANTIATE_TEST_SUITE_P(
    Entries, CopiesEntry,
    ::testing::Values(CopiesCase{"0", 1, false}, CopiesCase{"-3", 1, false},
                      CopiesCase{"", 1, false}, CopiesCase{"abc", 1, false},
                      CopiesCase{"1", 1, false}, CopiesCase{"1.2", 1, false},
                      CopiesCase{"1.5", 2, false}, CopiesCase{"2", 2, false},
                      CopiesCase{"2.5", 2, false}, CopiesCase{"3.5", 4, false},
                      CopiesCase{" 7份", 7, false}, CopiesCase{"32767", 32767, false},
                      CopiesCase{"32767.4", 32767, false}, CopiesCase{"32767.5", 32767, true},
                      CopiesCase{"40000", 32767, true}, CopiesCase{"1e9", 32767, true}),
    [](const auto& info) { return testsupport::CaseName(info.param.text); });
