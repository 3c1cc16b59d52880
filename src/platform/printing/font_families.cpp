/*
 * Pairs Windows font names with ordered lists of substitute families, built once on first use and
 * shared by two consumers. One hands every pair to Qt's substitution registry, so glyph lookup can
 * follow it; the other walks the same rows itself and asks the font database which family is
 * present. The two do not depend on each other's having run. Both need Qt's GUI application object
 * to exist before they are used.
 */
#include "platform/printing/font_families.h"

#include <QFont>
#include <QFontDatabase>

namespace platform {

namespace {

// Song/Ming (serif) faces; 仿宋 has no face of its own here and is closest
// to the Song one.
const QStringList kSong = {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UKai CN"),
                           QStringLiteral("WenQuanYi Zen Hei")};
const QStringList kHei = {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei"),
                          QStringLiteral("Droid Sans Fallback")};
const QStringList kKai = {QStringLiteral("AR PL UKai CN"), QStringLiteral("Noto Serif CJK SC"),
                          QStringLiteral("WenQuanYi Zen Hei")};
// Latin faces keep a CJK family behind them: bills mix Chinese into every
// box, whatever its font.
const QStringList kSans = {QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans"),
                           QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")};
const QStringList kSerif = {QStringLiteral("Nimbus Roman"), QStringLiteral("DejaVu Serif"),
                            QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UKai CN")};
const QStringList kMono = {QStringLiteral("Nimbus Mono PS"), QStringLiteral("DejaVu Sans Mono"),
                           QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("WenQuanYi Zen Hei Mono")};

// Rows point at the shared lists above, so changing one list changes every name that uses it.
// Those lists are namespace-scope objects, so the first call must not come from another file's
// static initializer, where they may still be empty.
std::vector<WindowsFontFamily> MakeTable() {
    const std::pair<const char*, const QStringList*> rows[] = {
        {"宋体", &kSong},          {"SimSun", &kSong},         {"新宋体", &kSong},
        {"NSimSun", &kSong},       {"宋体-PUA", &kSong},       {"华文宋体", &kSong},
        {"STSong", &kSong},        {"仿宋_GB2312", &kSong},    {"仿宋", &kSong},
        {"FangSong", &kSong},      {"FangSong_GB2312", &kSong}, {"华文仿宋", &kSong},
        {"STFangsong", &kSong},    {"黑体", &kHei},            {"SimHei", &kHei},
        {"微软雅黑", &kHei},       {"Microsoft YaHei", &kHei}, {"华文黑体", &kHei},
        {"STHeiti", &kHei},        {"幼圆", &kHei},            {"YouYuan", &kHei},
        {"楷体_GB2312", &kKai},    {"楷体", &kKai},            {"KaiTi", &kKai},
        {"KaiTi_GB2312", &kKai},   {"华文楷体", &kKai},        {"STKaiti", &kKai},
        {"华文行楷", &kKai},       {"隶书", &kKai},            {"LiSu", &kKai},
        {"Arial", &kSans},         {"Arial Narrow", &kSans},   {"Tahoma", &kSans},
        {"Verdana", &kSans},       {"MS Sans Serif", &kSans},  {"Microsoft Sans Serif", &kSans},
        {"Times New Roman", &kSerif}, {"MS Serif", &kSerif},
        {"Courier New", &kMono},   {"Courier", &kMono},
    };
    std::vector<WindowsFontFamily> table;
    table.reserve(std::size(rows));
    // The literals are read as UTF-8, so this file must stay saved in that encoding or the Chinese
    // names no longer match.
    for (const auto& [name, families] : rows)
        table.push_back({QString::fromUtf8(name), *families});
    return table;
}

}  // namespace

const std::vector<WindowsFontFamily>& WindowsFontFamilies() {
    static const std::vector<WindowsFontFamily> table = MakeTable();
    return table;
}

// The flag has no lock: call this from one thread.
void InstallFontSubstitutions() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    for (const WindowsFontFamily& row : WindowsFontFamilies())
        QFont::insertSubstitutions(row.windowsName, row.installed);
}

QString InstalledFontFamily(const QString& windowsName) {
    for (const WindowsFontFamily& row : WindowsFontFamilies()) {
        // The comparison is exact, including case: "simsun" misses the "SimSun" row and comes back
        // unchanged.
        if (row.windowsName != windowsName)
            continue;
        // List order decides. For "KaiTi" on a machine without "AR PL UKai CN" but with "Noto
        // Serif CJK SC", the second entry is returned.
        for (const QString& family : row.installed) {
            if (QFontDatabase::hasFamily(family))
                return family;
        }
        // The name's row was found but none of its families is installed, so later rows are not
        // searched and the name itself is returned.
        break;
    }
    return windowsName;
}

}  // namespace platform
