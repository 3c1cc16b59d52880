// The Windows font families of the formats, drawn with installed families.
#include "platform/printing/font_families.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::WindowsFontFamilies;

// Looks up each name by exact comparison and needs a non-empty installed family beside it; whether
// that family is present on the machine is not asked here.
TEST(FontFamilies, TheTableNamesTheFamiliesFormatsUse) {
    for (const char* name : {"宋体", "黑体", "楷体_GB2312", "仿宋_GB2312", "新宋体", "微软雅黑", "Arial",
                             "Times New Roman", "Courier New"}) {
        SCOPED_TRACE(name);
        const auto& table = WindowsFontFamilies();
        const auto found = std::find_if(table.begin(), table.end(),
                                        [&](const auto& row) { return row.windowsName == QString::fromUtf8(name); });
        // Has to be fatal: the next line dereferences found, which must not be end().
        ASSERT_NE(found, table.end());
        EXPECT_FALSE(found->installed.isEmpty());
    }
}

// Qt's substitution table is shared by the whole process, so what is installed here stays in force
// for tests run later in it.
TEST(FontFamilies, EachChineseFamilyIsDrawnWithAnInstalledChineseFamily) {
    platform::InstallFontSubstitutions();
    platform::InstallFontSubstitutions();  // a second call adds nothing
    // Qt keeps the substitutes in lower case.
    EXPECT_EQ(QFont::substitutes(QStringLiteral("宋体")).count(QStringLiteral("noto serif cjk sc")), 1);
    struct Case {
        const char* windows;
        const char* installed;
    };
    const Case cases[] = {
        {"宋体", "Noto Serif CJK SC"},       {"新宋体", "Noto Serif CJK SC"},
        {"仿宋_GB2312", "Noto Serif CJK SC"}, {"黑体", "Noto Sans CJK SC"},
        {"微软雅黑", "Noto Sans CJK SC"},     {"楷体_GB2312", "AR PL UKai CN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windows);
        const QString installed = QString::fromUtf8(c.installed);
        // GTEST_SKIP returns from the test body, so the first family missing ends the loop and
        // later cases are not tried.
        if (!QFontDatabase::hasFamily(installed))
            GTEST_SKIP() << c.installed << " is not installed";
        EXPECT_EQ(platform::InstalledFontFamily(QString::fromUtf8(c.windows)), installed);
        QFont font(QString::fromUtf8(c.windows), 12);
        EXPECT_EQ(font.family(), QString::fromUtf8(c.windows)) << "the box keeps the name of the format";
        // QFontInfo reports the family Qt matched, not the one asked for: 黑体 must come out as Noto
        // Sans CJK SC.
        EXPECT_EQ(QFontInfo(font).family(), installed);
    }
}

// A name without a row comes back unchanged, not empty or replaced by a default.
TEST(FontFamilies, ANameOutsideTheTableStaysItself) {
    EXPECT_EQ(platform::InstalledFontFamily(QStringLiteral("华文彩云体")), QStringLiteral("华文彩云体"));
}

}  // namespace
