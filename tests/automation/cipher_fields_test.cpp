// The cipher-zone dialog's fields read as settings, or refused with the
// message the user sees: only settings that read back from the format's
// option list unchanged, and whose text a box can hold, get through.
#include "automation/cipher_fields.h"

#include "store/format_options.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using automation::CipherSettings;

const QString kCrLf = QStringLiteral("\r\n");

TEST(CipherFields, TakenOrRefused) {
    const QString range = automation::kCipherCountRangeMessage;
    const QString tooLong = automation::kCipherTooLongMessage;
    const QString badText = store::kInvalidOptionTextMessage;
    const struct {
        const char *charset, *perSegment, *segments, *separator;
        std::optional<CipherSettings> settings;  // nothing: refused
        QString refusal;
    } rows[] = {
        {"0123456789+-*/><", "21", "4", "\r\n", CipherSettings{}, ""},
        // The numbers at the start of the fields, halves to even; no
        // number is 0, and so are empty segments.
        {"AB", "2.5", "3.5", "-", CipherSettings{"AB", 2, 4, "-"}, ""},
        {"AB", "7x", "", "", CipherSettings{"AB", 7, 0, ""}, ""},
        {"AB", "-5", "abc", " ", CipherSettings{"AB", -5, 0, " "}, ""},
        {"", "0", "9999", "", CipherSettings{"", 0, 9999, ""}, ""},
        // Up to the limit of the whole text, separators included.
        {"AB", "9999", "1", "\r\n", CipherSettings{"AB", 9999, 1, kCrLf}, ""},
        {"AB", "99", "101", "", CipherSettings{"AB", 99, 101, ""}, ""},
        {"AB", "99", "101", "x", std::nullopt, tooLong},
        {"AB", "9999", "9999", "\r\n", std::nullopt, tooLong},
        {"AB", "0", "9999", "/", CipherSettings{"AB", 0, 9999, "/"}, ""},
        {"AB", "0", "9999", "//", std::nullopt, tooLong},
        // Four characters still reach beyond 16 bits.
        {"AB", "1e10", "4", "-", std::nullopt, range},
        {"AB", "21", "-1e9", "-", std::nullopt, range},
        {"AB", "&HFFFF&", "4", "-", std::nullopt, range},
        // Texts that would break the option list or the stored form.
        {"A|B", "21", "4", "-", std::nullopt, badText},
        {"AB", "21", "4", "|", std::nullopt, badText},
        {"A{[]}B", "21", "4", "-", std::nullopt, badText},
        {"AB", "21", "4", "{[]}", std::nullopt, badText},
        // "{[" or "]}" alone breaks nothing.
        {"A{[B", "21", "4", "]}", CipherSettings{"A{[B", 21, 4, "]}"}, ""},
    };
    for (const auto& row : rows) {
        const automation::CipherFieldsReading reading =
            automation::ReadCipherFields(QString::fromUtf8(row.charset), QString::fromUtf8(row.perSegment),
                                         QString::fromUtf8(row.segments), QString::fromUtf8(row.separator));
        const std::string what = std::string(row.charset) + " " + row.perSegment + " " + row.segments;
        EXPECT_EQ(reading.settings, row.settings) << what;
        EXPECT_EQ(reading.refusal, row.refusal) << what;
    }
}

}  // namespace
