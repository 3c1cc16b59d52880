// The workbook helper's date rule, called directly: which format texts
// give a cell a date value (judged by xlrd's rule, with the places where
// Excel decides otherwise named), and the calendar of both date systems
// over every day to 9999-12-31, judged by Python's datetime.
#include "platform/workbooks/xls_reader_helper/cell_dates.h"
#include "platform/workbooks/xls_reader_helper/format_date_kind.h"

#include "batch_io_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>

namespace {

using batchtest::RunPython;
using xlshelper::DateKind;

constexpr DateKind N = DateKind::kNumber, D = DateKind::kDate, T = DateKind::kTime, DT = DateKind::kDateTime;

struct FormatCase {
    const char* format;
    DateKind kind;
    bool excelDiffers;  // xlrd takes the other side
};

// Amounts in Chinese-numeral formats, letters in quotes, escaped or in
// brackets, single date parts, elapsed time, several sections.
const FormatCase kFormats[] = {
    {"General", N, false},
    {"0.00", N, false},
    {"#,##0.00;[Red]-#,##0.00", N, false},
    {"0.00E+00", N, false},
    {"##0.0E+0", N, false},
    {"@", N, false},
    {"[DBNum1][$-804]General", N, false},
    {"[DBNum2][$-804]General", N, false},
    {"[DBNum3][$-804]General", N, false},
    {"[DBNum2][$-804]#,##0.00", N, false},
    {"[DBNum1]0", N, false},
    {"[$-20000804]General", N, false},
    {"G/通用格式", N, false},
    {"[DBNum2][$-804]G/通用格式\"元整\"", N, false},
    {"[$-1000409]0.00", N, false},
    {"0\" dm\"", N, false},
    {"0\\d", N, false},
    {"0.0_m", N, false},
    {"0*s", N, false},
    {"\"yyyy-mm-dd\"0", N, false},
    {"#,##0.00\" 元\"", N, false},
    {"[Blue][>=100]0;[Red]0", N, false},
    {";;;", N, false},
    {"yyyy-mm-dd", D, false},
    {"yyyy\"年\"m\"月\"d\"日\"", D, false},
    {"yyyy\\年m\\月d\\日", D, false},
    {"[DBNum1][$-804]yyyy\"年\"m\"月\"d\"日\"", D, false},
    {"[$-1E000804]yyyy\\年m\\月d\\日", D, false},
    {"[$-F800]dddd, mmmm dd, yyyy", D, false},
    {"[Red]yyyy-mm-dd;@", D, false},
    {"\\d\\a\\y yyyy", D, false},
    {"d", D, false},
    {"yy", D, false},
    {"dddd", D, false},
    {"mmmm", D, false},
    {"m", D, false},
    {"h", T, false},
    {"s", T, false},
    {"mm:ss", T, false},
    {"mm:ss.0", T, false},
    {"[h]:mm:ss", T, false},
    {"h:mm AM/PM", T, false},
    {"hh\\hmm\\mss\\s", T, false},
    {"上午/下午h\"时\"mm\"分\"", T, false},
    {"yyyy-mm-dd hh:mm:ss", DT, false},
    {"m/d h:mm", DT, false},
    {"d h", DT, false},
    // Elapsed time alone, the era's year, the Chinese weekday: Excel's
    // dates, which xlrd does not know.
    {"[h]", T, true},
    {"[mm]", T, true},
    {"[ss].00", T, true},
    {"e", D, true},
    {"aaaa", D, true},
    // Excel shows a positive number by the first section; xlrd counts
    // the letters of all of them.
    {"0;yyyy", N, true},
};

TEST(XlsDateRule, FormatTextsAsExcelDecides) {
    QStringList formats;
    for (const FormatCase& c : kFormats)
        formats << QString::fromUtf8(c.format);
    const QJsonArray xlrdSays = QJsonDocument::fromJson(RunPython(QStringLiteral(R"PY(
import json, sys, xlrd.formatting
class Book:
    verbosity = 0
    logfile = sys.stderr
print(json.dumps([xlrd.formatting.is_date_format_string(Book(), f) for f in sys.argv[1:]]))
)PY"),
                                                                  formats))
                                    .array();
    ASSERT_EQ(xlrdSays.size(), std::ssize(kFormats));
    for (std::size_t i = 0; i < std::size(kFormats); ++i) {
        const FormatCase& c = kFormats[i];
        EXPECT_EQ(xlshelper::FormatDateKind(c.format), c.kind) << c.format;
        EXPECT_EQ(xlrdSays[qsizetype(i)].toBool(), (c.kind != N) != c.excelDiffers) << c.format;
    }
}

// Every day from 1900-01-01 to 9999-12-31 in both date systems, as
// Python's calendar has it; 1900-02-29 only where Excel counts it.
TEST(XlsDateRule, EveryDayOfBothDateSystems) {
    const QByteArray days = RunPython(QStringLiteral(R"PY(
import datetime, sys
first, last = datetime.date(1900, 1, 1).toordinal(), datetime.date(9999, 12, 31).toordinal()
sys.stdout.write('\n'.join(datetime.date.fromordinal(o).isoformat() for o in range(first, last + 1)) + '\n')
)PY"));
    constexpr long long kLine = 11;  // "yyyy-mm-dd\n"
    const long long count = days.size() / kLine;
    ASSERT_EQ(count, 2958464);
    const auto day = [&](long long i) { return std::string_view(days.constData() + i * kLine, 10); };
    int wrong = 0;
    const auto expect = [&](long long serial, bool date1904, std::string_view judged) {
        ASSERT_TRUE(xlshelper::IsDateValue(double(serial), date1904)) << serial;
        const std::string text = xlshelper::DateText(double(serial), DateKind::kDate, date1904);
        if (text != judged && ++wrong <= 5)
            ADD_FAILURE() << (date1904 ? "1904 system, day " : "1900 system, day ") << serial << ": " << text
                          << " for " << judged;
    };
    // 1900: day 1 is the list's first, day 60 the phantom, day 61
    // 1900-03-01 the list's 60th.
    for (long long serial = 1; serial <= count + 1; ++serial)
        expect(serial, false, serial == 60 ? std::string_view("1900-02-29") : day(serial < 60 ? serial - 1 : serial - 2));
    // 1904: day 0 is 1904-01-01, the list's 1461st.
    for (long long serial = 0; serial + 1460 < count; ++serial)
        expect(serial, true, day(serial + 1460));
    EXPECT_EQ(wrong, 0);
}

// A number outside the days Excel shows keeps its number; a time that
// rounds to midnight starts the next day.
TEST(XlsDateRule, EdgesOfTheDays) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        bool date1904;
        const char* text;  // nullptr: no date
    } cases[] = {
        {0, false, "1900-01-01 00:00:00"},
        {0.75, false, "1900-01-01 18:00:00"},
        {0, true, "1904-01-01 00:00:00"},
        {-1e-9, false, nullptr},
        {-1, true, nullptr},
        {45000.999999, false, "2023-03-16 00:00:00"},
        {2958465.99998, false, "9999-12-31 23:59:58"},
        {2958465.999999, false, nullptr},
        {2958466, false, nullptr},
        {2957003.5, true, "9999-12-31 12:00:00"},
        {2957004, true, nullptr},
        {1e300, false, nullptr},
        {nan, false, nullptr},
        {inf, true, nullptr},
        {-inf, false, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(xlshelper::IsDateValue(c.value, c.date1904), c.text != nullptr) << c.value;
        if (c.text) {
            EXPECT_EQ(xlshelper::DateText(c.value, DateKind::kDateTime, c.date1904), c.text) << c.value;
        }
    }
}

}  // namespace
