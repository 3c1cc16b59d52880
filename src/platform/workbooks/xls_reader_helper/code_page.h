#pragma once
// The 8-bit texts of a BIFF5 (Excel 5 and 95) workbook, in the code page
// its CODEPAGE record names (936 for a simplified Chinese one), into UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>

namespace xlshelper {

// Appends the bytes as text of codePage to out; a byte sequence the code
// page does not hold becomes U+FFFD. An unknown code page is read as
// Windows-1252.
void AppendCodePageText(std::string& out, const unsigned char* bytes, std::size_t count, std::uint16_t codePage);

}  // namespace xlshelper
