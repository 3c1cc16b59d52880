/*
 * Holds the fixed numbers of a QR symbol and derives the rest by arithmetic on the version.
 * Capacity runs from side length and alignment count through free modules to codewords; the two
 * block tables then take off the check share and leave the data codewords. Format and version
 * strings share one remainder routine, and bytes are sorted into character classes and values. No
 * state changes at run time, so calls may come in any order.
 */
#include "symbols/qr_tables.h"

#include <array>
#include <cassert>

namespace symbols {

namespace {

using LevelRow = std::array<std::uint8_t, 4>;  // L, M, Q, H

// ISO/IEC 18004, table 9 (error correction characteristics), by version.
constexpr std::array<LevelRow, kQrMaxVersion> kBlockCount = {{
    {1, 1, 1, 1},     {1, 1, 1, 1},     {1, 1, 2, 2},     {1, 2, 2, 4},
    {1, 2, 4, 4},     {2, 4, 4, 4},     {2, 4, 6, 5},     {2, 4, 6, 6},
    {2, 5, 8, 8},     {4, 5, 8, 8},     {4, 5, 8, 11},    {4, 8, 10, 11},
    {4, 9, 12, 16},   {4, 9, 16, 16},   {6, 10, 12, 18},  {6, 10, 17, 16},
    {6, 11, 16, 19},  {6, 13, 18, 21},  {7, 14, 21, 25},  {8, 16, 20, 25},
    {8, 17, 23, 25},  {9, 17, 23, 34},  {9, 18, 25, 30},  {10, 20, 27, 32},
    {12, 21, 29, 35}, {12, 23, 34, 37}, {12, 25, 34, 40}, {13, 26, 35, 42},
    {14, 28, 38, 45}, {15, 29, 40, 48}, {16, 31, 43, 51}, {17, 33, 45, 54},
    {18, 35, 48, 57}, {19, 37, 51, 60}, {19, 38, 53, 63}, {20, 40, 56, 66},
    {21, 43, 59, 70}, {22, 45, 62, 74}, {24, 47, 65, 77}, {25, 49, 68, 81},
}};

// Each block of a version and level carries the same number of check codewords: version 5 at Q has
// 4 blocks of 18, so 72 of its 134 codewords are check and 62 data.
constexpr std::array<LevelRow, kQrMaxVersion> kCheckCodewordsPerBlock = {{
    {7, 10, 13, 17},  {10, 16, 22, 28}, {15, 26, 18, 22}, {20, 18, 26, 16},
    {26, 24, 18, 22}, {18, 16, 24, 28}, {20, 18, 18, 26}, {24, 22, 22, 26},
    {30, 22, 20, 24}, {18, 26, 24, 28}, {20, 30, 28, 24}, {24, 22, 26, 28},
    {26, 22, 24, 22}, {30, 24, 20, 24}, {22, 24, 30, 24}, {24, 28, 24, 30},
    {28, 28, 28, 28}, {30, 26, 28, 28}, {28, 26, 26, 26}, {28, 26, 30, 28},
    {28, 26, 28, 30}, {28, 28, 30, 24}, {30, 28, 30, 30}, {30, 28, 30, 30},
    {26, 28, 30, 30}, {28, 28, 28, 30}, {30, 28, 30, 30}, {30, 28, 30, 30},
    {30, 28, 30, 30}, {30, 28, 30, 30}, {30, 28, 30, 30}, {30, 28, 30, 30},
    {30, 28, 30, 30}, {30, 28, 30, 30}, {30, 28, 30, 30}, {30, 28, 30, 30},
    {30, 28, 30, 30}, {30, 28, 30, 30}, {30, 28, 30, 30}, {30, 28, 30, 30},
}};

// The steps reproduce the standard's table of alignment centres (annex E)
// when counted down from s - 7.
constexpr int ComputeAlignmentStep(int v) {
    if (v <= 6)
        return 255;  // only the centre at s - 7
    if (v <= 13)
        return 2 * v + 2;
    if (v <= 20)
        return ((2 * v + 4) / 3) * 2;
    // Clearing the lowest bit rounds v + 2 down to an even step: version 21 gives 22, so below the
    // centre at 94 come 72, 50, 28 and 6.
    if (v <= 27)
        return (v + 2) & ~1;
    if (v <= 34)
        return (v / 3) * 2 + 6;
    return (v / 3) * 2 + 2;
}

constexpr std::array<std::uint8_t, kQrMaxVersion> kAlignmentStep = [] {
    std::array<std::uint8_t, kQrMaxVersion> steps{};
    for (int v = 1; v <= kQrMaxVersion; ++v)
        steps[v - 1] = std::uint8_t(ComputeAlignmentStep(v));
    return steps;
}();

void AssertVersion(int version) {
    assert(version >= kQrMinVersion && version <= kQrMaxVersion);
    (void)version;
}

}  // namespace

int SymbolSize(int version) { return 4 * version + 17; }

int AlignmentCount(int version) {
    return version > 1 ? version / 7 + 2 : 1;
}

int AlignmentStep(int version) {
    AssertVersion(version);
    return kAlignmentStep[version - 1];
}

int NumRawDataModules(int version) {
    const int s = SymbolSize(version);
    const int n = AlignmentCount(version);
    // s(s - 2) - 191 is what the finders with their separators, the format
    // areas, the dark module and the two timing lines leave; then the
    // n * n - 3 alignment patterns, less their overlap with the timing
    // lines; then the two version blocks.
    int r = s * (s - 2) - 191;
    // n reaches 3 at version 7, the first with version blocks of 18 modules each. There s = 45
    // leaves 1744, the patterns take 140 and the blocks 36, so 1568 remain.
    if (n > 1) {
        r += (10 - 25 * n) * n + 55;
        if (n >= 3)
            r -= 36;
    }
    return r;
}

// The division drops leftover modules: version 2 has 359, so 44 codewords and 7 modules over.
int NumRawCodewords(int version) { return NumRawDataModules(version) / 8; }

int BlockCount(int version, int levelIndex) {
    AssertVersion(version);
    return kBlockCount[version - 1][levelIndex];
}

int CheckCodewordsPerBlock(int version, int levelIndex) {
    AssertVersion(version);
    return kCheckCodewordsPerBlock[version - 1][levelIndex];
}

int DataCodewords(int version, int levelIndex) {
    return NumRawCodewords(version) -
           BlockCount(version, levelIndex) *
               CheckCodewordsPerBlock(version, levelIndex);
}

int BchCode(int value, int polynomial, int topBit, int bitCount) {
    for (int i = 0; i < bitCount; ++i) {
        // Long division without carries, one zero bit brought in per turn; value must start below
        // topBit. With the format polynomial, 1 reaches 1024 on the tenth shift and leaves 0x137.
        value <<= 1;
        if (value & topBit)
            value = (value ^ polynomial) & (topBit - 1);
    }
    return value;
}

int FormatBits(int levelIndex, int mask) {
    // The format field orders the levels M, L, H, Q (00, 01, 10, 11).
    const int data = (levelIndex ^ 1) * 8 + mask;
    // The remainder is below 1024, so adding it fills just the low ten bits. Level L with mask 0
    // gives data 8, remainder 0x3D6 and, after the final XOR, 0x77C4.
    const int bits =
        (data * 1024 + BchCode(data, kFormatPolynomial, 1024, 10)) ^
        kFormatMask;
    assert(bits >> 15 == 0);
    return bits;
}

int VersionBits(int version) {
    const int bits =
        version * 4096 + BchCode(version, kVersionPolynomial, 4096, 12);
    assert(bits >> 18 == 0);
    return bits;
}

int CharClass(std::uint8_t byte) {
    if (byte >= '0' && byte <= '9')
        return 1;
    if (byte >= 'A' && byte <= 'Z')
        return 2;
    switch (byte) {
    case ' ': case '$': case '%': case '*': case '+':
    case '-': case '.': case '/': case ':':
        return 2;
    default:
        return 0;
    }
}

int AlphanumericValue(std::uint8_t byte) {
    if (byte >= '0' && byte <= '9')
        return byte - '0';
    if (byte >= 'A' && byte <= 'Z')
        return byte - 'A' + 10;
    constexpr char kSigns[] = " $%*+-./:";
    // A sign's place in the string gives its value, from 36 for the space to 44 for the colon, so
    // the order must stay.
    for (int i = 0; kSigns[i]; ++i)
        if (byte == std::uint8_t(kSigns[i]))
            return 36 + i;
    // This is also the value of '0'; CharClass tells the two apart.
    return 0;
}

}  // namespace symbols
