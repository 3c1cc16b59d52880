#include "platform/xls_reader_helper/workbook_globals.h"

#include "platform/xls_reader_helper/biff_records.h"

#include <algorithm>

namespace xlshelper {

namespace {

// A BIFF8 sheet name: its length in characters, an option byte, the
// characters; a name cut short is kept as far as it goes.
std::string SheetName(const unsigned char* payload, std::size_t length) {
    if (length < 8)
        return {};
    const std::size_t count = payload[6];
    const bool wide = (payload[7] & 0x01) != 0;
    std::string name;
    for (std::size_t i = 0, at = 8; i < count && at + (wide ? 2 : 1) <= length; ++i) {
        AppendUtf8(name, wide ? U16(payload + at) : payload[at]);
        at += wide ? 2 : 1;
    }
    return name;
}

bool IsBof(StreamBytes stream, std::uint64_t at) {
    return at + 4 <= stream.size() && U16(stream.data() + at) == kBof;
}

}  // namespace

bool WalkGlobals(StreamBytes stream, Globals& globals) {
    globals = Globals{};
    if (!IsBof(stream, 0) || U16(stream.data() + 2) < 4 || stream.size() < 8)
        return false;
    globals.biff8 = U16(stream.data() + 4) == kBiff8;
    bool inTable = false;
    std::uint64_t at = 0;
    while (at + 4 <= stream.size()) {
        const std::uint16_t type = U16(stream.data() + at);
        const std::size_t length = U16(stream.data() + at + 2);
        if (at + 4 + length > stream.size())
            break;  // cut: FreeXL finds the end there too
        const unsigned char* payload = stream.data() + at + 4;
        if (inTable && type != kContinue) {
            globals.sstEnd = at;
            inTable = false;
        }
        if (type == kSst && globals.sstEnd == 0 && !inTable) {
            inTable = true;
            globals.sstBegin = at;
        }
        if (inTable)
            globals.sstRecords.emplace_back(at + 4, length);
        else if (type == kBoundSheet && length >= 4)
            globals.sheets.push_back({at + 4, U32(payload), globals.biff8 ? SheetName(payload, length) : std::string()});
        at += 4 + length;
        if (!inTable && type == kEof)
            break;
    }
    if (inTable)
        globals.sstEnd = at;
    std::vector<std::uint32_t> positions;
    for (const SheetEntry& sheet : globals.sheets) {
        if (sheet.position < at || !IsBof(stream, sheet.position))
            return false;  // a sheet inside the globals, or none there
        positions.push_back(sheet.position);
    }
    std::sort(positions.begin(), positions.end());
    return std::adjacent_find(positions.begin(), positions.end()) == positions.end();  // two sheets in one place
}

}  // namespace xlshelper
