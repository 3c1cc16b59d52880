// `CipherZoneSettings` in their stored form: item 12 of a format's options.
#include "automation/cipher_settings.h"

#include <gtest/gtest.h>

namespace {

using automation::CipherSettings;

const QString kDefaultCharset = QStringLiteral("0123456789+-*/><");
const QString kCrLf = QStringLiteral("\r\n");

TEST(CipherSettings, StoredFormsReadBack) {
    struct Case {
        const char* stored;
        CipherSettings expected;
    };
    const Case cases[] = {
        {"", {kDefaultCharset, 21, 4, kCrLf}},
        // Only a charset: the rest keeps its defaults.
        {"ABC", {"ABC", 21, 4, kCrLf}},
        {"ABC{[]}5", {"ABC", 5, 4, kCrLf}},
        // Piece 0 is the charset even when empty.
        {"{[]}8{[]}2{[]}-", {"", 8, 2, "-"}},
        // Numbers: the one at the start, halves to even; none gives 0.
        {"X{[]}2.5{[]}3.5{[]}", {"X", 2, 4, ""}},
        {"X{[]} 12abc{[]}abc", {"X", 12, 0, kCrLf}},
        {"X{[]}-3{[]}0", {"X", -3, 0, kCrLf}},
        // Beyond 16 bits: that field keeps its default.
        {"X{[]}32768{[]}1e10", {"X", 21, 4, kCrLf}},
        {"X{[]}32767{[]}-32768", {"X", 32767, -32768, kCrLf}},
        // The separator is taken exactly; further pieces are not read.
        {"X{[]}1{[]}1{[]} ; {[]}junk", {"X", 1, 1, " ; "}},
    };
    for (const Case& c : cases) {
        const QString stored = QString::fromUtf8(c.stored);
        EXPECT_EQ(automation::ParsedCipherSettings(stored), c.expected) << stored.toStdString();
    }
}

TEST(CipherSettings, DefaultsInStoredForm) {
    EXPECT_EQ(automation::CipherSettingsText(CipherSettings{}),
              QStringLiteral("0123456789+-*/><{[]}21{[]}4{[]}\r\n"));
}

TEST(CipherSettings, ProgramWideSettingsRoundTrip) {
    automation::ParseCipherSettings(QStringLiteral("AB|?{[]}7{[]}3{[]}//"));
    EXPECT_EQ(automation::CipherZoneSettings, (CipherSettings{"AB|?", 7, 3, "//"}));
    EXPECT_EQ(automation::CipherSettingsString(), QStringLiteral("AB|?{[]}7{[]}3{[]}//"));

    // Every parse starts from the defaults.
    automation::ParseCipherSettings(QString());
    EXPECT_EQ(automation::CipherZoneSettings, CipherSettings{});
}

TEST(CipherSettings, StorableOnlyWithoutListSeparators) {
    struct Case {
        const char* charset;
        const char* separator;
        bool storable;
    };
    const Case cases[] = {
        {"0123456789+-*/><", "\r\n", true},
        {"", "", true},
        {"[]{}", "{[}", true},
        {"A|B", "\r\n", false},
        {"AB", "|", false},
        {"A{[]}B", "\r\n", false},
        {"AB", "-{[]}-", false},
    };
    for (const Case& c : cases) {
        CipherSettings settings;
        settings.charset = QString::fromUtf8(c.charset);
        settings.separator = QString::fromUtf8(c.separator);
        EXPECT_EQ(automation::IsStorableCipherSettings(settings), c.storable) << c.charset << " / " << c.separator;
    }
}

}  // namespace
