// The workbook helper's own reading of shared strings, before FreeXL sees
// the file. The first byte chooses what the rest is:
//   even: a whole file. Its compound file, globals, shared strings and
//         the sheets' own text cells are walked; every text is valid UTF-8
//         within a cell's bound, each sheet's cells in order; where the
//         strings are mended, the mended workbook must open again as a
//         compound file holding the mended stream, and its table must need
//         no mending (FreeXL reads every marker as written).
//   odd:  the records of a table: each record's length in one byte, then
//         the record, for as long as the bytes last; the string count is
//         the first two bytes. Every text read is valid UTF-8 within a
//         cell's bound, and a table FreeXL reads right has every string.
#include "platform/xls_reader_helper/cell_texts.h"
#include "platform/xls_reader_helper/compound_file.h"
#include "platform/xls_reader_helper/shared_strings.h"
#include "platform/xls_reader_helper/workbook_globals.h"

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

// The sheets' own texts: valid, and one per cell in row order.
void CheckCellTexts(const std::vector<unsigned char> &stream, const xlshelper::Globals &globals) {
    std::vector<xlshelper::SheetTexts> sheets;
    xlshelper::ReadCellTexts(stream, globals, sheets);
    for (const xlshelper::SheetTexts &sheet : sheets) {
        CheckText(sheet.name);
        for (std::size_t i = 0; i < sheet.cells.size(); ++i) {
            CheckText(sheet.cells[i].text);
            if (i > 0 && std::pair(sheet.cells[i - 1].row, sheet.cells[i - 1].col) >=
                             std::pair(sheet.cells[i].row, sheet.cells[i].col))
                std::abort();
        }
    }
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
    CheckCellTexts(stream, globals);
    xlshelper::SharedStringPlan plan;
    if (!xlshelper::PlanSharedStrings(stream, globals, plan) || !plan.mend)
        return;
    if (plan.strings.texts.size() > plan.strings.count)
        std::abort();
    for (const std::string &text : plan.strings.texts)
        CheckText(text);
    const std::vector<unsigned char> image = xlshelper::MakeCompoundFile(plan.stream);
    if (image.empty())
        return;
    xlshelper::CompoundFile mended;
    if (!mended.Open(image.data(), image.size()) || mended.StreamSize() != plan.stream.size())
        std::abort();
    std::vector<unsigned char> again(mended.StreamSize());
    if (!mended.ReadStream(again.data()) || again != plan.stream)
        std::abort();
    xlshelper::Globals mendedGlobals;
    xlshelper::SharedStringPlan replan;
    if (!xlshelper::WalkGlobals(again, mendedGlobals) || !xlshelper::PlanSharedStrings(again, mendedGlobals, replan) ||
        replan.mend)
        std::abort();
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
    const bool freexlReads = xlshelper::ParseSharedStrings(records, count, &texts);
    if (texts.size() > count || (freexlReads && texts.size() != count))
        std::abort();
    for (const std::string &text : texts)
        if (text.size() > 3 * 65535 || !ValidUtf8(text))
            std::abort();
    if (xlshelper::ParseSharedStrings(records, count, nullptr) != freexlReads)
        std::abort();  // the walk without texts decides as the reading does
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
