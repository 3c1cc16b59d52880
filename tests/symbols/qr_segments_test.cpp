// Segmentation of QR data into numeric, alphanumeric and byte segments:
// their bit costs and the bits they write.
#include "symbols/qr_segments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace symbols;

namespace {

// Splits short texts into segments for a given version and compares the segment list, the
// estimated bits and the bits really written. Texts pass through `Bytes`, which gives a view and
// no copy, so the string has to outlive the call that uses it. `Describe` and `BitText` turn
// results into strings that are easy to compare and read in a failure. The version matters because
// it sets the width of the count fields, and so which split is cheapest.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// "N14" for a numeric segment of 14 characters, A for alphanumeric,
// B for byte, joined by blanks.
std::string Describe(const std::vector<QrSegment>& segments) {
    std::string out;
    for (const QrSegment& s : segments) {
        if (!out.empty())
            out += ' ';
        out += s.mode == QrSegmentMode::Numeric ? 'N' : s.mode == QrSegmentMode::Alphanumeric ? 'A' : 'B';
        out += std::to_string(s.count);
    }
    return out;
}

std::string BitText(const std::vector<std::uint8_t>& bits) {
    std::string out;
    // Each element holds one bit as 0 or 1, so adding it to '0' gives its digit.
    for (std::uint8_t b : bits)
        out += char('0' + b);
    return out;
}

}  // namespace

TEST(QrSegments, CostsAndSegmentsByContent) {
    struct Row { const char* name; std::string text; int version; int bits; const char* segments; };
    const std::string chinese = "二维码";  // 9 bytes of UTF-8
    // A cost is 4 mode bits, a count field and the data for each segment, plus 4 bits of
    // terminator. Twenty digits take 4 + 10 + 6 * 10 + 7 + 4 = 85. Splitting
    // "ABC12345678901234DEF" costs 125 bits against 127 as one alphanumeric segment, whereas
    // "abc123def" would grow from 88 to 100.
    const Row rows[] = {
        {"empty", "", 1, 4, ""},
        {"twenty digits", std::string(20, '7'), 1, 85, "N20"},
        {"fourteen letters", "QRCODEVELMORAX", 1, 94, "A14"},
        {"same in lower case", "qrcodevelmorax", 1, 128, "B14"},
        {"alphanumeric signs", "AB $%*+-./:", 1, 4 + 9 + 5 * 11 + 6 + 4, "A11"},
        {"letters digits letters", "ABC12345678901234DEF", 1, 30 + 61 + 30 + 4, "A3 N14 A3"},
        {"lower case then digits", "abc123456789012345", 1, 12 + 24 + 14 + 50 + 4, "B3 N15"},
        {"short digit run stays in bytes", "abc123def", 1, 12 + 72 + 4, "B9"},
        {"Chinese UTF-8", chinese, 1, 12 + 72 + 4, "B9"},
        {"byte header grows from version 10", "abc", 10, 20 + 24 + 4, "B3"},
        {"numeric count grows by version group", std::string(20, '1'), 27, 4 + 14 + 60 + 7 + 4, "N20"},
        {"byte segment cut at 255 in versions 1-9", std::string(300, 'x'), 9, 12 + 255 * 8 + 12 + 45 * 8 + 4,
         "B255 B45"},
        {"no cut at 300 bytes from version 10", std::string(300, 'x'), 10, 20 + 300 * 8 + 4, "B300"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Describe(Segment(Bytes(r.text), r.version)), r.segments);
        // The estimate must equal the written length exactly, terminator included, because a
        // version chosen from it would otherwise not fit the data.
        EXPECT_EQ(EstimateSegmentBits(Bytes(r.text), r.version), r.bits);
        std::vector<std::uint8_t> bits;
        EXPECT_EQ(EncodeSegments(bits, Bytes(r.text), r.version), r.bits);
        EXPECT_EQ(int(bits.size()), r.bits);
    }
}

TEST(QrSegments, BitsWritten) {
    struct Row { const char* text; const char* bits; };
    // Digits go in threes: 012 becomes 12 in ten bits, and the last two, 67, take seven. Letters
    // go in pairs: AC is 10 * 45 + 12 = 462 in eleven bits, and the single 2 takes six.
    const Row rows[] = {
        // The standard's examples, each followed by the terminator.
        {"01234567", "0001 0000001000 0000001100 0101011001 1000011 0000"},
        {"AC-42", "0010 000000101 00111001110 11100111001 000010 0000"},
        {"a", "0100 00000001 01100001 0000"},
        {"", "0000"},
    };
    for (const Row& r : rows) {
        std::string expected = r.bits;
        // The blanks only set off mode, count, data and terminator for the reader.
        std::erase(expected, ' ');
        std::vector<std::uint8_t> bits;
        // The temporary string behind the view lasts until the end of this statement, which covers
        // the whole call.
        EncodeSegments(bits, Bytes(r.text), 1);
        EXPECT_EQ(BitText(bits), expected) << r.text;
    }
}

TEST(QrSegments, LargestCountsByGroup) {
    struct Row { QrSegmentMode mode; int counts[3]; };
    // Each number is the largest that fits its count field: 10 bits give 1023, 9 give 511 and 8
    // give 255. The last is why long byte segments are cut in the first group.
    const Row rows[] = {
        {QrSegmentMode::Numeric, {1023, 4095, 16383}},
        {QrSegmentMode::Alphanumeric, {511, 2047, 8191}},
        {QrSegmentMode::Byte, {255, 65535, 65535}},
    };
    for (const Row& r : rows)
        for (int g = 0; g < 3; ++g)
            EXPECT_EQ(LargestCount(r.mode, g), r.counts[g]) << int(r.mode) << " group " << g;
    // The values on both sides of each boundary are tested: 9 and 10, then 26 and 27.
    EXPECT_EQ(VersionGroup(9), 0);
    EXPECT_EQ(VersionGroup(10), 1);
    EXPECT_EQ(VersionGroup(26), 1);
    EXPECT_EQ(VersionGroup(27), 2);
}
