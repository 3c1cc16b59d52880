#include "platform/text/text_codec.h"

#include <gtest/gtest.h>

namespace {

using platform::DecodeCsvBytes;
using platform::DecodeGb18030;
using platform::EncodeCp936;

TEST(TextCodec, Cp936RoundTripsThroughGb18030) {
    const QString text = QStringLiteral("金额，€ 1,234.50\r\n贰零贰肆");
    const platform::EncodedText encoded = EncodeCp936(text);
    ASSERT_TRUE(encoded.ok);
    EXPECT_EQ(encoded.bytes.left(4), QByteArray("\xBD\xF0\xB6\xEE"));  // 金额
    EXPECT_TRUE(encoded.bytes.contains('\x80'));                        // the euro sign
    const platform::DecodedText decoded = DecodeGb18030(encoded.bytes);
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.text, text);
}

TEST(TextCodec, CharacterWithoutCodeIsNamed) {
    struct Case {
        QString text;
        qsizetype badIndex;
    };
    const Case cases[] = {
        {QStringLiteral("ab😀c"), 2},                 // a surrogate pair
        {QStringLiteral("中文") + QChar(0x0E01), 2},   // Thai
        {QStringLiteral("x") + QChar(0x20AC) + QChar(0x2603), 2},
    };
    for (const Case& c : cases) {
        const platform::EncodedText encoded = EncodeCp936(c.text);
        EXPECT_FALSE(encoded.ok) << c.text.toStdString();
        EXPECT_TRUE(encoded.bytes.isEmpty());
        EXPECT_EQ(encoded.badIndex, c.badIndex) << c.text.toStdString();
    }
}

TEST(TextCodec, BadBytesAreFoundByOffset) {
    struct Case {
        const char* what;
        platform::DecodedText decoded;
        qsizetype badOffset;
        qsizetype badIndex;
    };
    const Case cases[] = {
        {"GBK", DecodeGb18030(QByteArray("\xD6\xD0" "ab\xFF\xFF" "c", 7)), 4, 3},
        // A sequence cut short at the end is refused, not dropped.
        {"GBK cut short", DecodeGb18030(QByteArray("\xD6\xD0" "ab\xD6")), 4, 3},
        {"UTF-8 with its mark cut short", DecodeCsvBytes(QByteArray("\xEF\xBB\xBF" "ab\xE4\xB8")), 5, 2},
        {"UTF-16 with an odd byte", DecodeCsvBytes(QByteArray("\xFF\xFE" "a\0b", 5)), 4, 1},
        {"UTF-16 with a lone surrogate", DecodeCsvBytes(QByteArray("\xFE\xFF\0a\xD8\x00\0b", 8)), 4, 1},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.decoded.ok) << c.what;
        EXPECT_EQ(c.decoded.badOffset, c.badOffset) << c.what;
        EXPECT_EQ(c.decoded.badIndex, c.badIndex) << c.what;
    }
}

TEST(TextCodec, CsvBytesPreferUtf8) {
    const QString text = QStringLiteral("名称,金额");
    EXPECT_EQ(DecodeCsvBytes(text.toUtf8()).text, text);
    EXPECT_EQ(DecodeCsvBytes(QByteArray("\xEF\xBB\xBF") + text.toUtf8()).text, text);
    EXPECT_EQ(DecodeCsvBytes(EncodeCp936(text).bytes).text, text);
    EXPECT_FALSE(DecodeCsvBytes(QByteArray("a,\xFF\xFF\n", 5)).ok);
    // UTF-16 after its mark, either byte order, a pair of surrogates kept.
    const QString wide = text + QStringLiteral("\t\U0001F600");
    QByteArray little("\xFF\xFE");
    QByteArray big("\xFE\xFF");
    for (const QChar c : wide) {
        little += char(c.unicode() & 0xFF);
        little += char(c.unicode() >> 8);
        big += char(c.unicode() >> 8);
        big += char(c.unicode() & 0xFF);
    }
    EXPECT_EQ(DecodeCsvBytes(little).text, wide);
    EXPECT_EQ(DecodeCsvBytes(big).text, wide);
}

// Short texts whose bytes are valid both ways, read in the encoding they
// were written in: Vietnamese syllables beside other words and names, ß in
// a word of capitals, half-width katakana, Greek and Russian letters alone
// beside digits and letters as units and designators write them; and GBK's
// hanzi that UTF-8 reads as a soft hyphen, as accented letters alone or
// beside one letter (one hanzi, two one-hanzi cells, Q毛), as an accented
// or archaic Greek letter (为 is Ϊ) or a Russian letter beside a letter.
TEST(TextCodec, CsvBytesValidBothWays) {
    const struct {
        const char* text;
        bool utf8;
    } cases[] = {
        {"sgù ê", true},     {"sóc ý", true},    {"xã đi", true},      {"Phan Anh Ý", true}, {"Vũ Lan", true},
        {"STRAßE 12", true}, {"ｶﾀｶﾅ 12", true},  {"CLJ颅9", false},     {"媒", false},
        {"茫 猫", false},    {"木,目", false},   {"Q毛,茂B", false},
        {"22μF", true},      {"4.7kΩ", true},    {"α13", true},        {"С91", true},        {"К50", true},
        {"10 µΩ", true},     {"25°С", true},     {"Δ=5", true},        {"π/2", true},        {"R(Ω)", true},
        {"TNFα", true},      {"为3", false},     {"系2", false},       {"校A", false},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QByteArray bytes = c.utf8 ? text.toUtf8() : EncodeCp936(text).bytes;
        ASSERT_TRUE(QString::fromUtf8(bytes).toUtf8() == bytes && DecodeGb18030(bytes).ok) << c.text;
        EXPECT_EQ(DecodeCsvBytes(bytes).text, text) << c.text;
    }
}

QByteArray Utf16(QStringView text, bool bigEndian) {
    QByteArray bytes;
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// UTF-16 without a byte-order mark is read where its zero bytes prove the
// byte order: a separator or line end, or ASCII in half the characters.
// Else it is refused as such: a hanzi whose low byte is zero (刀 is 52 00,
// "R" the other way round) beside one other character, an odd byte, a
// zero byte in GBK text, a NUL character.
TEST(TextCodec, CsvBytesUtf16WithoutMark) {
    const struct {
        const char* text;
        bool read;
    } cases[] = {
        {"a,b", true},  {"22μF", true},  {"名称,金额\r\n甲,1", true}, {"刀李", false},
        {"李昀", false}, {"8万", false},  {"\U0001F600,x", true},
    };
    for (const auto& c : cases) {
        for (const bool bigEndian : {false, true}) {
            const QString text = QString::fromUtf8(c.text);
            const platform::DecodedText decoded = DecodeCsvBytes(Utf16(text, bigEndian));
            EXPECT_EQ(decoded.ok, c.read) << c.text << bigEndian;
            EXPECT_EQ(decoded.unmarkedUtf16, !c.read) << c.text << bigEndian;
            if (c.read) {
                EXPECT_EQ(decoded.text, text) << c.text << bigEndian;
            }
        }
    }
    const QByteArray refused[] = {
        Utf16(u"a,b", false) + 'c',                       // an odd byte at the end
        EncodeCp936(QStringLiteral("名称,")).bytes + '\0',  // a zero in GBK text
        Utf16(QStringView(u"a,\0b", 4), false),          // a NUL character
    };
    for (const QByteArray& bytes : refused) {
        const platform::DecodedText decoded = DecodeCsvBytes(bytes);
        EXPECT_FALSE(decoded.ok) << bytes.toHex().constData();
        EXPECT_TRUE(decoded.unmarkedUtf16) << bytes.toHex().constData();
        EXPECT_EQ(decoded.badOffset, bytes.indexOf('\0')) << bytes.toHex().constData();
    }
}

}  // namespace
