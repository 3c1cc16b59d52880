// The finished QR module matrix: version choice, padding, blocks and
// interleaving, and the function patterns and information of the symbol.
#include "symbols/qr_code.h"
#include "symbols/qr_matrix.h"
#include "symbols/qr_tables.h"

#include <gtest/gtest.h>

#include <bitset>
#include <numeric>
#include <string>
#include <vector>

using namespace symbols;

namespace {

// A view, not a copy: the string must outlive the span. A temporary passed within one call
// expression lives long enough.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

QrEncodeResult EncodeL(const std::string& text, int version = QRCode::kAutomaticVersion) {
    return QRCode().Encode(Bytes(text), version, kQrLevelL, QRCode::kDefaultMask);
}

// The 15 format bits read from one of the two copies, bit 14 first.
std::string FormatCopy(const QrSymbol& q, bool second) {
    // Coordinates are (x, y) with (0, 0) at the top left. The first copy runs along row 8 and then
    // up column 8 around the top-left finder, stepping over x = 6 and y = 6, where the timing
    // patterns lie.
    const int s = q.size;
    std::vector<std::pair<int, int>> at;  // bit 14 down to 0
    if (!second) {
        for (int x = 0; x <= 5; ++x) at.push_back({x, 8});
        at.push_back({7, 8});
        at.push_back({8, 8});
        at.push_back({8, 7});
        for (int y = 5; y >= 0; --y) at.push_back({8, y});
    } else {
        // The second copy is split: seven bits up column 8 from the bottom edge, then eight along
        // row 8 to the right edge. The column stops at s - 7 because (8, s - 8) is the fixed dark
        // module, not a format bit.
        for (int y = s - 1; y >= s - 7; --y) at.push_back({8, y});
        for (int x = s - 8; x <= s - 1; ++x) at.push_back({x, 8});
    }
    std::string bits;
    for (auto [x, y] : at)
        bits += q.Dark(x, y) ? '1' : '0';
    return bits;
}

// The 18 version bits, most significant first, from the block beside the
// top-right finder (transposed = the one beside the bottom-left finder).
std::string VersionBlock(const QrSymbol& q, bool transposed) {
    std::string bits;
    for (int i = 17; i >= 0; --i) {
        // The block is 3 modules by 6, with bit i at offset i % 3 across and i / 3 down. At
        // version 7, size 45, bit 17 is read at (36, 5) and bit 0 at (34, 0); the transposed block
        // swaps x and y.
        const int a = q.size - 11 + i % 3, b = i / 3;
        bits += (transposed ? q.Dark(b, a) : q.Dark(a, b)) ? '1' : '0';
    }
    return bits;
}

}  // namespace

TEST(QrCode, SmallestVersionAtLevelL) {
    struct Row { const char* name; std::string text; int version; };
    // The rows sit on both sides of a capacity limit. Version 1-L holds 152 bits: 17 bytes need 4
    // + 8 + 136 = 148, and 18 need 156. Digits and upper-case text go further because they are
    // packed more tightly: 41 digits take 151 bits, 25 letters also 151.
    const Row rows[] = {
        {"empty", "", 1},
        {"17 bytes", std::string(17, 'x'), 1},
        {"18 bytes", std::string(18, 'x'), 2},
        {"32 bytes", std::string(32, 'x'), 2},
        {"33 bytes", std::string(33, 'x'), 3},
        {"41 digits", std::string(41, '5'), 1},
        {"42 digits", std::string(42, '5'), 2},
        {"25 upper-case", std::string(25, 'Q'), 1},
        {"26 upper-case", std::string(26, 'Q'), 2},
        {"230 bytes, last of versions 1-9", std::string(230, 'x'), 9},
        {"231 bytes", std::string(231, 'x'), 10},
        {"2953 bytes", std::string(2953, 'x'), 40},
        {"7089 digits", std::string(7089, '0'), 40},
        {"4296 upper-case", std::string(4296, 'Z'), 40},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QrEncodeResult result = EncodeL(r.text);
        // Stops here when there is no symbol, as the lines below dereference it.
        ASSERT_TRUE(result.symbol);
        EXPECT_EQ(result.error, QrEncodeError::None);
        EXPECT_EQ(result.symbol->version, r.version);
        EXPECT_EQ(result.symbol->size, SymbolSize(r.version));
        EXPECT_EQ(int(result.symbol->modules.size()), result.symbol->size * result.symbol->size);
    }
}

TEST(QrCode, DataThatFitsNoSymbol) {
    struct Row { const char* name; std::string text; int version; QrEncodeError error; };
    // Version 0 leaves the choice to the encoder, so those rows exceed even version 40. A forced
    // version is not raised to make the data fit, and a negative one has its own error.
    const Row rows[] = {
        {"2954 bytes", std::string(2954, 'x'), 0, QrEncodeError::DataTooLong},
        {"3000 lower-case letters", std::string(3000, 'a'), 0, QrEncodeError::DataTooLong},
        {"7090 digits", std::string(7090, '0'), 0, QrEncodeError::DataTooLong},
        {"forced version too small", std::string(18, 'x'), 1, QrEncodeError::DataTooLong},
        {"negative version", "abc", -1, QrEncodeError::NegativeVersion},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const QrEncodeResult result = EncodeL(r.text, r.version);
        EXPECT_FALSE(result.symbol);
        EXPECT_EQ(result.error, r.error);
    }
}

TEST(QrCode, ForcedAndOutOfRangeVersions) {
    struct Row { int asked, got; };
    // A version above 40 is no error: it falls back to the automatic choice, which for three bytes
    // is 1.
    const Row rows[] = {{5, 5}, {40, 40}, {41, 1}, {1000, 1}};
    for (const Row& r : rows)
        EXPECT_EQ(EncodeL("abc", r.asked).symbol->version, r.got) << r.asked;
}

TEST(QrCode, LevelAndMaskArguments) {
    struct Row { int level, mask, levelIndex, maskUsed; };
    // Levels 1 to 4 map to indices 0 to 3, and other levels to index 1. Masks 0 to 7 are kept,
    // while -1 and 8 become 0.
    const Row rows[] = {{1, -1, 0, 0}, {2, 3, 1, 3}, {3, 7, 2, 7}, {4, 8, 3, 0}, {0, 5, 1, 5}, {9, 1, 1, 1}};
    for (const Row& r : rows) {
        const auto symbol = QRCode().Encode(Bytes("LEVEL"), 0, r.level, r.mask).symbol;
        ASSERT_TRUE(symbol);
        EXPECT_EQ(symbol->levelIndex, r.levelIndex) << r.level;
        EXPECT_EQ(symbol->mask, r.maskUsed) << r.mask;
        EXPECT_EQ(FormatCopy(*symbol, false), std::bitset<15>(FormatBits(r.levelIndex, r.maskUsed)).to_string());
    }
}

TEST(QrCode, EmptyDataIsTerminatorAndPadding) {
    const std::vector<std::uint8_t> codewords = QRCode().DataCodewordsFor({}, 1, 0);
    // Empty data gets no mode or count header: the first codeword is the four terminator bits
    // filled up with zeros. The pad codewords 236 and 17 then alternate, with 236 at the odd
    // indices.
    std::vector<std::uint8_t> expected{0};
    while (expected.size() < 19)
        expected.push_back(expected.size() % 2 ? 236 : 17);
    EXPECT_EQ(codewords, expected);
}

TEST(QrCode, FullCapacityWithAndWithoutRoomForTheTerminator) {
    QRCode encoder;
    // 17 bytes leave version 1-L exactly the four terminator bits.
    const std::string bytes(17, 'x');
    const std::vector<std::uint8_t> full = encoder.DataCodewordsFor(Bytes(bytes), 1, 0);
    ASSERT_EQ(full.size(), 19u);
    EXPECT_EQ(full[0], 0x41);   // 0100, then the count 00010001 ...
    EXPECT_EQ(full[1], 0x17);   // ... and the top of 'x'
    EXPECT_EQ(full[18], 0x80);  // the low nibble of 'x', then the terminator
    // 41 digits take 151 of the 152 bits: one terminator bit, no padding.
    const std::string digits = std::string(39, '0') + "99";
    // Header and 13 groups of three digits take 4 + 10 + 130 = 144 bits, exactly 18 codewords, so
    // the final 99 opens the last one: 1100011 and a single 0 make 0xC6.
    const std::vector<std::uint8_t> cut = encoder.DataCodewordsFor(Bytes(digits), 1, 0);
    ASSERT_EQ(cut.size(), 19u);
    EXPECT_EQ(cut[18], 0xC6);  // 99 in seven bits, then one 0
}

TEST(QrCode, WorkedExampleCodewords) {
    // "HELLO WORLD" at version 1-M: the data and check codewords of the
    // well-known worked example.
    QRCode encoder;
    const std::string text = "HELLO WORLD";
    // The last argument is a level index, so 1 means M here, whereas Encode takes 2 for M. The
    // text needs 4 + 9 + 61 = 74 bits; terminator and zero fill bring it to ten codewords, and six
    // pads complete the 16.
    const std::vector<std::uint8_t> data = encoder.DataCodewordsFor(Bytes(text), 1, 1);
    const std::vector<std::uint8_t> expectedData = {32, 91, 11, 120, 209, 114, 220, 77,
                                                    67, 64, 236, 17, 236, 17, 236, 17};
    EXPECT_EQ(data, expectedData);
    std::vector<std::uint8_t> expectedAll = expectedData;
    for (int c : {196, 35, 39, 119, 235, 215, 231, 226, 93, 23})
        expectedAll.push_back(std::uint8_t(c));
    // Version 1-M has a single block, so interleaving leaves the data in order and the ten check
    // codewords simply follow.
    EXPECT_EQ(encoder.InterleaveWithChecks(data, 1, 1), expectedAll);
}

TEST(QrCode, ShortBlocksFirstInTheInterleaving) {
    // Version 5-Q: 62 data codewords in blocks of 15, 15, 16, 16.
    std::vector<std::uint8_t> data(62);
    // Each codeword equals its own index, so the output shows directly where it came from. The
    // blocks start at 0, 15, 30 and 46.
    std::iota(data.begin(), data.end(), 0);
    const std::vector<std::uint8_t> all = QRCode().InterleaveWithChecks(data, 5, 2);
    // 62 data codewords and 18 checks for each of the four blocks.
    ASSERT_EQ(all.size(), 134u);
    const std::vector<std::uint8_t> firstRound(all.begin(), all.begin() + 4);
    EXPECT_EQ(firstRound, (std::vector<std::uint8_t>{0, 15, 30, 46}));
    // Fourteen rounds of four fill the first 56 places. The fifteenth takes the last codeword of
    // the short blocks, and the sixteenth finds only the long blocks still filled, giving 45 and
    // 61.
    const std::vector<std::uint8_t> fifteenth(all.begin() + 56, all.begin() + 62);
    EXPECT_EQ(fifteenth, (std::vector<std::uint8_t>{14, 29, 44, 60, 45, 61}));
}

TEST(QrCode, FormatInformationInBothCopies) {
    const QrSymbol q = *EncodeL("format").symbol;
    // The format bits of level L with mask 0.
    EXPECT_EQ(FormatCopy(q, false), "111011111000100");
    EXPECT_EQ(FormatCopy(q, true), "111011111000100");
    // This module is bit 7 of the second copy, while the next check is on the fixed dark module
    // that FormatCopy leaves out.
    EXPECT_TRUE(q.Dark(q.size - 8, 8));
    EXPECT_TRUE(q.Dark(8, q.size - 8));
}

TEST(QrCode, VersionInformationInBothBlocks) {
    struct Row { int version; const char* bits; };
    // Version information exists from version 7 on. Its first six bits are the version itself,
    // 000111 for 7 and 101000 for 40, followed by twelve check bits.
    const Row rows[] = {{7, "000111110010010100"}, {40, "101000110001101001"}};
    for (const Row& r : rows) {
        const QrSymbol q = *EncodeL("version", r.version).symbol;
        EXPECT_EQ(VersionBlock(q, false), r.bits) << r.version;
        EXPECT_EQ(VersionBlock(q, true), r.bits) << r.version;
    }
}

TEST(QrCode, FunctionPatternsSurviveInTheSymbol) {
    for (int version : {1, 2, 7, 22, 40}) {
        SCOPED_TRACE(version);
        // The text is 17 bytes, the most that version 1-L holds; a longer one would leave no
        // symbol to dereference for the first version in the list.
        const QrSymbol q = *EncodeL("function patterns", version).symbol;
        ModuleMatrix patterns(q.size);
        DrawFunctionPatterns(patterns, version);
        for (int y = 0; y < q.size; ++y)
            for (int x = 0; x < q.size; ++x) {
                const auto m = patterns.At(x, y);
                const int s = q.size;
                // Format and version modules are left out because their values are checked by the
                // tests above. The area also covers the dark module and the two timing modules
                // that cross row 8 and column 8.
                const bool format = (x == 8 && (y <= 8 || y >= s - 8)) ||
                                    (y == 8 && (x <= 8 || x >= s - 8));
                const bool versionArea =
                    version >= 7 && ((x >= s - 11 && x <= s - 9 && y <= 5) ||
                                     (y >= s - 11 && y <= s - 9 && x <= 5));
                const bool formatOrVersion = format || versionArea;
                // Free modules carry data and may have either colour. The others must match
                // exactly, which also shows that neither data placement nor the mask changed them.
                if (m != ModuleMatrix::kFree && !formatOrVersion) {
                    ASSERT_EQ(q.Dark(x, y), m == ModuleMatrix::kDark) << x << "," << y;
                }
            }
    }
}
