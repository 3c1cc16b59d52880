// The workbook helper's own reading of shared strings. The first byte
// chooses what the rest is:
//   even: a whole file. Its compound file, globals and shared strings are
//         walked; every sheet name and text is valid UTF-8 within a cell's
//         bound, and no more texts than the table declares.
//   odd:  the records of a table: each record's length in one byte, then
//         the record, for as long as the bytes last; the string count is
//         the first two bytes. Every text read is valid UTF-8 within a
//         cell's bound, and a table read whole has every string.
#include "platform/workbooks/xls_reader_helper/compound_file.h"
#include "platform/workbooks/xls_reader_helper/shared_strings.h"
#include "platform/workbooks/xls_reader_helper/workbook_globals.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Well-formed UTF-8, no surrogates, nothing over U+10FFFF.
bool ValidUtf8(const std::string &text) {
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        std::uint32_t point = length == 1 ? c : c & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next >> 6) != 2)
                return false;
            point = point << 6 | (next & 0x3F);
        }
        if ((point >= 0xD800 && point < 0xE000) || point > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

void CheckText(const std::string &text) {
    if (text.size() > 3 * 65535 || !ValidUtf8(text))
        std::abort();
}

void WholeFile(const std::uint8_t *data, std::size_t size) {
    xlshelper::CompoundFile file;
    if (!file.Open(data, size))
        return;
    if (file.StreamSize() > size)
        std::abort();
    std::vector<unsigned char> stream(file.StreamSize());
    if (!file.ReadStream(stream.data()))
        return;
    xlshelper::Globals globals;
    if (!xlshelper::WalkGlobals(stream, globals))
        return;
    for (const xlshelper::SheetEntry &sheet : globals.sheets)
        CheckText(sheet.name);
    xlshelper::SharedStrings strings;
    if (!xlshelper::ReadSharedStrings(stream, globals, strings))
        return;
    if (strings.texts.size() > strings.count)
        std::abort();
    for (const std::string &text : strings.texts)
        CheckText(text);
}

void Table(const std::uint8_t *data, std::size_t size) {
    if (size < 2)
        return;
    const std::uint32_t count = std::uint32_t(data[0] | data[1] << 8);
    std::vector<std::pair<const unsigned char *, std::size_t>> records;
    for (std::size_t at = 2; at < size;) {
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        records.emplace_back(data + at + 1, length);
        at += 1 + length;
    }
    if (records.empty())
        return;
    std::vector<std::string> texts;
    const bool whole = xlshelper::ParseSharedStrings(records, count, texts);
    if (texts.size() > count || (whole && texts.size() != count))
        std::abort();
    for (const std::string &text : texts)
        CheckText(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0)
        WholeFile(data + 1, size - 1);
    else
        Table(data + 1, size - 1);
    return 0;
}
