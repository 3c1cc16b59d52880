#pragma once
// The constant tables and size arithmetic of QR Code model 2 (ISO/IEC
// 18004), versions 1 to 40. Callers pass versions 1 .. 40 and level
// indexes 0 .. 3 (L, M, Q, H) only.

#include <cstdint>

namespace symbols {

constexpr int kQrMinVersion = 1;
constexpr int kQrMaxVersion = 40;

// `QrEccLevel`: the level argument of the encoder; anything else means M.
enum QrEccLevel { kQrLevelL = 1, kQrLevelM = 2, kQrLevelQ = 3, kQrLevelH = 4 };

int SymbolSize(int version);
// Alignment-pattern centre coordinates per axis (1 for version 1).
int AlignmentCount(int version);
// Distance between neighbouring alignment centres below the last one.
int AlignmentStep(int version);
// Modules left for data and check codewords after all function patterns,
// format and version information.
int NumRawDataModules(int version);
int NumRawCodewords(int version);
// From the standard's error correction characteristics table.
int BlockCount(int version, int levelIndex);
int CheckCodewordsPerBlock(int version, int levelIndex);
int DataCodewords(int version, int levelIndex);

// Remainder of value * x^bitCount divided by polynomial, whose top bit is
// topBit: the check bits of the format (15, 5) and version (18, 6) codes.
int BchCode(int value, int polynomial, int topBit, int bitCount);

constexpr int kFormatPolynomial = 0x537;
constexpr int kFormatMask = 0x5412;
constexpr int kVersionPolynomial = 0x1F25;

// The 15-bit format string of a level index and mask, bit 14 first sent.
int FormatBits(int levelIndex, int mask);
// The 18-bit version string (version 7 and up).
int VersionBits(int version);

// 1 for a digit, 2 for the rest of the alphanumeric set (upper-case
// letters, space and $ % * + - . / :), 0 for every other byte.
int CharClass(std::uint8_t byte);
// 0..44 within the alphanumeric set, 0 for every other byte.
int AlphanumericValue(std::uint8_t byte);

}  // namespace symbols
