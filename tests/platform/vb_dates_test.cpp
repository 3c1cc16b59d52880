// The date reader and Format patterns, judged by GNU date over every day of
// four years (a common year, the leap century 2000, the year after it and
// a recent leap year), under foreign default locales too; then a table of
// the layouts around the edges.
#include "platform/runtime/clock.h"
#include "platform/runtime/vb_dates.h"
#include "support/wait_bound.h"

#include <QDate>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTime>

#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// ---- The judge ----------------------------------------------------------

// Each day of the test years, with a time of day that varies from line to
// line so that hours, minutes and seconds each run through their range.
std::vector<QDateTime> TestMoments() {
    std::vector<QDateTime> moments;
    int i = 0;
    for (const int year : {1999, 2000, 2001, 2024}) {
        for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1), ++i)
            moments.emplace_back(day, QTime(i % 24, (i * 7) % 60, (i * 13) % 60), Qt::UTC);
    }
    return moments;
}

// What date writes and what Format writes with the same layout.
enum class TimeOfDay { kNone, kMinutes, kSeconds };

struct Layout {
    const char* dateFormat;  // GNU date's conversion
    const char* pattern;     // our pattern, nullptr when only read back
    bool readBack;           // a layout the reader takes
    TimeOfDay time;              // how much of the time of day it carries
};

const Layout kLayouts[] = {
    {"%Y年%m月%d日", "YYYY年MM月DD日", true, TimeOfDay::kNone},
    {"%Y-%m-%d", "YYYY-MM-DD", true, TimeOfDay::kNone},
    {"%m月%d日", "MM月DD日", true, TimeOfDay::kNone},
    {"%m-%d", "MM-DD", true, TimeOfDay::kNone},
    {"%Y/%m/%d", "YYYY/MM/DD", true, TimeOfDay::kNone},
    {"%Y-%m-%d %H:%M:%S", "yyyy-mm-dd hh:mm:ss", true, TimeOfDay::kSeconds},
    {"%y/%-m/%-d %-H:%-M:%-S", "YY/M/D H:N:S", true, TimeOfDay::kSeconds},
    {"%d.%m.%Y %H%M", "dd.MM.yyyy hhmm", false, TimeOfDay::kMinutes},
    // Written by hand or by older versions: read back only.
    {"%Y年%-m月%-d日", nullptr, true, TimeOfDay::kNone},
    {"%Y-%-m-%-d", nullptr, true, TimeOfDay::kNone},
    {"%Y/%-m/%-d", nullptr, true, TimeOfDay::kNone},
    {"%-m月%-d日", nullptr, true, TimeOfDay::kNone},
    {"%-m-%-d", nullptr, true, TimeOfDay::kNone},
    {"%-m/%-d", nullptr, true, TimeOfDay::kNone},
    {"%y-%m-%d", nullptr, true, TimeOfDay::kNone},
    {"%Y-%-m-%-d %-H:%M", nullptr, true, TimeOfDay::kMinutes},
    {"%Y年%m月%d日 %H:%M:%S", nullptr, true, TimeOfDay::kSeconds},
    {"%-m-%-d %-H:%M:%S", nullptr, true, TimeOfDay::kSeconds},
    {"%Y.%-m.%-d", nullptr, true, TimeOfDay::kNone},
    {"%Y.%m.%d %H:%M", nullptr, true, TimeOfDay::kMinutes},
    {"%y.%m.%d", nullptr, true, TimeOfDay::kNone},
    {"%Y%m%d", nullptr, true, TimeOfDay::kNone},
    {"%Y%m%d %H:%M:%S", nullptr, true, TimeOfDay::kSeconds},
    {"%m.%d", nullptr, false, TimeOfDay::kNone},
};

constexpr int kLayoutCount = int(std::size(kLayouts));

// One run of date over all moments, every layout on one line separated by
// tabs: judged[layout][moment].
std::vector<QStringList> RunJudge() {
    const auto moments = TestMoments();
    QTemporaryDir dir;
    EXPECT_TRUE(dir.isValid());
    QFile input(dir.filePath("days.txt"));
    EXPECT_TRUE(input.open(QIODevice::WriteOnly));
    for (const auto& m : moments)
        input.write(m.toString("yyyy-MM-dd HH:mm:ss\n").toUtf8());
    input.close();

    QString format = "+";
    for (int i = 0; i < kLayoutCount; ++i)
        format += (i ? "\t" : "") + QString::fromUtf8(kLayouts[i].dateFormat);
    QProcess date;
    // The judge reads and writes in UTC and the C locale, whatever the
    // environment the tests run under.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TZ", "UTC");
    env.insert("LC_ALL", "C.UTF-8");
    date.setProcessEnvironment(env);
    date.start("date", {"-f", input.fileName(), format});
    EXPECT_TRUE(testsupport::WaitEnded(date, QStringLiteral("date")));
    EXPECT_EQ(date.exitCode(), 0) << date.readAllStandardError().toStdString();

    const QStringList lines = QString::fromUtf8(date.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.size(), qsizetype(moments.size()));
    std::vector<QStringList> judged(kLayoutCount);
    for (const QString& line : lines) {
        const QStringList fields = line.split('\t');
        EXPECT_EQ(fields.size(), kLayoutCount) << line.toStdString();
        for (int i = 0; i < kLayoutCount && i < fields.size(); ++i)
            judged[i] << fields[i];
    }
    return judged;
}

const std::vector<QStringList>& Judged() {
    static const std::vector<QStringList> judged = RunJudge();
    return judged;
}

// ---- Locales ------------------------------------------------------------

// The default locale for one test, given back afterwards.
class DefaultLocale {
public:
    explicit DefaultLocale(const std::optional<QLocale>& locale) : saved_(QLocale()) {
        if (locale)
            QLocale::setDefault(*locale);
    }
    ~DefaultLocale() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

class ClockAt {
public:
    explicit ClockAt(const QDateTime& moment) {
        SetClock([moment] { return moment; });
    }
    ~ClockAt() { SetClock({}); }
};

struct LocaleCase {
    const char* name;
    std::optional<QLocale> locale;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

class VbDatesJudge : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(VbDatesJudge, FormatWritesWhatDateWrites) {
    DefaultLocale locale(GetParam().locale);
    const auto moments = TestMoments();
    const auto& judged = Judged();
    ASSERT_EQ(judged.size(), size_t(kLayoutCount));
    for (int l = 0; l < kLayoutCount; ++l) {
        if (!kLayouts[l].pattern)
            continue;
        ASSERT_EQ(judged[l].size(), qsizetype(moments.size()));
        for (size_t i = 0; i < moments.size(); ++i) {
            ASSERT_EQ(FormatDate(moments[i], QString::fromUtf8(kLayouts[l].pattern)), judged[l][i])
                << "pattern " << kLayouts[l].pattern << " on " << moments[i].toString(Qt::ISODate).toStdString();
        }
    }
}

TEST_P(VbDatesJudge, ReadsBackWhatDateWrites) {
    DefaultLocale locale(GetParam().locale);
    const auto moments = TestMoments();
    const auto& judged = Judged();
    ASSERT_EQ(judged.size(), size_t(kLayoutCount));
    for (int l = 0; l < kLayoutCount; ++l) {
        if (!kLayouts[l].readBack)
            continue;
        ASSERT_EQ(judged[l].size(), qsizetype(moments.size()));
        for (size_t i = 0; i < moments.size(); ++i) {
            const QDate day = moments[i].date();
            // Month and day alone mean the current year: the clock stands
            // in the moment's year, late in it, so that it is not the day.
            ClockAt clock(QDateTime(QDate(day.year(), 12, 31), QTime(23, 0)));
            const QString& text = judged[l][i];
            const auto read = ReadDate(text);
            ASSERT_TRUE(read.has_value()) << "layout " << kLayouts[l].dateFormat << ": " << text.toStdString();
            const QTime time = moments[i].time();
            const QTime wall = kLayouts[l].time == TimeOfDay::kSeconds ? time
                               : kLayouts[l].time == TimeOfDay::kMinutes ? QTime(time.hour(), time.minute())
                                                                     : QTime(0, 0);
            // The reader gives local time: built the same way, a wall time
            // that a daylight-saving change skips moves alike.
            const QDateTime expected(day, wall);
            EXPECT_EQ(read->date(), expected.date()) << text.toStdString();
            EXPECT_EQ(read->time(), expected.time()) << text.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, VbDatesJudge,
                         ::testing::Values(LocaleCase{"Default", std::nullopt},
                                           LocaleCase{"ArabicEgypt", QLocale(QLocale::Arabic, QLocale::Egypt)},
                                           LocaleCase{"German", QLocale(QLocale::German, QLocale::Germany)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The ctest entry that runs these tests with LANG=de_DE.UTF-8 is only worth
// something if Qt did take the user's locale, and languages, from it.
TEST(VbDatesEnvironment, GermanEnvironmentReachesQt) {
    const char* lang = std::getenv("LANG");
    if (!lang || QByteArray(lang) != "de_DE.UTF-8")
        GTEST_SKIP() << "runs in the ctest entry with LANG=de_DE.UTF-8";
    EXPECT_EQ(QLocale::system().name(), "de_DE");
    // The languages too: Qt takes them from LANGUAGE, which a Chinese GNOME
    // session sets to zh_CN:en_US:en.
    EXPECT_EQ(QLocale::system().uiLanguages().value(0), "de-DE");
}

// ---- Edge cases of the reader ---------------------------------------------

struct ReadCase {
    const char* text;
    const char* expected;  // "yyyy-MM-dd HH:mm:ss", nullptr for no date
};

// The clock of these rows: 9 July 2023, a common year.
const ReadCase kReadCases[] = {
    // Layouts, blanks around them, times after them.
    {"2024-5-6", "2024-05-06 00:00:00"},
    {" 2024/05/06 ", "2024-05-06 00:00:00"},
    {"\t2024年5月6日\u3000", "2024-05-06 00:00:00"},
    {"2024-5-6 8:05", "2024-05-06 08:05:00"},
    {"2024-5-6   23:59:59  ", "2024-05-06 23:59:59"},
    {"2024年05月06日 8:5:9", "2024-05-06 08:05:09"},
    {"2024/5/6 0:00", "2024-05-06 00:00:00"},
    {"5-6", "2023-05-06 00:00:00"},
    {"05/06 12:00", "2023-05-06 12:00:00"},
    {"05月06日 12:30:01", "2023-05-06 12:30:01"},
    {"12月31日", "2023-12-31 00:00:00"},
    // Days that do not exist.
    {"2024-2-30", nullptr},
    {"2024-13-1", nullptr},
    {"2024-0-1", nullptr},
    {"2024-1-0", nullptr},
    {"2023-2-29", nullptr},
    {"2024-2-29", "2024-02-29 00:00:00"},
    {"2-29", nullptr},
    {"13-1", nullptr},
    {"2024年4月31日", nullptr},
    // Two-digit years: 00-29 are 20xx, 30-99 are 19xx.
    {"24-5-6", "2024-05-06 00:00:00"},
    {"0-1-1", "2000-01-01 00:00:00"},
    {"29-12-31", "2029-12-31 00:00:00"},
    {"30-1-1", "1930-01-01 00:00:00"},
    {"99/12/31", "1999-12-31 00:00:00"},
    {"99年1月2日", "1999-01-02 00:00:00"},
    // Three- and four-digit years stand for themselves, from 100 on.
    {"100-1-1", "0100-01-01 00:00:00"},
    {"9999-12-31", "9999-12-31 00:00:00"},
    {"0099-1-1", nullptr},
    {"0000-1-1", nullptr},
    // Plain numbers and other texts that are no date.
    {"2024", nullptr},
    {"45000", nullptr},
    {"1234.56", nullptr},
    {"-5", nullptr},
    {"", nullptr},
    {"   ", nullptr},
    {"abc", nullptr},
    {"12:30", nullptr},
    {"2024-5", nullptr},
    {"2024年5月", nullptr},
    {"2024年5月6", nullptr},
    {"2024-5/6", nullptr},
    {"2024-005-6", nullptr},
    {"12345-1-1", nullptr},
    {"-2024-5-6", nullptr},
    {"2024-5-6x", nullptr},
    {"2024-5-6T08:00", nullptr},
    {"2024-5-68:00", nullptr},
    {"2024-5-6 8", nullptr},
    {"2024-5-6 8:", nullptr},
    {"2024-5-6 24:00", nullptr},
    {"2024-5-6 8:60", nullptr},
    {"2024-5-6 8:05:60", nullptr},
    {"2024-5-6 8:05:09:01", nullptr},
    {"2024-5-6 8:05 x", nullptr},
    {"2024-5-6\n", nullptr},
    // Dots, eight digits, full-width digits and separators.
    {"2024.5.6", "2024-05-06 00:00:00"},
    {" 2024.05.06 8:05 ", "2024-05-06 08:05:00"},
    {"24.5.6", "2024-05-06 00:00:00"},
    {"20240506", "2024-05-06 00:00:00"},
    {"20240506 23:59:59", "2024-05-06 23:59:59"},
    {"01000101", "0100-01-01 00:00:00"},
    {"２０２４－５－６", "2024-05-06 00:00:00"},
    {"２０２４／０５／０６　８：０５", "2024-05-06 08:05:00"},
    {"２０２４．５．６", "2024-05-06 00:00:00"},
    {"２０２４年５月６日", "2024-05-06 00:00:00"},
    {"２０２４０５０６", "2024-05-06 00:00:00"},
    {"１２-３", "2023-12-03 00:00:00"},
    {"5.6", nullptr},  // a number: month and day alone take "-", "/" or 月
    {"2024.5", nullptr},
    {"12.5.", nullptr},
    {"2024.5-6", nullptr},
    {"２０２４－５/６", nullptr},
    {"2024..5.6", nullptr},
    {"2024。5。6", nullptr},
    {"20240230", nullptr},
    {"00990101", nullptr},
    {"2024056", nullptr},
    {"202405061", nullptr},
    {"20240506x", nullptr},
    {"20240506.5", nullptr},
    {"2024-0506", nullptr},
    {"20240506 8", nullptr},
};

TEST(VbDatesRead, EdgeCases) {
    ClockAt clock(QDateTime(QDate(2023, 7, 9), QTime(10, 11, 12)));
    for (const auto& row : kReadCases) {
        const QString text = QString::fromUtf8(row.text);
        const auto read = ReadDate(text);
        if (!row.expected) {
            EXPECT_FALSE(read.has_value()) << "\"" << row.text << "\" read as " << read->toString(Qt::ISODate).toStdString();
            continue;
        }
        ASSERT_TRUE(read.has_value()) << "\"" << row.text << "\"";
        EXPECT_EQ(read->toString("yyyy-MM-dd HH:mm:ss"), row.expected) << "\"" << row.text << "\"";
    }
}

// ---- Edge cases of the patterns ---------------------------------------------

struct FormatCase {
    const char* pattern;
    const char* expected;
};

// On 6 May 2024 at 08:07:09.
const FormatCase kFormatCases[] = {
    {"YYYY-MM-DD HH:MM:SS", "2024-05-06 08:07:09"},
    {"yyyy/m/d h:n:s", "2024/5/6 8:7:9"},
    {"Yy", "24"},
    {"hhmm", "0807"},
    {"hh:mm:ss", "08:07:09"},
    {"mm:ss", "05:09"},  // no hour before it: the month
    {"hh mm", "08 05"},  // a blank ends the hour: the month
    {"hh:nn", "08:07"},
    {"yyy", "24y"},
    {"y", "y"},
    {"ddd", "066"},
    {"YYYYY", "2024Y"},
    {"YYYY\\MM\\DD", "2024\\05\\06"},
    {"\"dd\" 'x' 第q季 周w", "\"06\" 'x' 第q季 周w"},
    {"dd.mm.yyyy", "06.05.2024"},
    {"", ""},
};

TEST(VbDatesFormat, Tokens) {
    const QDateTime moment(QDate(2024, 5, 6), QTime(8, 7, 9));
    for (const auto& row : kFormatCases)
        EXPECT_EQ(FormatDate(moment, QString::fromUtf8(row.pattern)), QString::fromUtf8(row.expected)) << row.pattern;
}

TEST(VbDatesFormat, YearsAndHoursAtTheirEdges) {
    const QDateTime early(QDate(100, 1, 2), QTime(23, 59, 0));
    EXPECT_EQ(FormatDate(early, "YYYY-MM-DD yy HH:MM"), "0100-01-02 00 23:59");
    const QDateTime late(QDate(9999, 12, 31), QTime(0, 0, 0));
    EXPECT_EQ(FormatDate(late, "YYYY yy h"), "9999 99 0");
    EXPECT_EQ(FormatDate(QDateTime(), "YYYY"), "");
}

// DateSerial: roll-over both ways and VB's year range, the year as it
// stands; then the two-digit window in front of it.
struct SerialCase {
    int year, month, day;
    const char* expected;  // ISO date, "" for none
};

const SerialCase kSerialCases[] = {
    {2024, 5, 12, "2024-05-12"},  {1990, 13, 1, "1991-01-01"},  {2024, 0, 1, "2023-12-01"},
    {2024, -13, 1, "2022-11-01"}, {2024, 3, 0, "2024-02-29"},   {2023, 3, 0, "2023-02-28"},
    {2024, 1, -1, "2023-12-30"},  {2024, 2, 30, "2024-03-01"},  {2024, 1, 400, "2025-02-03"},
    {100, 1, 1, "0100-01-01"},    {100, 1, 0, ""},              {9999, 12, 31, "9999-12-31"},
    {9999, 13, 1, ""},            {24, 5, 12, ""},              {0, 0, 0, ""},
    {-1, 1, 1, ""},
};

TEST(VbDatesSerial, RollsOverWithinVbsYears) {
    for (const SerialCase& row : kSerialCases) {
        const auto date = DateSerial(row.year, row.month, row.day);
        EXPECT_EQ(date ? date->toString(Qt::ISODate) : QString(), QString::fromUtf8(row.expected))
            << row.year << "/" << row.month << "/" << row.day;
    }
}

TEST(VbDatesSerial, WindowedYears) {
    const std::pair<int, int> cases[] = {{0, 2000}, {24, 2024}, {29, 2029}, {30, 1930},
                                         {99, 1999}, {100, 100}, {2024, 2024}, {-1, -1}};
    for (const auto& [year, expected] : cases)
        EXPECT_EQ(WindowedYear(year), expected) << year;
}

}  // namespace
