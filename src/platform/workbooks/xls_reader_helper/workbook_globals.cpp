#include "platform/workbooks/xls_reader_helper/workbook_globals.h"

#include "platform/workbooks/xls_reader_helper/biff_records.h"
#include "platform/workbooks/xls_reader_helper/code_page.h"
#include "platform/workbooks/xls_reader_helper/format_date_kind.h"

#include <algorithm>
#include <map>

namespace xlshelper {

namespace {

// The characters of a BIFF8 text of count characters at p, its option byte
// first, within length bytes; a text cut short is kept as far as it goes.
std::string WideText(const unsigned char* p, std::size_t length, std::size_t count, bool runsFields) {
    std::string text;
    if (length < 1)
        return text;
    const unsigned char options = p[0];
    std::size_t at = 1;
    if (runsFields)
        at += ((options & 0x08) != 0 ? 2 : 0) + ((options & 0x04) != 0 ? 4 : 0);
    const bool wide = (options & 0x01) != 0;
    for (std::size_t i = 0; i < count && at + (wide ? 2 : 1) <= length; ++i) {
        AppendUtf8(text, wide ? U16(p + at) : p[at]);
        at += wide ? 2 : 1;
    }
    return text;
}

// An 8-bit text of count bytes at p, within length bytes.
std::string NarrowText(const unsigned char* p, std::size_t length, std::size_t count, std::uint16_t codePage) {
    std::string text;
    AppendCodePageText(text, p, std::min(count, length), codePage);
    return text;
}

std::string SheetName(const unsigned char* payload, std::size_t length, const Globals& globals) {
    if (length < 7)
        return {};
    const std::size_t count = payload[6];
    return globals.biff8 ? WideText(payload + 7, length - 7, count, false)
                         : NarrowText(payload + 7, length - 7, count, globals.codePage);
}

// A FORMAT record: its number and text.
std::pair<std::uint16_t, std::string> Format(const unsigned char* payload, std::size_t length, const Globals& globals) {
    if (length < 3)
        return {0, {}};
    const std::uint16_t index = U16(payload);
    if (globals.biff8)
        return {index, length < 5 ? std::string() : WideText(payload + 4, length - 4, U16(payload + 2), true)};
    return {index, NarrowText(payload + 3, length - 3, payload[2], globals.codePage)};
}

bool IsBof(StreamBytes stream, std::uint64_t at) {
    return at + 4 <= stream.size() && U16(stream.data() + at) == kBof;
}

// XF records name at most this many formats a cell can point to.
constexpr std::size_t kMostXf = 65536;

}  // namespace

bool WalkGlobals(StreamBytes stream, Globals& globals) {
    globals = Globals{};
    if (!IsBof(stream, 0) || U16(stream.data() + 2) < 4 || stream.size() < 8)
        return false;
    const std::uint16_t version = U16(stream.data() + 4);
    if (version != kBiff8 && version != kBiff5)
        return false;
    globals.biff8 = version == kBiff8;
    // The kind of each format number a FORMAT record spells out (the last
    // one of a number); its text holds over the built-in kind, as for
    // the currency formats Excel writes in the workbook's language.
    std::map<std::uint16_t, DateKind> formats;
    std::vector<std::uint16_t> xfFormats;
    bool inTable = false;
    std::uint64_t at = 0;
    while (at + 4 <= stream.size()) {
        const std::uint16_t type = U16(stream.data() + at);
        const std::size_t length = U16(stream.data() + at + 2);
        if (at + 4 + length > stream.size())
            break;  // cut: the walk ends there
        const unsigned char* payload = stream.data() + at + 4;
        if (inTable && type != kContinue) {
            globals.sstEnd = at;
            inTable = false;
        }
        if (type == kSst && globals.sstEnd == 0 && !inTable && globals.biff8) {
            inTable = true;
            globals.sstBegin = at;
        }
        if (inTable) {
            globals.sstRecords.emplace_back(at + 4, length);
        } else if (type == kBoundSheet && length >= 6) {
            globals.sheets.push_back(
                {U32(payload), payload[5] == 0, (payload[4] & 0x03) != 0, SheetName(payload, length, globals)});
        } else if (type == kFilePass) {
            globals.encrypted = true;
        } else if (type == kDateMode && length >= 2) {
            globals.date1904 = U16(payload) != 0;
        } else if (type == kCodePage && length >= 2) {
            globals.codePage = U16(payload);
        } else if (type == kXf && length >= 4 && xfFormats.size() < kMostXf) {
            xfFormats.push_back(U16(payload + 2));
        } else if (type == kFormat) {
            const auto [index, text] = Format(payload, length, globals);
            formats[index] = FormatDateKind(text);
        }
        at += 4 + length;
        if (!inTable && type == kEof)
            break;
    }
    if (inTable)
        globals.sstEnd = at;
    for (const std::uint16_t format : xfFormats) {
        const auto found = formats.find(format);
        globals.xfDates.push_back(found != formats.end() ? found->second : BuiltInDateKind(format));
    }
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
