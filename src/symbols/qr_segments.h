#pragma once
// `EncodeSegments`: splits bytes into numeric, alphanumeric and byte
// segments so that the bit stream is as short as the cost model below
// allows, and writes the segments and the terminator. No ECI designator
// and no other mode is ever written; byte segments carry the bytes as
// given (UTF-8 for the program's texts).

#include <cstdint>
#include <span>
#include <vector>

namespace symbols {

enum class QrSegmentMode : std::uint8_t { Byte = 0, Numeric = 1, Alphanumeric = 2 };

struct QrSegment {
    QrSegmentMode mode;
    int start;  // first byte
    int count;  // bytes (characters) in the segment
};

// Versions 1-9, 10-26 and 27-40 share their character-count widths.
int VersionGroup(int version);  // 0, 1, 2
int CharacterCountBits(QrSegmentMode mode, int group);
int LargestCount(QrSegmentMode mode, int group);

// The segments for a version's group, each no longer than its mode allows.
std::vector<QrSegment> Segment(std::span<const std::uint8_t> data, int version);

// Bits of the whole stream, the 4-bit terminator included, without
// writing anything.
int EstimateSegmentBits(std::span<const std::uint8_t> data, int version);

// Appends the segments and the terminator to bits (one 0/1 entry per bit)
// and returns the number of bits appended, terminator included.
int EncodeSegments(std::vector<std::uint8_t>& bits,
                   std::span<const std::uint8_t> data, int version);

}  // namespace symbols
