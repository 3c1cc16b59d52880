#include "symbols/qr_code.h"

#include "symbols/qr_matrix.h"
#include "symbols/qr_segments.h"

#include <array>
#include <cassert>

namespace symbols {

namespace {

constexpr int kTerminatorBits = 4;
constexpr std::array<std::uint8_t, 2> kPadCodewords = {236, 17};
// Longest block of any version and level, data plus check codewords.
constexpr int kBlockArrayLength = 256;

// The group's first version gives the estimate; the terminator may be cut
// short when the capacity ends within it.
bool Fits(int estimatedBits, int version, int levelIndex) {
    return 8 * DataCodewords(version, levelIndex) >= estimatedBits - kTerminatorBits;
}

// Cuts the terminator to the capacity, fills to a byte boundary with zero
// bits and the rest with the alternating pad codewords.
std::vector<std::uint8_t> PackDataCodewords(std::vector<std::uint8_t> bits,
                                            int dataCodewords) {
    const std::size_t capacity = std::size_t(8) * dataCodewords;
    assert(bits.size() <= capacity + kTerminatorBits);
    if (bits.size() > capacity)
        bits.resize(capacity);
    bits.resize((bits.size() + 7) / 8 * 8, 0);
    std::vector<std::uint8_t> codewords;
    codewords.reserve(dataCodewords);
    for (std::size_t i = 0; i < bits.size(); i += 8) {
        int value = 0;
        for (int k = 0; k < 8; ++k)
            value = value * 2 + bits[i + k];
        codewords.push_back(std::uint8_t(value));
    }
    for (std::size_t k = 0; codewords.size() < std::size_t(dataCodewords); ++k)
        codewords.push_back(kPadCodewords[k % 2]);
    return codewords;
}

std::vector<std::uint8_t> ToBits(std::span<const std::uint8_t> codewords) {
    std::vector<std::uint8_t> bits;
    bits.reserve(codewords.size() * 8);
    for (std::uint8_t c : codewords)
        for (int i = 7; i >= 0; --i)
            bits.push_back((c >> i) & 1);
    return bits;
}

}  // namespace

QRCode::QRCode() {
    // The field of ISO/IEC 18004: x^8 + x^4 + x^3 + x^2 + 1, generator 2.
    const bool ok = field_.Init(256, 285, 2);
    assert(ok);
    (void)ok;
}

std::optional<int> QRCode::ChooseVersion(std::span<const std::uint8_t> data,
                                         int levelIndex) const {
    constexpr std::array<std::array<int, 2>, 3> kGroups = {{{1, 9}, {10, 26}, {27, 40}}};
    for (const auto& [first, last] : kGroups) {
        const int estimate = EstimateSegmentBits(data, first);
        for (int v = first; v <= last; ++v)
            if (Fits(estimate, v, levelIndex))
                return v;
    }
    return std::nullopt;
}

std::vector<std::uint8_t> QRCode::DataCodewordsFor(std::span<const std::uint8_t> data,
                                                   int version, int levelIndex) const {
    std::vector<std::uint8_t> bits;
    const int bitCount = EncodeSegments(bits, data, version);
    if (!Fits(bitCount, version, levelIndex))
        return {};
    return PackDataCodewords(std::move(bits), DataCodewords(version, levelIndex));
}

// Splits the data codewords into blocks, the short ones first, appends each
// block's check codewords and interleaves: first codeword of every block,
// then the second, and so on, the data before the checks.
std::vector<std::uint8_t> QRCode::InterleaveWithChecks(
    std::span<const std::uint8_t> dataCodewords, int version, int levelIndex) {
    const int n = BlockCount(version, levelIndex);
    const int e = CheckCodewordsPerBlock(version, levelIndex);
    const int total = int(dataCodewords.size());
    const int longLength = (total + n - 1) / n;
    const int remainder = total % n;
    const int shortBlocks = remainder > 0 ? n - remainder : 0;
    assert(total + n * e == NumRawCodewords(version));

    const bool ok = reedSolomon_.Init(longLength, e, &field_, 0, 0);
    assert(ok);
    (void)ok;

    std::vector<std::uint8_t> out(std::size_t(total) + std::size_t(n) * e);
    std::array<int, kBlockArrayLength> block{};
    int taken = 0;
    for (int h = 0; h < n; ++h) {
        const int length = h < shortBlocks ? longLength - 1 : longLength;
        const int blockLength = length + e;
        // A short block keeps a zero as its highest coefficient, which
        // leaves its check codewords as they are.
        block[longLength + e - 1] = 0;
        for (int k = 0; k < length; ++k) {
            const std::uint8_t c = dataCodewords[taken++];
            block[blockLength - 1 - k] = c;
            const bool lastOfLong = k == longLength - 1 && shortBlocks > 0;
            out[lastOfLong ? k * n + (h - shortBlocks) : k * n + h] = c;
        }
        reedSolomon_.Encode(block);
        for (int m = 0; m < e; ++m)
            out[total + m * n + h] = std::uint8_t(block[e - 1 - m]);
    }
    assert(taken == total);
    return out;
}

QrEncodeResult QRCode::Encode(std::span<const std::uint8_t> data, int version,
                              int level, int mask) {
    if (level < kQrLevelL || level > kQrLevelH)
        level = kQrLevelM;
    if (version < 0)
        return {std::nullopt, QrEncodeError::NegativeVersion};
    const int levelIndex = level - 1;
    if (version == kAutomaticVersion || version > kQrMaxVersion) {
        const std::optional<int> chosen = ChooseVersion(data, levelIndex);
        if (!chosen)
            return {std::nullopt, QrEncodeError::DataTooLong};
        version = *chosen;
    }
    const std::vector<std::uint8_t> dataCodewords =
        DataCodewordsFor(data, version, levelIndex);
    if (dataCodewords.empty())
        return {std::nullopt, QrEncodeError::DataTooLong};

    const int s = SymbolSize(version);
    ModuleMatrix symbol(s);
    DrawFunctionPatterns(symbol, version);
    ModuleMatrix dataMatrix(s);
    PlaceCodewordBits(symbol, ToBits(InterleaveWithChecks(dataCodewords, version, levelIndex)),
                      dataMatrix);
    mask = ApplyMask(dataMatrix, mask);
    ComposeSymbol(symbol, dataMatrix);
    DrawVersionInformation(symbol, version);
    DrawFormatInformation(symbol, levelIndex, mask);

    const auto cells = symbol.Cells();
    QrSymbol result{version, levelIndex, mask, s, {cells.begin(), cells.end()}};
    return {std::move(result), QrEncodeError::None};
}

}  // namespace symbols
