/*
 * Splits bytes into numeric, alphanumeric and byte segments with a low total bit count, and writes
 * them as a string of single bits. CostTable works forward through the data, recording for each
 * byte and mode the cheapest way to get there; ModesOfBytes walks back from the cheapest end, and
 * Segment joins equal neighbours into runs. EncodeSegments then appends headers, characters and
 * terminator. The cost functions and the writers must agree bit for bit, since the written length
 * is asserted to equal the estimate.
 */
#include "symbols/qr_segments.h"

#include "symbols/qr_tables.h"

#include <array>
#include <cassert>

namespace symbols {

namespace {

constexpr int kModeCount = 3;
constexpr int kTerminatorBits = 4;
// Far above any real cost, yet safe to add a segment header to.
constexpr int kImpossible = 1 << 28;

struct ModeSpec {
    int indicator;
    std::array<int, 3> countBits;  // by version group
};

// Rows are indexed by the value of QrSegmentMode, so their order must match the enumeration.
constexpr std::array<ModeSpec, kModeCount> kModes = {{
    {0b0100, {8, 16, 16}},   // byte
    {0b0001, {10, 12, 14}},  // numeric
    {0b0010, {9, 11, 13}},   // alphanumeric
}};

// Cheapest way found to end a segment at one byte in one mode.
struct Step {
    // A Step left at this cost marks a mode that cannot hold the byte. Byte mode accepts
    // everything, so each column still has a usable entry.
    int cost = kImpossible;
    std::uint8_t previous = 0;  // mode of the byte before
    int count = 0;              // characters so far in the current segment
};
using Column = std::array<Step, kModeCount>;

constexpr int M(QrSegmentMode mode) { return int(mode); }

bool Allowed(QrSegmentMode mode, std::uint8_t byte) {
    switch (mode) {
    case QrSegmentMode::Numeric: return CharClass(byte) == 1;
    case QrSegmentMode::Alphanumeric: return CharClass(byte) > 0;
    default: return true;
    }
}

// Bits of a segment's header and first character; g is 2, 4 or 6 by group.
int OpeningCost(QrSegmentMode mode, int group) {
    // In group 0 a numeric segment opens with 4 indicator bits, 10 count bits and 4 bits for one
    // digit: 18, or 16 + 2. These figures repeat the widths in kModes and must change with them.
    const int g = 2 * (group + 1);
    switch (mode) {
    case QrSegmentMode::Numeric: return 16 + g;
    case QrSegmentMode::Alphanumeric: return 17 + g;
    default: return group == 0 ? 20 : 28;
    }
}

// Bits one more character adds to a segment already holding count.
int ContinuingCost(QrSegmentMode mode, int count) {
    // Digits add 4, 3 and 3 bits in turn, so one, two or three take 4, 7 or 10; alphanumeric
    // characters add 6 and then 5, making 11 for a pair.
    switch (mode) {
    case QrSegmentMode::Numeric: return 3 + (count % 3 == 0 ? 1 : 0);
    case QrSegmentMode::Alphanumeric: return 5 + (count % 2 == 0 ? 1 : 0);
    default: return 8;
    }
}

Step Extend(const Column& before, QrSegmentMode mode, int group) {
    Step best;
    // Earlier previous modes win ties: byte, numeric, alphanumeric.
    for (int p = 0; p < kModeCount; ++p) {
        const Step& from = before[p];
        // A segment whose count field is full cannot grow, so staying in the same mode then pays
        // for a new header and restarts the count at 1.
        const bool continues =
            p == M(mode) && from.count < LargestCount(mode, group);
        const int cost = from.cost + (continues ? ContinuingCost(mode, from.count)
                                                : OpeningCost(mode, group));
        // An unreachable predecessor already costs kImpossible before the addition, so the strict
        // comparison with a fresh best rejects it.
        if (cost < best.cost)
            best = {cost, std::uint8_t(p), continues ? from.count + 1 : 1};
    }
    return best;
}

std::vector<Column> CostTable(std::span<const std::uint8_t> data, int group) {
    std::vector<Column> table(data.size());
    for (std::size_t w = 0; w < data.size(); ++w) {
        for (int m = 0; m < kModeCount; ++m) {
            const auto mode = QrSegmentMode(m);
            if (!Allowed(mode, data[w]))
                continue;
            table[w][m] = w == 0 ? Step{OpeningCost(mode, group), 0, 1}
                                 : Extend(table[w - 1], mode, group);
        }
    }
    return table;
}

// Ties go to byte, then numeric, then alphanumeric.
int CheapestMode(const Column& last) {
    int best = 0;
    for (int m = 1; m < kModeCount; ++m)
        if (last[m].cost < last[best].cost)
            best = m;
    return best;
}

std::vector<QrSegmentMode> ModesOfBytes(const std::vector<Column>& table) {
    std::vector<QrSegmentMode> modes(table.size());
    // Needs at least one column; Segment returns early for empty data.
    int mode = CheapestMode(table.back());
    for (std::size_t w = table.size(); w-- > 0;) {
        modes[w] = QrSegmentMode(mode);
        // The entry for byte w names the mode of byte w - 1. The value read at w = 0 is not used.
        mode = table[w][mode].previous;
    }
    return modes;
}

void Append(std::vector<std::uint8_t>& bits, int value, int width) {
    // A value wider than its field would lose its top bits. Bits go out highest first: 5 in width
    // 4 gives 0, 1, 0, 1.
    assert(width <= 0 || value >> width == 0);
    for (int i = width - 1; i >= 0; --i)
        bits.push_back(std::uint8_t((value >> i) & 1));
}

void AppendNumeric(std::vector<std::uint8_t>& bits,
                   std::span<const std::uint8_t> digits) {
    // The digits 12345 become 123 in 10 bits and 45 in 7, the same 17 bits that the cost functions
    // count as 4 + 3 + 3 + 4 + 3.
    for (std::size_t i = 0; i < digits.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, digits.size() - i);
        int value = 0;
        for (std::size_t k = 0; k < n; ++k)
            value = value * 10 + (digits[i + k] & 15);
        Append(bits, value, int(3 * n + 1));  // 10, 7 or 4 bits
    }
}

void AppendAlphanumeric(std::vector<std::uint8_t>& bits,
                        std::span<const std::uint8_t> chars) {
    std::size_t i = 0;
    // The largest pair value is 45 * 44 + 44 = 2024, which fits in 11 bits.
    for (; i + 1 < chars.size(); i += 2)
        Append(bits, 45 * AlphanumericValue(chars[i]) + AlphanumericValue(chars[i + 1]), 11);
    if (i < chars.size())
        Append(bits, AlphanumericValue(chars[i]), 6);
}

void AppendSegment(std::vector<std::uint8_t>& bits,
                   std::span<const std::uint8_t> data, const QrSegment& seg,
                   int group) {
    const auto chars = data.subspan(seg.start, seg.count);
    Append(bits, kModes[M(seg.mode)].indicator, 4);
    // The count fits its field because Segment stops each run at LargestCount.
    Append(bits, seg.count, CharacterCountBits(seg.mode, group));
    switch (seg.mode) {
    case QrSegmentMode::Numeric: AppendNumeric(bits, chars); break;
    case QrSegmentMode::Alphanumeric: AppendAlphanumeric(bits, chars); break;
    default:
        for (std::uint8_t byte : chars)
            Append(bits, byte, 8);
    }
}

}  // namespace

// Versions in one group share their count widths, so the same data gets the same segments and
// estimate throughout a group.
int VersionGroup(int version) {
    return version <= 9 ? 0 : version <= 26 ? 1 : 2;
}

int CharacterCountBits(QrSegmentMode mode, int group) {
    return kModes[M(mode)].countBits[group];
}

int LargestCount(QrSegmentMode mode, int group) {
    return (1 << CharacterCountBits(mode, group)) - 1;
}

std::vector<QrSegment> Segment(std::span<const std::uint8_t> data, int version) {
    std::vector<QrSegment> segments;
    if (data.empty())
        return segments;
    const int group = VersionGroup(version);
    const std::vector<QrSegmentMode> modes = ModesOfBytes(CostTable(data, group));
    for (int w = 0; w < int(modes.size()); ++w) {
        // Applies the same limit as Extend, so runs break exactly where the table charged a new
        // header. In group 0, 300 bytes kept in byte mode give segments of 255 and 45.
        const bool extend = !segments.empty() && segments.back().mode == modes[w] &&
                            segments.back().count < LargestCount(modes[w], group);
        if (extend)
            ++segments.back().count;
        else
            segments.push_back({modes[w], w, 1});
    }
    return segments;
}

int EstimateSegmentBits(std::span<const std::uint8_t> data, int version) {
    if (data.empty())
        return kTerminatorBits;
    const std::vector<Column> table = CostTable(data, VersionGroup(version));
    return table.back()[CheapestMode(table.back())].cost + kTerminatorBits;
}

int EncodeSegments(std::vector<std::uint8_t>& bits,
                   std::span<const std::uint8_t> data, int version) {
    // The caller's vector may already hold bits; new ones are appended and only those are counted.
    const std::size_t start = bits.size();
    const int group = VersionGroup(version);
    for (const QrSegment& seg : Segment(data, version))
        AppendSegment(bits, data, seg, group);
    // Written in full even for empty data, where these 4 bits are the whole output, as
    // EstimateSegmentBits also reports.
    Append(bits, 0, kTerminatorBits);
    const int written = int(bits.size() - start);
    assert(written == EstimateSegmentBits(data, version));
    return written;
}

}  // namespace symbols
