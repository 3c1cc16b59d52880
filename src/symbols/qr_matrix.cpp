/*
 * Builds a symbol from two matrices: one holds the function modules, and its free cells tell
 * PlaceCodewordBits where the other may receive data bits. ApplyMask then inverts part of the
 * data, and ComposeSymbol merges both into plain 0 and 1. Function patterns must therefore be
 * drawn before placement. Version and format bits must be written after composition, because they
 * are stored as 0 or 1 and a 0 would still count as free before it.
 */
#include "symbols/qr_matrix.h"

#include "symbols/qr_tables.h"

#include <cassert>
#include <cstdlib>

namespace symbols {

namespace {

using M = ModuleMatrix;

std::uint8_t Colour(bool dark) { return dark ? M::kDark : M::kLight; }

void DrawFinderPatterns(ModuleMatrix& m) {
    const int s = m.Size();
    // One 8 x 8 corner tile is worked out and mirrored into the other two corners. Index 7 is the
    // separator; the light ring at 1 and 5 leaves a dark border at 0 and 6 and a dark 3 x 3 core
    // at 2 to 4.
    for (int a = 0; a <= 7; ++a) {
        for (int b = 0; b <= 7; ++b) {
            const bool separator = a == 7 || b == 7;
            const bool ring = ((a == 1 || a == 5) && b >= 1 && b <= 5) ||
                              ((b == 1 || b == 5) && a >= 1 && a <= 5);
            const std::uint8_t v = Colour(!separator && !ring);
            m.Set(a, b, v);
            m.Set(s - 1 - a, b, v);
            m.Set(a, s - 1 - b, v);
        }
    }
}

// Reserved light here; the format bits are written once the mask is known.
void ReserveFormatAreas(ModuleMatrix& m) {
    const int s = m.Size();
    for (int i = 0; i <= 7; ++i) {
        m.Set(i, 8, M::kLight);
        m.Set(8, i, M::kLight);
        m.Set(s - 1 - i, 8, M::kLight);
        m.Set(8, s - 1 - i, M::kLight);
    }
    m.Set(8, 8, M::kLight);
}

void ReserveVersionAreas(ModuleMatrix& m) {
    const int s = m.Size();
    // Light is not free, so marking these two blocks keeps codeword bits out of them until
    // DrawVersionInformation fills them.
    for (int x = s - 11; x <= s - 9; ++x) {
        for (int y = 0; y <= 5; ++y) {
            m.Set(x, y, M::kLight);
            m.Set(y, x, M::kLight);
        }
    }
}

void DrawTimingPatterns(ModuleMatrix& m) {
    for (int j = 8; j <= m.Size() - 9; ++j) {
        m.Set(j, 6, Colour(j % 2 == 0));
        m.Set(6, j, Colour(j % 2 == 0));
    }
}

// A pattern centred on row or column 6 overlaps a timing line without altering it: along that line
// it runs dark, light, dark, light, dark, in step with the even positions.
void DrawAlignmentPattern(ModuleMatrix& m, int cx, int cy) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            m.Set(cx + dx, cy + dy,
                  Colour(std::abs(dx) == 2 || std::abs(dy) == 2 ||
                         (dx == 0 && dy == 0)));
}

// Every pair of centres except the three that fall on the finders.
void DrawAlignmentPatterns(ModuleMatrix& m, int version) {
    const std::vector<int> centres = AlignmentCentres(version);
    const int last = int(centres.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        for (int j = 0; j <= last; ++j) {
            const bool onFinder = (i == 0 && j == 0) || (i == 0 && j == last) ||
                                  (i == last && j == 0);
            if (!onFinder)
                DrawAlignmentPattern(m, centres[i], centres[j]);
        }
    }
}

}  // namespace

std::vector<int> AlignmentCentres(int version) {
    if (version < 2)
        return {};
    const int s = SymbolSize(version);
    const int step = AlignmentStep(version);
    std::vector<int> centres;
    // Counting down from the far edge leaves any uneven gap between 6 and the next centre. Version
    // 2 has size 25, so the loop yields just 18 and the result is 6, 18.
    for (int c = s - 7; c >= 18; c -= step)
        centres.insert(centres.begin(), c);
    centres.insert(centres.begin(), 6);
    assert(int(centres.size()) == AlignmentCount(version));
    return centres;
}

void DrawFunctionPatterns(ModuleMatrix& symbol, int version) {
    if (version < kQrMinVersion || version > kQrMaxVersion)
        return;
    assert(symbol.Size() == SymbolSize(version));
    DrawFinderPatterns(symbol);
    ReserveFormatAreas(symbol);
    // Must follow ReserveFormatAreas, which marks this same cell light when its i is 7.
    symbol.Set(8, symbol.Size() - 8, M::kDark);
    if (version >= 7)
        ReserveVersionAreas(symbol);
    // Must also follow the format reservation, which marks (6, 8) and (8, 6) light although they
    // belong to the timing lines and have to end dark.
    DrawTimingPatterns(symbol);
    DrawAlignmentPatterns(symbol, version);
}

void PlaceCodewordBits(const ModuleMatrix& symbol,
                       std::span<const std::uint8_t> bits, ModuleMatrix& data) {
    const int s = symbol.Size();
    std::size_t next = 0;
    bool upward = true;
    // The size is odd, and stepping over column 6 makes the remaining columns pair up evenly: for
    // size 21 the right columns are 20, 18, down to 8, then 5, 3 and 1.
    for (int right = s - 1; right >= 1; right -= 2) {
        if (right == 6)
            right = 5;  // the vertical timing column carries no data
        for (int step = 0; step < s; ++step) {
            const int y = upward ? s - 1 - step : step;
            for (int x = right; x >= right - 1; --x) {
                if (symbol.At(x, y) != M::kFree)
                    continue;
                data.Set(x, y, next < bits.size() ? bits[next] : 0);
                ++next;
            }
        }
        upward = !upward;
    }
    // The free cells must take all the bits with fewer than 8 to spare, so a missing reservation
    // or a bit string for another version trips this.
    assert(next >= bits.size() && next - bits.size() < 8);
}

bool MaskCondition(int mask, int i, int j) {
    switch (mask) {
    case 0: return (i + j) % 2 == 0;
    case 1: return i % 2 == 0;
    case 2: return j % 3 == 0;
    case 3: return (i + j) % 3 == 0;
    case 4: return (i / 2 + j / 3) % 2 == 0;
    case 5: return (i * j) % 2 + (i * j) % 3 == 0;
    case 6: return ((i * j) % 2 + (i * j) % 3) % 2 == 0;
    case 7: return ((i + j) % 2 + (i * j) % 3) % 2 == 0;
    default: return false;
    }
}

int ApplyMask(ModuleMatrix& data, int mask) {
    if (mask < 0 || mask > 7)
        mask = 0;
    const int s = data.Size();
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x)
            if (MaskCondition(mask, y, x))
                data.Set(x, y, data.At(x, y) ^ 1);
    return mask;
}

void ComposeSymbol(ModuleMatrix& symbol, const ModuleMatrix& data) {
    auto cells = symbol.Cells();
    const auto bits = data.Cells();
    // The final & 1 turns kLight, which is 2, into 0 and leaves kDark and the data bits as they
    // are.
    for (std::size_t k = 0; k < cells.size(); ++k)
        cells[k] = (cells[k] != M::kFree ? cells[k] : bits[k]) & 1;
}

void DrawVersionInformation(ModuleMatrix& symbol, int version) {
    if (version < 7)
        return;
    const int s = symbol.Size();
    const int bits = VersionBits(version);
    for (int j = 0; j <= 5; ++j) {
        for (int k = 0; k <= 2; ++k) {
            // Bit 7, for example, has j = 2 and k = 1, so it lands at (2, s - 10) and at the
            // transposed place (s - 10, 2).
            const std::uint8_t bit = (bits >> (3 * j + k)) & 1;
            symbol.Set(j, s - 11 + k, bit);
            symbol.Set(s - 11 + k, j, bit);
        }
    }
}

void DrawFormatInformation(ModuleMatrix& symbol, int levelIndex, int mask) {
    const int s = symbol.Size();
    const int bits = FormatBits(levelIndex, mask);
    auto bit = [bits](int i) { return std::uint8_t((bits >> i) & 1); };
    // Copy around the top-left finder.
    for (int i = 14; i >= 9; --i)
        symbol.Set(14 - i, 8, bit(i));
    // Bits 8, 7 and 6 are set singly because the strip turns the corner at (8, 8) and steps over
    // index 6, which belongs to the timing patterns.
    symbol.Set(7, 8, bit(8));
    symbol.Set(8, 8, bit(7));
    symbol.Set(8, 7, bit(6));
    for (int i = 5; i >= 0; --i)
        symbol.Set(8, i, bit(i));
    // Copy split between the other two finders.
    for (int i = 14; i >= 8; --i)
        symbol.Set(8, s - 15 + i, bit(i));
    for (int i = 7; i >= 0; --i)
        symbol.Set(s - 1 - i, 8, bit(i));
    symbol.Set(8, s - 8, 1);  // the dark module
}

}  // namespace symbols
