// Dates in the layouts of the date box types: whole dates by pattern, the
// Arabic and Chinese parts, and the capitals of cheque dates.
#include "automation/capital_digits.h"
#include "automation/date_text.h"
#include "platform/runtime/clock.h"

#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

using namespace automation;

namespace {

// "The current year, month and day" of these tests: 9 July 2023, a common
// year, so that a Feb 29 without a year is no date.
class DateTextTest : public ::testing::Test {
protected:
    void SetUp() override { SetClockTo(QDate(2023, 7, 9)); }
    void TearDown() override { platform::SetClock({}); }

    static void SetClockTo(const QDate& day) {
        const QDateTime moment(day, QTime(10, 11, 12));
        platform::SetClock([moment] { return moment; });
    }
};

const char* const kPatterns[] = {"YYYY年MM月DD日", "YYYY-MM-DD", "MM月DD日", "MM-DD"};

// ---- FormatDateText ------------------------------------------------------

struct FormatCase {
    const char* text;
    const char* pattern;
    const char* expected;
};

const FormatCase kFormatCases[] = {
    {"2024-5-6", "YYYY年MM月DD日", "2024年05月06日"},
    {"2024年05月06日", "YYYY年MM月DD日", "2024年05月06日"},
    {"2024-5-6", "YYYY-MM-DD", "2024-05-06"},
    {"2024-5-6", "MM月DD日", "05月06日"},
    {"2024-5-6", "MM-DD", "05-06"},
    {"2024/5/6 8:05", "YYYY-MM-DD", "2024-05-06"},
    {" 5-6 ", "YYYY-MM-DD", "2023-05-06"},
    {"5月6日", "YYYY年MM月DD日", "2023年05月06日"},
    {"24-5-6", "YYYY-MM-DD", "2024-05-06"},
    {"abc", "YYYY年MM月DD日", ""},
    {"", "YYYY-MM-DD", ""},
    {"2024-2-30", "YYYY-MM-DD", ""},
    {"2-29", "YYYY-MM-DD", ""},
    {"12345678901234", "YYYY-MM-DD", ""},
    // 18-character identity numbers: the birth date at characters 7 to 14.
    {"123456199001150021", "YYYY年MM月DD日", "1990年01月15日"},
    {"12345619900115002X", "MM-DD", "01-15"},
    {"1234561990011500", "YYYY-MM-DD", "1990-01-15"},
    {"123456199013000021", "YYYY-MM-DD", "1990-12-31"},   // month 13, day 0
    {"123456199002300021", "YYYY-MM-DD", "1990-03-02"},   // 30 February
    {"123456199000000021", "YYYY-MM-DD", "1989-11-30"},   // month 0, day 0
    {"123456000001010021", "YYYY-MM-DD", ""},             // year 0
    {"这是一段超过十五个字符而且不是日期的备注", "YYYY-MM-DD", ""},
    // 15-character numbers: 19YYMMDD at characters 7 to 12.
    {"123456900115002", "YYYY年MM月DD日", "1990年01月15日"},
    {"110105491231002", "YYYY-MM-DD", "1949-12-31"},
    {"123456901300002", "YYYY-MM-DD", "1990-12-31"},
    {"123456ab0115002", "YYYY-MM-DD", ""},
};

TEST_F(DateTextTest, FormatDateText) {
    for (const auto& row : kFormatCases) {
        EXPECT_EQ(FormatDateText(QString::fromUtf8(row.text), QString::fromUtf8(row.pattern)),
                  QString::fromUtf8(row.expected))
            << row.text << " by " << row.pattern;
    }
}

// Leaving a date box twice must not change it: each pattern's output reads
// back as the same date. The clock stands in a leap year, as "02月29日"
// can only mean a day of the current year.
TEST_F(DateTextTest, FormatDateTextReadsItsOwnOutput) {
    SetClockTo(QDate(2024, 3, 1));
    for (const int year : {1999, 2024}) {
        for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1)) {
            const QString typed = QString("%1-%2-%3").arg(year).arg(day.month()).arg(day.day());
            for (const char* pattern : kPatterns) {
                const QString once = FormatDateText(typed, QString::fromUtf8(pattern));
                ASSERT_FALSE(once.isEmpty()) << typed.toStdString();
                ASSERT_EQ(FormatDateText(once, QString::fromUtf8(pattern)), once) << pattern;
            }
        }
    }
}

// ---- ArabicDatePart --------------------------------------------------------

struct PartCase {
    const char* text;
    int part;
    const char* expected;
};

// Out of range gives the clock's part: 2023, 7 and 9.
const PartCase kArabicCases[] = {
    {"5", kMonthPart, "05"},
    {"2024年5月6日", kMonthPart, "05"},
    {"13", kMonthPart, "7"},
    {"零伍", kMonthPart, "05"},
    {"  7 ", kMonthPart, "07"},
    {"2.5", kMonthPart, "02"},
    {"0", kMonthPart, "7"},
    {"abc", kMonthPart, "7"},
    {"2024", kYearPart, "2024"},
    {"贰零贰肆", kYearPart, "2024"},
    {"999", kYearPart, "2023"},
    {"5001", kYearPart, "2023"},
    {"2024-5-6", kYearPart, "2024"},
    {"24-5-6", kYearPart, "2024"},
    {"6", kDayPart, "06"},
    {"31", kDayPart, "31"},
    {"32", kDayPart, "9"},
    {"2024-5-6", kDayPart, "06"},
    {"5-6", kDayPart, "06"},
    {"贰零贰肆年伍月陆日", kDayPart, "06"},
    {"5月6日", kDayPart, "06"},
    {"123456199001150021", kYearPart, "1990"},
    {"123456199001150021", kMonthPart, "01"},
    {"123456199001150021", kDayPart, "15"},
    {"123456900115002", kDayPart, "15"},
    {"这是一段超过十五个字符而且不是日期的备注", kDayPart, "9"},
    // Without "-" the text is a number, whatever the date reader makes of
    // it as a whole date.
    {"20240102", kYearPart, "2023"},
    {"20240102", kMonthPart, "7"},
    {"20240102", kDayPart, "9"},
    {"1.2.3", kYearPart, "2023"},
    {"1.2.3", kMonthPart, "01"},
    {"1.2.3", kDayPart, "01"},
    {"2024/5/6", kYearPart, "2024"},
    {"2024/5/6", kMonthPart, "7"},
    {"2024/5/6", kDayPart, "9"},
    {"2024.5.6", kYearPart, "2024"},
    {"2024.5.6", kMonthPart, "7"},
    // Full-width digits are no number, and "－" is no "-"; 年 and 月 are.
    {"２０２４－５－６", kYearPart, "2023"},
    {"２０２４年５月６日", kMonthPart, "05"},
    // With "-" but no date: left as it is, then judged by its number.
    {"2024-13-1", kYearPart, "2024-13-1"},
    {"2024-13-1", kMonthPart, "7"},
    {"5-", kDayPart, "5-"},
};

TEST_F(DateTextTest, ArabicDatePart) {
    for (const auto& row : kArabicCases) {
        EXPECT_EQ(ArabicDatePart(QString::fromUtf8(row.text), row.part), QString::fromUtf8(row.expected))
            << row.text << " part " << row.part;
    }
}

TEST_F(DateTextTest, ArabicDatePartReadsItsOwnOutput) {
    for (int value = 1; value <= 31; ++value) {
        for (const int part : {kMonthPart, kDayPart}) {
            if (part == kMonthPart && value > 12)
                continue;
            const QString once = ArabicDatePart(QString::number(value), part);
            EXPECT_EQ(once, QString::number(value).rightJustified(2, u'0'));
            EXPECT_EQ(ArabicDatePart(once, part), once);
        }
    }
}

// ---- ChineseDatePart and the cheque capitals --------------------------------

struct ChineseCase {
    const char* text;
    int part;
    bool monthZero;
    const char* expected;
};

const ChineseCase kChineseCases[] = {
    {"5", kMonthPart, false, "伍"},
    {"5", kMonthPart, true, "零伍"},
    {"05", kMonthPart, false, "零伍"},
    {"05", kMonthPart, true, "零伍"},
    {"10", kMonthPart, false, "零壹拾"},
    {"13", kMonthPart, false, "13"},
    {"0", kMonthPart, false, "0"},
    {"伍", kMonthPart, false, "伍"},
    {" 5", kMonthPart, false, " 5"},
    {"", kMonthPart, false, ""},
    {"5", kDayPart, false, "零伍"},
    {"20", kDayPart, false, "零贰拾"},
    {"15", kDayPart, false, "壹拾伍"},
    {"31", kDayPart, false, "叁拾壹"},
    {"32", kDayPart, false, "32"},
    {"2024", kYearPart, false, "贰零贰肆"},
    {"2000", kYearPart, false, "贰零零零"},
    {"1999", kYearPart, false, "1999"},
    {"3001", kYearPart, false, "3001"},
};

TEST_F(DateTextTest, ChineseDatePart) {
    for (const auto& row : kChineseCases) {
        EXPECT_EQ(ChineseDatePart(QString::fromUtf8(row.text), row.part, row.monthZero),
                  QString::fromUtf8(row.expected))
            << row.text << " part " << row.part << (row.monthZero ? " with 零" : "");
    }
}

// The days 1 to 31 as cheques write them; months 1 to 12 are the same, but
// for 3 to 9 without their 零 unless the format asks for it.
const char* const kChequeDays[31] = {
    "零壹", "零贰", "零叁", "零肆", "零伍", "零陆", "零柒", "零捌", "零玖", "零壹拾", "壹拾壹",
    "壹拾贰", "壹拾叁", "壹拾肆", "壹拾伍", "壹拾陆", "壹拾柒", "壹拾捌", "壹拾玖", "零贰拾", "贰拾壹", "贰拾贰",
    "贰拾叁", "贰拾肆", "贰拾伍", "贰拾陆", "贰拾柒", "贰拾捌", "贰拾玖", "零叁拾", "叁拾壹",
};

QString ExpectedCheque(int value, int part, bool monthZero) {
    const QString full = QString::fromUtf8(kChequeDays[value - 1]);
    const bool bare = part == kMonthPart && value >= 3 && value <= 9 && !monthZero;
    return bare ? full.mid(1) : full;
}

TEST_F(DateTextTest, ChequeDateTable) {
    for (const bool monthZero : {false, true}) {
        for (const int part : {kMonthPart, kDayPart}) {
            const int last = part == kMonthPart ? 12 : 31;
            for (int value = 1; value <= last; ++value) {
                const QString typed = QString::number(value);
                const QString expected = ExpectedCheque(value, part, monthZero);
                EXPECT_EQ(ChequeDateCapitals(typed, part, monthZero), expected)
                    << value << " part " << part << " zero " << monthZero;
                EXPECT_EQ(ChineseDatePart(typed, part, monthZero), expected) << value;
                // Typed with its leading zero, a single digit keeps the 零.
                if (value < 10) {
                    const QString padded = "0" + typed;
                    EXPECT_EQ(ChineseDatePart(padded, part, monthZero), ExpectedCheque(value, kDayPart, true))
                        << padded.toStdString();
                }
                // The cheque-date reader gives the number back.
                EXPECT_EQ(CapitalDigits(QString(expected), -1), typed) << expected.toStdString();
                // A converted box converted again stays as it is.
                EXPECT_EQ(ChineseDatePart(expected, part, monthZero), expected);
            }
        }
    }
}

}  // namespace
