// The text and number helpers every window uses: `CutAtDelimiter`,
// `ParseAmount`, `FormatDuration`, `NumericKeyFilter`, `BoolToCheckMark`
// and the month days.
#include "document/open_format.h"
#include "store/check_mark.h"
#include "store/cut_at_delimiter.h"
#include "store/format_duration.h"
#include "store/month_days.h"
#include "store/numeric_key_filter.h"
#include "store/parse_amount.h"
#include "store/program_globals.h"

#include <gtest/gtest.h>

namespace {

// The function shortens the text it is given and returns the piece cut off. An empty piece is
// ambiguous: it comes back both when the delimiter is absent and when it stands at the very end
// being cut. Only the text tells them apart, unchanged for "abc" but shortened to "x" for "|x".
TEST(CutAtDelimiter, TakesOnePieceAndKeepsTheRest) {
    struct Case {
        QString text, delimiter;
        bool fromLeft;
        QString piece, rest;
    };
    // From the right the last delimiter counts, so "a|b|c" gives "c" and leaves "a|b". An empty
    // delimiter is treated as absent.
    const Case cases[] = {
        {"a|b|c", "|", true, "a", "b|c"},
        {"a|b|c", "|", false, "c", "a|b"},
        {"abc", "|", true, "", "abc"},  // absent: text untouched
        {"abc", "|", false, "", "abc"},
        {"|x", "|", true, "", "x"},  // at the very start: empty piece, text shortened
        {"x|", "|", false, "", "x"},
        {"p||q", "||", true, "p", "q"},
        {"a§☆§b§☆§c", "§☆§", false, "c", "a§☆§b"},
        {"格式=>键=>值", "=>", true, "格式", "键=>值"},
        {"aXbxc", "x", true, "aXb", "c"},  // letter case counts
        {"", "|", true, "", ""},
        {"a|b", "", true, "", "a|b"},
    };
    for (const Case& c : cases) {
        // Works on a copy, because the call changes its argument and the case's own text is still
        // needed for the failure message.
        QString text = c.text;
        EXPECT_EQ(store::CutAtDelimiter(text, c.delimiter, c.fromLeft), c.piece) << c.text.toStdString();
        EXPECT_EQ(text, c.rest) << c.text.toStdString();
    }
}

TEST(CutAtDelimiter, LoopOverListUsesRestAsLastPiece) {
    QString text = "一||二||||三";
    QStringList pieces;
    // The check for a delimiter is what ends the loop: once none is left, a cut returns an empty
    // piece and leaves the text as it is. The cuts here give "一", "二" and, between the two
    // adjacent delimiters, an empty piece; "三" remains as the last one.
    while (text.contains("||"))
        pieces << store::CutAtDelimiter(text, "||", true);
    pieces << text;
    EXPECT_EQ(pieces, (QStringList{"一", "二", "", "三"}));
}

TEST(ParseAmount, ReadsTypedAmounts) {
    struct Case {
        QString currency, text;
        double value;
    };
    // A trailing "%" divides by 100 once, however many there are: "50%%" is 0.5, not 0.005. Commas
    // and blanks inside the number drop out, and text that does not start as a number after the
    // symbols are removed gives 0.
    const Case cases[] = {
        {"￥", "￥1,234.50", 1234.5},
        {"￥", "12.5%", 0.125},
        {"￥", "abc", 0},
        {"￥", "-3", -3},
        {"RMB", "RMB12", 12},
        {"US$", "US$7", 0},  // "$" goes first, "US7" is left
        {"", "$1,000", 1000},
        {"", "RMB5", 0},  // an empty symbol removes nothing
        {"￥", "1 2 3", 123},
        {"￥", "1E3", 1000},
        {"￥", "50%%", 0.5},
        {"￥", "5%0", 5},  // "%" not last: read as it stands
        {"rmb", "RMB9", 0},  // the symbol matches with its letter case
        {"元", "3元", 3},
        {"￥", "", 0},
    };
    // `ParseAmount` takes the currency symbol from the open document, which outlives this test.
    // The symbol is put back at the end so that other tests find it unchanged.
    const QString saved = document::Open().CurrencyChr();
    for (const Case& c : cases) {
        document::Open().SetCurrencyChr(c.currency);
        EXPECT_DOUBLE_EQ(store::ParseAmount(c.text), c.value) << c.currency.toStdString() << " " << c.text.toStdString();
    }
    document::Open().SetCurrencyChr(saved);
}

// The groups are days, hours, minutes and seconds, without padding: 3725 = 1 x 3600 + 2 x 60 + 5
// gives "1:2:5". Only zero groups in front are dropped, and only days and hours, so 30 keeps its
// "0:" and 7200 stays "2:0:0". A negative duration shows as zero.
TEST(FormatDuration, DropsAtMostTwoLeadingZeroGroups) {
    struct Case {
        qint64 seconds;
        QString text;
    };
    const Case cases[] = {
        {0, "0:0"},       {-5, "0:0"},       {30, "0:30"},       {59, "0:59"},
        {60, "1:0"},      {90, "1:30"},      {3600, "1:0:0"},    {3725, "1:2:5"},
        {7200, "2:0:0"},  {86399, "23:59:59"}, {86400, "1:0:0:0"}, {90061, "1:1:1:1"},
        {864000, "10:0:0:0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::FormatDuration(c.seconds), c.text) << c.seconds;
}

// The filter changes the key in place, and 0 stands for a key that is swallowed. Enter (13) is
// swallowed too, while backspace (8) must pass or typed digits could not be deleted.
TEST(NumericKeyFilter, LetsDigitsPointMinusAndBackspaceThrough) {
    struct Case {
        int key;
        int after;
    };
    const Case cases[] = {
        {'7', '7'}, {'0', '0'}, {'9', '9'}, {'.', '.'}, {'-', '-'}, {8, 8},
        {'a', 0},   {',', 0},   {'+', 0},   {' ', 0},   {13, 0},   {0x4E00, 0},
    };
    for (const Case& c : cases) {
        int key = c.key;
        store::NumericKeyFilter(key);
        EXPECT_EQ(key, c.after) << c.key;
    }
}

TEST(BoolToCheckMark, YesAndNonZeroShowTheMark) {
    struct Case {
        QVariant value;
        QString text;
    };
    // Text is judged by content: "0" and empty text give no mark, "x" does. The last value is a
    // null that still has the type int, and it counts as no, like the `QVariant` without a type.
    const Case cases[] = {
        {QVariant(0), ""},          {QVariant(1), "√"},        {QVariant(), ""},
        {QVariant(true), "√"},      {QVariant(false), ""},     {QVariant(-1), "√"},
        {QVariant(QString()), ""},  {QVariant("0"), ""},       {QVariant("x"), "√"},
        {QVariant(0.0), ""},        {QVariant(2.5), "√"},      {QVariant(QMetaType(QMetaType::Int)), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::BoolToCheckMark(c.value), c.text) << c.value.toString().toStdString();
}

TEST(MonthDays, FirstAndLastDayOfTheMonth) {
    struct Case {
        QDate date, first, last;
    };
    // The Februaries cover the leap year rule: 2000 divides by 400 and has 29 days, 1900 divides
    // by 100 but not by 400 and has 28. The December dates make sure the last day does not slip
    // into the next year.
    const Case cases[] = {
        {QDate(2012, 2, 1), QDate(2012, 2, 1), QDate(2012, 2, 29)},
        {QDate(2012, 2, 29), QDate(2012, 2, 1), QDate(2012, 2, 29)},
        {QDate(2013, 2, 14), QDate(2013, 2, 1), QDate(2013, 2, 28)},
        {QDate(2013, 12, 1), QDate(2013, 12, 1), QDate(2013, 12, 31)},
        {QDate(2013, 12, 31), QDate(2013, 12, 1), QDate(2013, 12, 31)},
        {QDate(2000, 2, 10), QDate(2000, 2, 1), QDate(2000, 2, 29)},
        {QDate(1900, 2, 10), QDate(1900, 2, 1), QDate(1900, 2, 28)},
        {QDate(2024, 4, 30), QDate(2024, 4, 1), QDate(2024, 4, 30)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store::FirstDayOfMonth(c.date), c.first) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(store::LastDayOfMonth(c.date), c.last) << c.date.toString(Qt::ISODate).toStdString();
    }
    // An invalid date stays invalid instead of turning into some real day.
    EXPECT_FALSE(store::LastDayOfMonth(QDate()).isValid());
}

}  // namespace
