// The sex read from an identity number, and postcodes.
#include "automation/id_number.h"
#include "automation/postcode.h"

#include <gtest/gtest.h>

using namespace automation;

namespace {

struct TextCase {
    const char* text;
    const char* expected;
};

const TextCase kGenderCases[] = {
    {"123456199001150021", "女"},
    {"123456199001150031", "男"},
    {"12345619900115003X", "男"},   // the sex digit is the 17th, not the check character
    {"1234561990011500X1", "女"},   // no digit at 17: read as 0
    {"123456900115003", "男"},      // 15 characters: the 15th
    {"123456900115002", "女"},
    {"12345619900115003", "女"},    // 17 characters: the 15th, "0"
    {"1234567890123456789", "男"},  // 19 characters: the 15th, "5"
    {"12345619900115", "12345619900115"},
    {"012345678912345", "012345678912345"},  // first ten read 123456789
    {"abc", "abc"},
    {"", ""},
};

TEST(IdNumber, GenderFromIdNumber) {
    for (const auto& row : kGenderCases)
        EXPECT_EQ(GenderFromIdNumber(QString::fromUtf8(row.text)), QString::fromUtf8(row.expected)) << row.text;
}

struct BirthCase {
    const char* text;
    QDate expected;  // null: none
};

const BirthCase kBirthCases[] = {
    {"123456199001150021", QDate(1990, 1, 15)},
    {"123456900115002", QDate(1990, 1, 15)},
    {"123456000229002", QDate(1900, 3, 1)},  // 1900 was no leap year: rolls over
    {"123456200002290021", QDate(2000, 2, 29)},
    {"123456199013000021", QDate(1990, 12, 31)},
    {"1234561990-1150021", QDate(1989, 11, 15)},  // month -1
    {"123456ab0115002", QDate()},
    {"12345619900115", QDate()},
    {"123456999912320021", QDate()},  // past 9999
};

TEST(IdNumber, BirthDateFromIdNumber) {
    for (const auto& row : kBirthCases) {
        const auto birth = BirthDateFromIdNumber(QString::fromUtf8(row.text));
        EXPECT_EQ(birth.value_or(QDate()), row.expected) << row.text;
    }
}

const TextCase kPostcodeCases[] = {
    {"100-86", "010086"},
    {"1234567", "123456"},
    {"abc", ""},
    {"", ""},
    {"邮编：100086", "100086"},
    {"1", "000001"},
    {"１２３", ""},  // full-width digits are not kept
};

TEST(Postcode, PostcodeText) {
    for (const auto& row : kPostcodeCases)
        EXPECT_EQ(PostcodeText(QString::fromUtf8(row.text)), QString::fromUtf8(row.expected)) << row.text;
}

struct KeepCase {
    const char* text;
    const char* allowed;
    const char* expected;
};

const KeepCase kKeepCases[] = {
    {"aAbBcC", "ab", "ab"},
    {"a-b-c", "-", "--"},
    {"壹贰叁", "贰", "贰"},
    {"abc", "", ""},
    {"", "abc", ""},
};

TEST(Postcode, KeepChars) {
    for (const auto& row : kKeepCases) {
        EXPECT_EQ(KeepChars(QString::fromUtf8(row.text), QString::fromUtf8(row.allowed)), QString::fromUtf8(row.expected))
            << row.text;
    }
}

}  // namespace
