// QR Code sizes, tables, alignment centres and BCH-coded information,
// against the values listed in ISO/IEC 18004.
#include "symbols/qr_matrix.h"
#include "symbols/qr_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <string>
#include <vector>

using namespace symbols;

// The rows sample small, middle and large versions, and each row's columns depend on one another.
// Size grows by 4 per version from 21, so version 7 gives 21 + 6 * 4 = 45. Codewords are the raw
// modules divided by 8 and rounded down: version 2 has 359 modules, which make 44 codewords with 7
// modules left over.
TEST(QrTables, SizesAndRawCapacity) {
    struct Row { int version, size, rawModules, rawCodewords; };
    const Row rows[] = {
        {1, 21, 208, 26},       {2, 25, 359, 44},       {6, 41, 1383, 172},
        {7, 45, 1568, 196},     {14, 73, 4651, 581},    {21, 101, 9252, 1156},
        {28, 129, 15371, 1921}, {35, 157, 23008, 2876}, {40, 177, 29648, 3706},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.version);
        EXPECT_EQ(SymbolSize(r.version), r.size);
        EXPECT_EQ(NumRawDataModules(r.version), r.rawModules);
        EXPECT_EQ(NumRawCodewords(r.version), r.rawCodewords);
    }
}

TEST(QrTables, BlocksAndDataCodewordsByLevel) {
    // Array positions 0 to 3 are the level indexes passed to the functions, in the order L, M, Q,
    // H. The last column follows from the others: raw codewords minus blocks times checks. For
    // version 5 at index 2 that is 134 - 4 * 18 = 62, so a changed entry has to stay consistent
    // across all three arrays.
    struct Row { int version; int blocks[4]; int checks[4]; int data[4]; };
    const Row rows[] = {
        {1, {1, 1, 1, 1}, {7, 10, 13, 17}, {19, 16, 13, 9}},
        {5, {1, 2, 4, 4}, {26, 24, 18, 22}, {108, 86, 62, 46}},
        {10, {4, 5, 8, 8}, {18, 26, 24, 28}, {274, 216, 154, 122}},
        {27, {12, 25, 34, 40}, {30, 28, 30, 30}, {1468, 1128, 808, 628}},
        {40, {25, 49, 68, 81}, {30, 28, 30, 30}, {2956, 2334, 1666, 1276}},
    };
    for (const Row& r : rows) {
        for (int level = 0; level < 4; ++level) {
            // Names both loop indexes in a failure message, since the three expectations below
            // look alike for all pairs.
            SCOPED_TRACE(testing::Message() << "version " << r.version << " level " << level);
            EXPECT_EQ(BlockCount(r.version, level), r.blocks[level]);
            EXPECT_EQ(CheckCodewordsPerBlock(r.version, level), r.checks[level]);
            EXPECT_EQ(DataCodewords(r.version, level), r.data[level]);
        }
    }
}

TEST(QrTables, AlignmentCentresOfEveryVersion) {
    // ISO/IEC 18004 annex E, versions 2 to 40.
    const std::vector<std::vector<int>> standard = {
        {6, 18}, {6, 22}, {6, 26}, {6, 30}, {6, 34},
        {6, 22, 38}, {6, 24, 42}, {6, 26, 46}, {6, 28, 50}, {6, 30, 54},
        {6, 32, 58}, {6, 34, 62}, {6, 26, 46, 66}, {6, 26, 48, 70},
        {6, 26, 50, 74}, {6, 30, 54, 78}, {6, 30, 56, 82}, {6, 30, 58, 86},
        {6, 34, 62, 90}, {6, 28, 50, 72, 94}, {6, 26, 50, 74, 98},
        {6, 30, 54, 78, 102}, {6, 28, 54, 80, 106}, {6, 32, 58, 84, 110},
        {6, 30, 58, 86, 114}, {6, 34, 62, 90, 118}, {6, 26, 50, 74, 98, 122},
        {6, 30, 54, 78, 102, 126}, {6, 26, 52, 78, 104, 130},
        {6, 30, 56, 82, 108, 134}, {6, 34, 60, 86, 112, 138},
        {6, 30, 58, 86, 114, 142}, {6, 34, 62, 90, 118, 146},
        {6, 30, 54, 78, 102, 126, 150}, {6, 24, 50, 76, 102, 128, 154},
        {6, 28, 54, 80, 106, 132, 158}, {6, 32, 58, 84, 110, 136, 162},
        {6, 26, 54, 82, 110, 138, 166}, {6, 30, 58, 86, 114, 142, 170},
    };
    // Version 1 has no alignment patterns, so it is checked apart from the table, whose first
    // entry is version 2; hence the index v - 2 below.
    EXPECT_TRUE(AlignmentCentres(1).empty());
    for (int v = 2; v <= 40; ++v)
        EXPECT_EQ(AlignmentCentres(v), standard[v - 2]) << "version " << v;
}

TEST(QrTables, AlignmentPatternsDrawnWhereTheyBelong) {
    // (cx, cy) of every pattern: none on the finders.
    struct Row { int version; std::vector<std::pair<int, int>> centres; };
    // Centres are the pairs of the version's coordinates minus the three that fall on finders.
    // Version 7 has 6, 22 and 38, giving 9 pairs; dropping (6, 6), (38, 6) and (6, 38) leaves the
    // 6 listed.
    const Row rows[] = {
        {1, {}},
        {2, {{18, 18}}},
        {6, {{34, 34}}},
        {7, {{22, 22}, {38, 22}, {22, 38}, {38, 38}, {22, 6}, {6, 22}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.version);
        ModuleMatrix m(SymbolSize(r.version));
        // Only function patterns are drawn, with no data placed, so data modules cannot form a
        // lookalike of an alignment pattern.
        DrawFunctionPatterns(m, r.version);
        const int s = m.Size();
        // An alignment centre is a dark module ringed by light ones; the
        // finder centres are ringed by dark modules, timing modules are not
        // ringed at all.
        std::vector<std::pair<int, int>> found;
        // The margin of 2 keeps the reads at x - 2 and y - 2 inside the matrix. It loses no
        // centre, because the outermost ones lie 6 modules from an edge.
        for (int y = 2; y < s - 2; ++y)
            for (int x = 2; x < s - 2; ++x) {
                bool ringLight = true;
                // Covers the three modules above and the three below, corners included; the left
                // and right neighbours follow separately.
                for (int d = -1; d <= 1; ++d)
                    ringLight = ringLight && m.At(x + d, y - 1) == ModuleMatrix::kLight &&
                                m.At(x + d, y + 1) == ModuleMatrix::kLight;
                ringLight = ringLight && m.At(x - 1, y) == ModuleMatrix::kLight &&
                            m.At(x + 1, y) == ModuleMatrix::kLight;
                // The extra look at (x - 2, y - 2) requires a corner of the dark outer square, so
                // a lone dark module among light ones is not counted.
                if (m.At(x, y) == ModuleMatrix::kDark && ringLight &&
                    m.At(x - 2, y - 2) == ModuleMatrix::kDark)
                    found.push_back({x, y});
            }
        std::vector<std::pair<int, int>> expected = r.centres;
        // The scan finds centres row by row, and vector equality depends on order, so the expected
        // pairs are sorted by y first and then x. For version 7 this puts (22, 6) ahead of (6,
        // 22).
        std::sort(expected.begin(), expected.end(),
                  [](auto a, auto b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
        EXPECT_EQ(found, expected);
    }
}

TEST(QrTables, FormatStringsOfAllLevelsAndMasks) {
    // ISO/IEC 18004 annex C, masked with 101010000010010; rows L, M, Q, H.
    const char* standard[4][8] = {
        {"111011111000100", "111001011110011", "111110110101010", "111100010011101",
         "110011000101111", "110001100011000", "110110001000001", "110100101110110"},
        {"101010000010010", "101000100100101", "101111001111100", "101101101001011",
         "100010111111001", "100000011001110", "100111110010111", "100101010100000"},
        {"011010101011111", "011000001101000", "011111100110001", "011101000000110",
         "010010010110100", "010000110000011", "010111011011010", "010101111101101"},
        {"001011010001001", "001001110111110", "001110011100111", "001100111010000",
         "000011101100010", "000001001010101", "000110100001100", "000100000111011"},
    };
    // The level index is not the two-bit indicator stored in the string. Undoing the mask on the
    // first entries of the four rows gives leading bits 01, 00, 11 and 10. Level 1 with mask 0 has
    // all-zero data, so its string equals the mask itself.
    for (int level = 0; level < 4; ++level)
        for (int mask = 0; mask < 8; ++mask)
            EXPECT_EQ(std::bitset<15>(FormatBits(level, mask)).to_string(), standard[level][mask])
                << "level " << level << " mask " << mask;
}

TEST(QrTables, VersionStrings) {
    struct Row { int version; const char* bits; };
    const Row rows[] = {
        {7, "000111110010010100"},  {8, "001000010110111100"},
        {21, "010101011010000011"}, {40, "101000110001101001"},
    };
    // Checks the remainder alone before the full strings: 3220 is 110010010100 in binary, the last
    // 12 bits of the version 7 string. The 6 bits in front are the version number, 000111.
    EXPECT_EQ(BchCode(7, kVersionPolynomial, 4096, 12), 3220);
    for (const Row& r : rows)
        EXPECT_EQ(std::bitset<18>(VersionBits(r.version)).to_string(), r.bits) << r.version;
}

TEST(QrTables, CharacterClassesAndAlphanumericValues) {
    struct Row { char c; int charClass, value; };
    // Class 1 is digits, 2 the other alphanumeric characters and 0 everything else. Characters of
    // class 0 also yield value 0, the same as '0', so the value means something only together with
    // the class. Lower case 'a' is in class 0 although 'A' is in class 2.
    const Row rows[] = {
        {'0', 1, 0},  {'9', 1, 9},  {'A', 2, 10}, {'Z', 2, 35}, {' ', 2, 36},
        {'$', 2, 37}, {'%', 2, 38}, {'*', 2, 39}, {'+', 2, 40}, {'-', 2, 41},
        {'.', 2, 42}, {'/', 2, 43}, {':', 2, 44}, {'a', 0, 0},  {'#', 0, 0},
        {',', 0, 0},  {'\0', 0, 0},
    };
    for (const Row& r : rows) {
        // The cast keeps the argument within 0 to 255 even where plain char is signed.
        EXPECT_EQ(CharClass(std::uint8_t(r.c)), r.charClass) << r.c;
        EXPECT_EQ(AlphanumericValue(std::uint8_t(r.c)), r.value) << r.c;
    }
    EXPECT_EQ(CharClass(0xE4), 0);  // first byte of a Chinese character
}

TEST(QrTables, MaskOutsideTheRangeAppliesMaskZero) {
    // Includes both neighbours of the valid range 0 to 7.
    for (int mask : {9, -1, 8}) {
        // Each mask gets a new matrix, so the result of one pass does not carry over into the
        // next.
        ModuleMatrix data(21);
        // The return value reports the mask actually applied, not the one requested.
        EXPECT_EQ(ApplyMask(data, mask), 0) << mask;
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 21; ++x)
                ASSERT_EQ(data.At(x, y), (x + y) % 2 == 0 ? 1 : 0) << x << "," << y;
    }
}

TEST(QrTables, MaskPatternsByTheirFirstRows) {
    // Modules inverted (1) in rows 0 to 2, columns 0 to 5, per mask.
    const char* expected[8] = {
        "101010 010101 101010", "111111 000000 111111", "100100 100100 100100",
        "100100 001001 010010", "111000 111000 000111", "111111 100000 100100",
        "111111 111000 110110", "101010 000111 100011",
    };
    for (int mask = 0; mask < 8; ++mask) {
        std::string rows;
        for (int i = 0; i < 3; ++i) {
            // Arguments go row first, then column, the reverse of At(x, y). Masks 1 and 2 expose a
            // swap: one depends only on the row, the other only on the column. Three rows are
            // needed because mask 4 repeats row 0 in row 1 and changes only in row 2.
            for (int j = 0; j < 6; ++j)
                rows += MaskCondition(mask, i, j) ? '1' : '0';
            if (i < 2)
                rows += ' ';
        }
        EXPECT_EQ(rows, expected[mask]) << "mask " << mask;
    }
}
