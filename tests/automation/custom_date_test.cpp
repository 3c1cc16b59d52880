// `FormatCustomDate`: the custom date types' pattern, stored per format,
// applied to a moment; the same text whatever the machine's locale.
#include "automation/custom_date.h"

#include "automation/custom_type_key.h"
#include "document/open_format.h"
#include "platform/runtime/vb_dates.h"
#include "platform/tell/message_box.h"
#include "store/db_operate.h"
#include "store/schema.h"
#include "store/settings_table.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <optional>

namespace {

using automation::FormatDatePattern;

const QDateTime kMoment(QDate(2024, 5, 6), QTime(9, 30, 15));
const QString kFormat = QStringLiteral("转账支票");

struct PatternCase {
    const char* pattern;
    const char* expected;  // nullptr: the pattern fails
};

const PatternCase kPatternCases[] = {
    // No pattern: the general date and time.
    {"", "2024-05-06 09:30:15"},
    {"YYYY-MM-DD HH:MM:SS", "2024-05-06 09:30:15"},
    {"YYYY/MM/DD", "2024/05/06"},
    {"YYYY年MM月DD日", "2024年05月06日"},
    {"yyyy.mm.dd", "2024.05.06"},
    {"HH:MM", "09:30"},
    {"MM/DD HH:MM", "05/06 09:30"},
    {"YY年MM月", "24年05月"},
    {"DD日", "06日"},
    // A "/" in the pattern: its "-" become "/" too; a "\" likewise.
    {"YYYY/MM-DD", "2024/05/06"},
    {"YYYY-MM\\DD", "2024\\05\\06"},
    // No date or time field at all.
    {"今天", nullptr},
    {"Y", nullptr},
    {"---", nullptr},
};

class CustomDatePatterns : public ::testing::TestWithParam<QLocale> {
protected:
    void SetUp() override {
        saved_ = QLocale();
        QLocale::setDefault(GetParam());
    }
    void TearDown() override { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

// The locales change Qt's digits and separators ("٠٥" in Egypt, "." in
// Germany); a bill's dates must not.
TEST_P(CustomDatePatterns, EveryPatternAlike) {
    for (const PatternCase& c : kPatternCases) {
        const QString pattern = QString::fromUtf8(c.pattern);
        const std::optional<QString> result = FormatDatePattern(kMoment, pattern);
        if (c.expected)
            EXPECT_EQ(result, std::optional<QString>(QString::fromUtf8(c.expected))) << c.pattern;
        else
            EXPECT_EQ(result, std::nullopt) << c.pattern;
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, CustomDatePatterns,
                         ::testing::Values(QLocale(QLocale::Chinese, QLocale::China),
                                           QLocale(QLocale::Arabic, QLocale::Egypt),
                                           QLocale(QLocale::German, QLocale::Germany)),
                         [](const ::testing::TestParamInfo<QLocale>& info) { return info.param.name().toStdString(); });

// The general layout is one the date reader takes back, to the second, so
// that a custom date box converted again keeps its moment.
TEST(CustomDate, GeneralLayoutReadsBack) {
    const QDateTime moments[] = {kMoment, QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)),
                                 QDateTime(QDate(2024, 2, 29), QTime(0, 0, 0))};
    for (const QDateTime& moment : moments) {
        const std::optional<QString> text = FormatDatePattern(moment, QString());
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(platform::ReadDate(*text), std::optional<QDateTime>(moment)) << text->toStdString();
    }
}

// GNU date writes the same moment by its own conversions.
TEST(CustomDate, AgreesWithGnuDate) {
    struct Case {
        const char* pattern;
        const char* gnu;
    };
    const Case cases[] = {
        {"YYYY/MM/DD", "+%Y/%m/%d"},
        {"YYYY年MM月DD日 HH时", "+%Y年%m月%d日 %H时"},
        {"", "+%Y-%m-%d %H:%M:%S"},
        {"DD.MM.YY HH:MM:SS", "+%d.%m.%y %H:%M:%S"},
    };
    const QDateTime moments[] = {kMoment, QDateTime(QDate(2031, 11, 28), QTime(21, 7, 3))};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    for (const QDateTime& moment : moments) {
        for (const Case& c : cases) {
            QProcess date;
            date.setProcessEnvironment(env);
            date.start(QStringLiteral("date"), {QStringLiteral("-d"), moment.toString(Qt::ISODate),
                                                QString::fromUtf8(c.gnu)});
            ASSERT_TRUE(date.waitForFinished(120000));
            ASSERT_EQ(date.exitCode(), 0) << date.readAllStandardError().toStdString();
            const QString judged = QString::fromUtf8(date.readAllStandardOutput()).trimmed();
            EXPECT_EQ(FormatDatePattern(moment, QString::fromUtf8(c.pattern)), std::optional<QString>(judged))
                << c.pattern;
        }
    }
}

// The pattern comes from the open format's own key; a failing one is
// reported with the pattern and leaves the box empty.
class CustomDateStored : public ::testing::Test {
protected:
    void SetUp() override {
        // Several cases may share one process: each starts from a new file.
        store::ReleaseConnection();
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(store::DatabasePath() + suffix);
        ASSERT_TRUE(store::CreateDatabase(store::DatabasePath()));
        document::Open().SetName(kFormat);
        platform::SetMsgBoxHandler([this](const QString& text) { messages << text; });
    }
    void TearDown() override {
        document::Open().SetName(QString());
        platform::SetMsgBoxHandler({});
    }
    QStringList messages;
};

TEST_F(CustomDateStored, PatternOfTheOpenFormatAndType) {
    store::SetParam(automation::CustomTypeKey(kFormat, 119), QStringLiteral("YYYY年MM月DD日"));
    store::SetParam(automation::CustomTypeKey(kFormat, 133), QStringLiteral("YYYY/MM/DD"));
    store::SetParam(automation::CustomTypeKey(QStringLiteral("别的格式"), 119), QStringLiteral("HH:MM"));
    EXPECT_EQ(automation::FormatCustomDate(kMoment, 119), QStringLiteral("2024年05月06日"));
    EXPECT_EQ(automation::FormatCustomDate(kMoment, 133), QStringLiteral("2024/05/06"));
    store::ExecuteSQL(QStringLiteral("DELETE FROM 参数"));
    EXPECT_EQ(automation::FormatCustomDate(kMoment, 119), QStringLiteral("2024-05-06 09:30:15"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

TEST_F(CustomDateStored, FailingPatternIsReported) {
    store::SetParam(automation::CustomTypeKey(kFormat, 133), QStringLiteral("今天"));
    EXPECT_EQ(automation::FormatCustomDate(kMoment, 133), QString());
    EXPECT_EQ(messages, QStringList{QStringLiteral("自定义日期格式设置有误：“今天”")});
}

}  // namespace
