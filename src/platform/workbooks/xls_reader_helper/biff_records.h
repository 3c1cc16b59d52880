/*
 * Names the 16-bit record and version numbers of the stream and supplies small stateless functions
 * that take integers out of raw record bytes and put code points out as UTF-8. The functions check
 * no lengths, so the caller has to make sure that the bytes are there.
 */
#pragma once
// The record types and little-endian fields of a BIFF workbook stream
// (BIFF8, and the BIFF5/7 of Excel 5 and 95) that the helper reads.
#include <cstdint>
#include <string>

namespace xlshelper {

constexpr std::uint16_t kFormula = 0x0006;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kDateMode = 0x0022;
constexpr std::uint16_t kFilePass = 0x002F;
constexpr std::uint16_t kContinue = 0x003C;
constexpr std::uint16_t kCodePage = 0x0042;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kMulRk = 0x00BD;
constexpr std::uint16_t kRString = 0x00D6;
constexpr std::uint16_t kXf = 0x00E0;
constexpr std::uint16_t kSst = 0x00FC;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kLabel = 0x0204;
constexpr std::uint16_t kBoolErr = 0x0205;
constexpr std::uint16_t kString = 0x0207;
constexpr std::uint16_t kArray = 0x0221;
constexpr std::uint16_t kTable = 0x0236;
constexpr std::uint16_t kRk = 0x027E;
constexpr std::uint16_t kFormat = 0x041E;
constexpr std::uint16_t kSharedFormula = 0x04BC;
constexpr std::uint16_t kBof = 0x0809;
// This and the next are version numbers, not record types.
constexpr std::uint16_t kBiff8 = 0x0600;
constexpr std::uint16_t kBiff5 = 0x0500;  // Excel 5 and 95 (BIFF7) alike

// The bytes 09 08 give 0x0809, whatever the byte order of the machine.
inline std::uint16_t U16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

inline std::uint32_t U32(const unsigned char* p) {
    // Each byte is widened before its shift: one of 0x80 or more, shifted by 24 as a signed int,
    // would not fit.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// One Unicode code point onto out in UTF-8.
inline void AppendUtf8(std::string& out, std::uint32_t c) {
    // Takes c as given, so the halves of a surrogate pair must be joined before the call.
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // 0x20AC becomes E2 82 AC: its top 4 bits, then 6 and 6.
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace xlshelper
