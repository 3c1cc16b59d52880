#pragma once
// The module matrix of one QR symbol and the steps that fill it: function
// patterns, codeword placement, data masks, version and format information.

#include <cstdint>
#include <span>
#include <vector>

namespace symbols {

// A square of size x size modules, (x, y) = (column, row) from the top
// left, row after row in memory.
class ModuleMatrix {
public:
    // While a symbol is built, function modules are dark or light and the
    // rest free; the finished symbol holds only dark and light.
    enum : std::uint8_t { kFree = 0, kDark = 1, kLight = 2 };

    explicit ModuleMatrix(int size)
        : size_(size), cells_(std::size_t(size) * size, kFree) {}

    int Size() const { return size_; }
    std::uint8_t At(int x, int y) const { return cells_[Index(x, y)]; }
    void Set(int x, int y, std::uint8_t value) { cells_[Index(x, y)] = value; }
    std::span<const std::uint8_t> Cells() const { return cells_; }
    std::span<std::uint8_t> Cells() { return cells_; }

private:
    std::size_t Index(int x, int y) const {
        return std::size_t(y) * size_ + x;
    }

    int size_;
    std::vector<std::uint8_t> cells_;
};

// Centre coordinates of the alignment patterns on either axis, ascending
// (6 first); empty for version 1.
std::vector<int> AlignmentCentres(int version);

// Finders with separators, reserved format and version areas, the dark
// module, timing and alignment patterns. Nothing for versions outside
// 1 .. 40.
void DrawFunctionPatterns(ModuleMatrix& symbol, int version);

// The zigzag of the standard: column pairs from the right, skipping the
// vertical timing column, alternately up and down, right column first.
// Bits (0 or 1) go into the data matrix wherever the symbol matrix is free;
// the free modules after the last bit stay 0.
void PlaceCodewordBits(const ModuleMatrix& symbol, std::span<const std::uint8_t> bits,
                       ModuleMatrix& data);

// Inverts every module of the data matrix where the mask condition holds;
// a mask outside 0 .. 7 is taken as 0. Returns the mask applied.
int ApplyMask(ModuleMatrix& data, int mask);
bool MaskCondition(int mask, int row, int column);

// Function modules keep their colour, every free module takes the data
// module; the result is 1 dark, 0 light throughout.
void ComposeSymbol(ModuleMatrix& symbol, const ModuleMatrix& data);

void DrawVersionInformation(ModuleMatrix& symbol, int version);
void DrawFormatInformation(ModuleMatrix& symbol, int levelIndex, int mask);

}  // namespace symbols
