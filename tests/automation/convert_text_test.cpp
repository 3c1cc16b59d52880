// `ConvertText`: a box's text converted by its data type.
#include "automation/convert_text.h"

#include "amount_globals.h"
#include "platform/runtime/clock.h"

#include <QDate>
#include <QTime>

#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

namespace {

using amounttest::AmountSettings;

// The stored type is a double because its fraction can carry the number of cells: 114.08 is type
// 114 with eight cells, 121.05 type 121 with five.
struct Case {
    double stored;
    const char* text;
    const char* expected;
};

// EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the message names
// the row by its stored value and text. Leaving out monthZero means months without the added 零.
void ExpectConversions(const std::vector<Case>& rows, bool monthZero = false) {
    for (const Case& row : rows) {
        EXPECT_EQ(automation::ConvertText(row.stored, QString::fromUtf8(row.text), monthZero),
                  QString::fromUtf8(row.expected))
            << "stored " << row.stored << " text " << row.text;
    }
}

TEST(ConvertText, ConvertsByTheStoredType) {
    // Nothing reads this object. Constructing it puts in place the cut method and currency sign
    // that ConvertText works with, so it must come before the first conversion.
    AmountSettings settings;
    // Some results need working out. For 123.45, type 114.08 pads all five 分 digits to eight
    // cells, while 121.05 drops the last two digits and pads 123 to five. Type 109 keeps the
    // digits of "100-86" and fills 10086 up to six places. Type 131 goes by the seventeenth digit
    // of the identity number: 2 is even and gives 女, 3 is odd and gives 男. Types 7 and 305 give
    // the same text as 104 and 105.
    ExpectConversions({
        {0, "1234.5", "1234.5"},
        {7, "1234.5", "￥1,234.50"},
        {305, "1234.5", "1,234.50"},
        {207, "1234.5", "1234.5"},
        {104, "1234.5", "￥1,234.50"},
        {105, "-1234.5", "-1,234.50"},
        {117, "1234567.5", "1234567.50"},
        {118, "1234567.5", "￥1234567.50"},
        {123, "1234.50", "1234.5元"},
        {123, "1,000", "1000元"},
        {123, "1234.5元", "1234.5元"},
        {123, "-1234.5", "-1234.5元"},
        {116, "12%", "12%"},
        {116, "0.125", "12.5%"},
        {116, "abc", "0%"},
        {121.05, "123.45", "零零壹贰叁"},
        {121.05, "零零壹贰叁", "零零壹贰叁"},
        {114.08, "123.45", "零零零壹贰叁肆伍"},
        {103, "1234567.89", "壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分"},
        {103, "10000000000", "壹佰亿元整"},
        {120, "1", "壹圆整"},
        {109, "100-86", "010086"},
        {109, "abc", ""},
        {131, "123456199001150021", "女"},
        {131, "123456199001150031", "男"},
        {131, "abc", "abc"},
        {112, "2024-5-6", "05月06日"},
        {113, "2024-5-6", "05-06"},
        {110, "2024-5-6", "2024年05月06日"},
        {111, "2024年05月06日", "2024-05-06"},
        {100, "2024", "贰零贰肆"},
        {101, "5", "伍"},
        {102, "20", "零贰拾"},
        {106, "2024年5月6日", "2024"},
        {107, "5", "05"},
        {108, "2024-5-6", "06"},
        // Types outside the list convert nothing.
        {150, "1234.5", "1234.5"},
        {400, "1234.5", "1234.5"},
        {-3, "1234.5", "1234.5"},
        {0, "", ""},
        {104, "", ""},
    });
}

// A conversion that fails must hand back the input whole, so that what the clerk typed is not
// lost. 30000000 fails for the cells because it makes 3,000,000,000 分, above the signed 32-bit
// limit of 2,147,483,647.
TEST(ConvertText, LeavesTheTextOfAFailedConversion) {
    AmountSettings settings;
    ExpectConversions({
        // The cells hold no sign: a negative amount stays as typed, and
        // the 121 cut is not applied to it.
        {114.08, "-123.45", "-123.45"},
        {121.05, "-123.45", "-123.45"},
        // Beyond 32 bits of 分, or beyond the capital place units.
        {114.08, "30000000", "30000000"},
        {121.05, "30000000", "30000000"},
        {103, "10000000000000", "10000000000000"},
        {120, "10000000000000", "10000000000000"},
    });
}

TEST(ConvertText, RoundsAmountsByTheCutMethod) {
    const struct {
        // Method 0 cuts after the second decimal, so 1.235 gives 1.23; 1 rounds, giving 1.24; 2
        // raises the 分 for whatever is left over, so 1.2301 becomes 1.24 too.
        int method;
        double stored;
        const char* text;
        const char* expected;
    } rows[] = {
        {1, 104, "1.235", "￥1.24"},
        {0, 104, "1.235", "￥1.23"},
        {2, 104, "1.2301", "￥1.24"},
        {1, 123, "1.235", "1.24元"},
        {2, 103, "1.2301", "壹元贰角肆分"},
    };
    for (const auto& row : rows) {
        // Built anew in each pass, before the conversion, so that each row is converted under its
        // own method.
        AmountSettings settings(static_cast<qint16>(row.method));
        EXPECT_EQ(automation::ConvertText(row.stored, QString::fromUtf8(row.text), false),
                  QString::fromUtf8(row.expected))
            << row.text << " method " << row.method;
    }
}

TEST(ConvertText, WritesChineseMonthsWithZeroWhenTheMenuSaysSo) {
    AmountSettings settings;
    // With the flag on, "5" and "05" meet in 零伍, and even the two-digit month 10 gets its 零.
    ExpectConversions({{101, "5", "零伍"}, {101, "05", "零伍"}, {101, "10", "零壹拾"}}, true);
    // With the flag off no 零 is added, but one that was typed stays: "05" still gives 零伍.
    ExpectConversions({{101, "5", "伍"}, {101, "05", "零伍"}}, false);
}

TEST(ConvertText, KeepsTheFilledTypesAsTheyAre) {
    AmountSettings settings;
    const QStringList texts = {QStringLiteral("1234.5"), QStringLiteral("2024-5-6"), QStringLiteral("abc"),
                               QStringLiteral("-5"), QStringLiteral("壹元整"), QStringLiteral("√")};
    // The texts include an amount, a date and capitals, which other types would rewrite. Passing
    // true for monthZero also shows that the month setting does not reach these types. 122 fits in
    // here because none of the texts ends in a blank.
    for (const double stored : {119.0, 133.0, 122.0, 124.0, 125.0, 126.0, 127.0, 128.0, 129.0, 130.0, 132.0, 115.0}) {
        for (const QString& text : texts)
            EXPECT_EQ(automation::ConvertText(stored, text, true), text) << stored << " " << text.toStdString();
    }
}

// Blanks typed after an automatic number are no part of it (it would have
// no successor and go to every later bill); those before it, and inside,
// are the clerk's.
TEST(ConvertText, AnAutomaticNumberLosesTheBlanksAfterIt) {
    // The blanks removed at the end include the tab and the full-width space U+3000, and a text of
    // blanks alone becomes empty.
    const struct {
        const char* typed;
        const char* number;
    } cases[] = {
        {"NO-0041 ", "NO-0041"},     {"NO-0041\u3000\t ", "NO-0041"}, {" NO-0041", " NO-0041"},
        {"NO 0041", "NO 0041"},      {"   ", ""},                     {"ABC ", "ABC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(automation::ConvertText(122, QString::fromUtf8(c.typed), false), QString::fromUtf8(c.number))
            << c.typed;
}

// Every type, each with texts a user may type into such a box (amounts,
// dates within the part's range, identity numbers, negatives); a converted
// text converted again stays as it is, as leaving a box twice or restoring
// a bill does.
TEST(ConvertText, ConvertingAConvertedTextChangesNothing) {
    // The list mixes readable amounts with texts that fail or belong to other types, because a
    // text left as it was must also survive the second pass.
    const QStringList amounts = {"1234.5",     "-1234.567",   "0.29",           "1,000",      "10000000000",
                                 "12%",        "abc",         "-",              "￥-1,234.56", "9.999",
                                 "-0.001",     "1.2301",      "10000000000000", "壹万元整",     "30000000",
                                 "1234.5元",   "100-86",      "123456199001150021"};
    // Types 112 and 113 write no year, so their own output, such as 05-06, has to be readable as a
    // date again; "5-6" stands for that form.
    const QStringList wholeDates = {"2024-5-6", "2024年05月06日", "2024/05/06", "5-6", "123456199001150021", "abc"};
    const struct {
        double stored;
        QStringList texts;
    } rows[] = {
        {0, amounts},
        {100, {"2024", "1999", "贰零贰肆", "abc"}},
        {101, {"5", "05", "10", "12", "13", "伍"}},
        {102, {"1", "10", "15", "20", "31", "32"}},
        {103, amounts},
        {120, amounts},
        {104, amounts},
        {105, amounts},
        {117, amounts},
        {118, amounts},
        {7, amounts},
        {305, amounts},
        {123, amounts},
        {207, amounts},
        {106, {"2024", "2024-5-6", "2024年05月06日", "1999"}},
        {107, {"5", "12", "2024-5-6", "零伍"}},
        {108, {"6", "31", "2024-5-6", "2024年05月06日"}},
        {109, amounts},
        {110, wholeDates},
        {111, wholeDates},
        {112, wholeDates},
        {113, wholeDates},
        {119, amounts},
        {133, amounts},
        {114.08, amounts},
        {121.05, amounts},
        {115, amounts},
        {116, amounts},
        {122, amounts},
        {131, amounts},
        {132, amounts},
        {124, amounts},
        {125, amounts},
        {126, amounts},
        {127, amounts},
        {128, amounts},
        {129, amounts},
        {130, amounts},
    };
    // Guards against a type dropped from the table by accident; adding a type means adding a row
    // and raising this number.
    ASSERT_EQ(std::size(rows), 38u);
    for (const int method : {0, 1, 2}) {
        // The empty string stands for no currency sign. "￥-1,234.56" is thus also converted while
        // the sign in force is $ or none.
        for (const QString& currency : {QStringLiteral("￥"), QStringLiteral("$"), QString()}) {
            AmountSettings settings(static_cast<qint16>(method), currency);
            for (const auto& row : rows) {
                for (const QString& text : row.texts) {
                    for (const bool monthZero : {false, true}) {
                        // The first result is not judged here, only that the second equals it. For
                        // type 116, for example, 0.29 turned into a percentage must not be
                        // multiplied by 100 again.
                        const QString once = automation::ConvertText(row.stored, text, monthZero);
                        EXPECT_EQ(automation::ConvertText(row.stored, once, monthZero), once)
                            << "stored " << row.stored << " text " << text.toStdString() << " method " << method
                            << " currency " << currency.toStdString();
                    }
                }
            }
        }
    }
}

}  // namespace

// The layouts a clerk types besides the usual ones, each into every
// whole-date type; what still reads as no date empties the box. A part box
// reads a text without "-" as the part's number instead: "20240506" is no
// month, "2024.5.6" the year 2024 (date_text_test.cpp).
TEST(ConvertText, EveryWholeDateTypeReadsDotsEightDigitsAndFullWidth) {
    // The clock stands at a day whose year, month and day all differ from 6 May 2024, so a result
    // that took any part from today would show.
    platform::SetClock([] { return QDateTime(QDate(2023, 7, 9), QTime(10, 0)); });
    struct Type {
        double code;
        const char* date;    // of 6 May 2024
        const char* noDate;  // of a text that is none
    };
    const Type types[] = {
        {110, "2024年05月06日", ""}, {111, "2024-05-06", ""}, {112, "05月06日", ""}, {113, "05-06", ""},
    };
    // The last text carries a time of day, which must not appear in the result.
    const char* const dates[] = {"2024.5.6", "2024.05.06", "20240506", "２０２４－５－６", "２０２４／５／６",
                                 "２０２４年５月６日", "２０２４０５０６", "2024.5.6 8:05"};
    // The first two are 30 February, once in full-width characters: they have the layout of a date
    // but name no real day, and must not roll over into March.
    const char* const noDates[] = {"20240230", "２０２４－２－３０", "abc"};
    for (const Type& type : types) {
        for (const char* text : dates) {
            EXPECT_EQ(automation::ConvertText(type.code, QString::fromUtf8(text), false), QString::fromUtf8(type.date))
                << type.code << " " << text;
        }
        for (const char* text : noDates) {
            EXPECT_EQ(automation::ConvertText(type.code, QString::fromUtf8(text), false),
                      QString::fromUtf8(type.noDate))
                << type.code << " " << text;
        }
    }
    // An empty function takes the fixed clock away again, so that later tests in the same process
    // do not run in 2023.
    platform::SetClock({});
}

