#include "store/registry_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

using store::GetRegValue;
using store::RegFilePath;
using store::SetRegValue;

// QSettings keeps parsed files in a process-wide cache, so reading the same
// file again would not show what the disk holds. Copying the file to a new
// application name makes the next read parse it afresh, as after a restart.
QString RestartCopy(const QString& application) {
    const QString copy = QStringLiteral("Restarted") + application;
    QFile::remove(RegFilePath(copy));
    EXPECT_TRUE(QFile::copy(RegFilePath(application), RegFilePath(copy)));
    return copy;
}

TEST(RegistryStore, NeverWrittenGivesDefaultAndLeavesAnEmptySetting) {
    EXPECT_EQ(GetRegValue("MXV", "Para", "CrlfChr", "//"), "//");

    QSettings file(RegFilePath("MXV"), QSettings::IniFormat);
    ASSERT_TRUE(file.contains("Para/CrlfChr"));
    EXPECT_EQ(file.value("Para/CrlfChr").toString(), "");
    // Asking again still yields the default, not the empty text.
    EXPECT_EQ(GetRegValue("MXV", "Para", "CrlfChr", "//"), "//");
}

TEST(RegistryStore, EmptyValueReadsAsDefault) {
    ASSERT_TRUE(SetRegValue("MXV", "Validate", "mPrintRulers", "1"));
    ASSERT_TRUE(SetRegValue("MXV", "Validate", "mPrintRulers", ""));
    EXPECT_EQ(GetRegValue("MXV", "Validate", "mPrintRulers", "默认"), "默认");
    EXPECT_EQ(GetRegValue(RestartCopy("MXV"), "Validate", "mPrintRulers", "默认"), "默认");
}

TEST(RegistryStore, ValuesComeBackExactlyAfterRestart) {
    struct Case {
        const char* key;
        QString value;
    };
    const Case cases[] = {
        {"Printer", "财务室 HP LaserJet 1020（网络）"},
        {"CrlfChr", "‖换行"},
        {"DefaultSoftSet", "1§☆§0§☆§1§☆§0§☆§0§☆§"},
        {"Comma", "a,b,c"},
        {"Blanks", "  leading and trailing  "},
        {"At", "@Variant(AAAA)"},
        {"Semicolon", "x;y"},
        {"Backslash", "C:\\票据\\格式"},
        {"Quote", "say \"hi\""},
        {"LineBreak", "one\ntwo"},
        {"Number", "0012.50"},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(SetRegValue("MXV", "Validate", c.key, c.value)) << c.key;

    const QString restarted = RestartCopy("MXV");
    for (const Case& c : cases) {
        const QString read = GetRegValue(restarted, "Validate", c.key, "<default>");
        EXPECT_EQ(read, c.value) << c.key;
        EXPECT_FALSE(read.endsWith(QChar(0))) << c.key;
    }
}

TEST(RegistryStore, SectionAndKeyNamesSurviveRestart) {
    struct Case {
        const char* application;
        QString section;
        QString key;
    };
    const Case cases[] = {
        {"MXV", "DovirevEdove", "T(0)"},
        {"MXV", "DovirevEdove", "T(3)"},
        {"MXV", "位置", "统计_分界线"},
        {"MXV", "Validate", "Printer"},
        {"MXV", "General", "Key"},  // QSettings' own name for keys outside any section
        {"MXV", "Sec tion", "key=with#signs"},
        {"KV01", "TagPrintSet", "Index0"},
        {"KV01", "TagPrintSet", "Index4"},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(SetRegValue(c.application, c.section, c.key, c.section + ":" + c.key));

    const QString mxv = RestartCopy("MXV");
    const QString kv01 = RestartCopy("KV01");
    for (const Case& c : cases) {
        const QString app = QString(c.application) == "MXV" ? mxv : kv01;
        EXPECT_EQ(GetRegValue(app, c.section, c.key, "<default>"), c.section + ":" + c.key)
            << c.application << " " << c.section.toStdString() << " " << c.key.toStdString();
    }
    // Names are kept apart by application: KV01's keys are not in MXV.ini.
    EXPECT_EQ(GetRegValue(mxv, "TagPrintSet", "Index0", "<default>"), "<default>");
}

TEST(RegistryStore, WriteCreatesTheWholePath) {
    ASSERT_FALSE(QFileInfo::exists(RegFilePath("KV01")));
    EXPECT_TRUE(SetRegValue("KV01", "TagPrintSet", "Index2", "3"));
    EXPECT_TRUE(QFileInfo::exists(RegFilePath("KV01")));
    EXPECT_EQ(GetRegValue(RestartCopy("KV01"), "TagPrintSet", "Index2", ""), "3");
}

TEST(RegistryStore, FailedWriteReturnsFalseAndWarns) {
    // A folder in the place of the file cannot be written, even by root.
    ASSERT_TRUE(QDir().mkpath(RegFilePath("MXV")));
    testing::internal::CaptureStderr();
    const bool written = SetRegValue("MXV", "Validate", "Printer", "PDF");
    const std::string warning = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(written);
    EXPECT_NE(warning.find("Validate/Printer"), std::string::npos) << warning;
    EXPECT_EQ(GetRegValue("MXV", "Validate", "Printer", "none"), "none");
}

}  // namespace
