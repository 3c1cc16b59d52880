#include "platform/xls_reader_helper/shared_strings.h"

#include "platform/xls_reader_helper/biff_records.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

namespace xlshelper {

namespace {

using Records = std::vector<std::pair<const unsigned char*, std::size_t>>;

constexpr std::uint32_t kMostStrings = 1024 * 1024;  // FreeXL refuses more itself

// The table's bytes as one sequence over its records, the position within
// the current record kept: a string's characters start again with an
// option byte at each record they run over into; its header and runs do
// not.
class TableCursor {
public:
    explicit TableCursor(const Records& records) : records_(records) {}
    std::size_t Record() const { return record_; }
    std::size_t Left() const { return record_ < records_.size() ? records_[record_].second - pos_ : 0; }
    const unsigned char* Here() const { return records_[record_].first + pos_; }
    void Skip(std::size_t n) { pos_ += n; }
    bool NextRecord() {
        if (record_ + 1 >= records_.size())
            return false;
        ++record_;
        pos_ = 0;
        return true;
    }
    // n bytes that may run over into later records; false at the table's end.
    bool Raw(std::size_t n, unsigned char* out) {
        if (Left() >= n) {  // the usual case: all in this record
            std::memcpy(out, Here(), n);
            pos_ += n;
            return true;
        }
        for (std::size_t i = 0; i < n; ++i) {
            while (Left() == 0)  // an empty record holds nothing
                if (!NextRecord())
                    return false;
            if (out != nullptr)
                out[i] = *Here();
            ++pos_;
        }
        return true;
    }
    // Skips n bytes over records; the records entered, or -1 at the end.
    long SkipRaw(std::uint64_t n) {
        long entered = 0;
        while (n > 0) {
            if (Left() == 0) {
                if (!NextRecord())
                    return -1;
                ++entered;
                continue;
            }
            const std::size_t take = std::size_t(std::min<std::uint64_t>(n, Left()));
            pos_ += take;
            n -= take;
        }
        return entered;
    }

private:
    const Records& records_;
    std::size_t record_ = 0;
    std::size_t pos_ = 0;
};

// One string's characters into text (when given): whether they were all
// there, and how many records they took. A wide character is never split.
struct Characters {
    bool whole = false;
    int pieces = 1;
    bool freexlSafe = true;  // no U+0000, no lone surrogate
};

// Whether any of four little-endian UTF-16 units in v is zero.
bool HasZeroUnit(std::uint64_t v) {
    constexpr std::uint64_t kOnes = 0x0001000100010001;
    constexpr std::uint64_t kHighs = 0x8000800080008000;
    return ((v - kOnes) & ~v & kHighs) != 0;
}

// Whether any of count UTF-16 units at p is a NUL or half of a surrogate
// pair: most pieces of a table hold neither and need no more than this
// look, four units at a time.
bool HasNulOrSurrogate(const unsigned char* p, std::uint32_t count) {
    std::uint32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        std::uint64_t v;
        std::memcpy(&v, p + 2 * i, sizeof v);
        if constexpr (std::endian::native == std::endian::big)
            v = __builtin_bswap64(v);
        // A surrogate is D800..DFFF: its top five bits are 11011.
        if (HasZeroUnit(v) || HasZeroUnit((v & 0xF800F800F800F800) ^ 0xD800D800D800D800))
            return true;
    }
    for (; i < count; ++i) {
        const std::uint32_t unit = U16(p + 2 * i);
        if (unit == 0 || (unit & 0xF800) == 0xD800)
            return true;
    }
    return false;
}

Characters ReadCharacters(TableCursor& cursor, std::uint32_t count, bool wide, std::string* text) {
    Characters result;
    std::uint32_t got = 0;
    std::uint32_t high = 0;  // a high surrogate waiting for its pair
    auto take = [&](std::uint32_t unit) {
        if (unit == 0)
            result.freexlSafe = false;
        if (high != 0) {
            if (unit >= 0xDC00 && unit < 0xE000) {
                if (text != nullptr)
                    AppendUtf8(*text, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
                high = 0;
                return;
            }
            result.freexlSafe = false;
            if (text != nullptr)
                AppendUtf8(*text, 0xFFFD);
            high = 0;
        }
        if (unit >= 0xD800 && unit < 0xDC00) {
            high = unit;
        } else if (unit >= 0xDC00 && unit < 0xE000) {
            result.freexlSafe = false;
            if (text != nullptr)
                AppendUtf8(*text, 0xFFFD);
        } else if (text != nullptr) {
            AppendUtf8(*text, unit);
        }
    };
    for (;;) {
        const std::size_t width = wide ? 2 : 1;
        const std::uint32_t here = std::uint32_t(std::min<std::size_t>(cursor.Left() / width, count - got));
        const unsigned char* p = cursor.Here();
        if (!wide && text == nullptr) {
            if (std::memchr(p, 0, here) != nullptr)
                result.freexlSafe = false;
        } else if (!wide) {
            for (std::uint32_t i = 0; i < here; ++i)
                take(p[i]);
        } else if (text != nullptr || high != 0 || HasNulOrSurrogate(p, here)) {
            for (std::uint32_t i = 0; i < here; ++i)
                take(U16(p + 2 * i));
        }
        cursor.Skip(here * width);
        got += here;
        if (got == count)
            break;
        // The rest follows in the next record, after its own option byte.
        if (cursor.Left() != 0 || !cursor.NextRecord() || cursor.Left() == 0)
            return result;
        wide = (*cursor.Here() & 0x01) != 0;
        cursor.Skip(1);
        ++result.pieces;
    }
    if (high != 0) {
        result.freexlSafe = false;
        if (text != nullptr)
            AppendUtf8(*text, 0xFFFD);
    }
    result.whole = true;
    return result;
}

// The bytes of the string at the cursor, header to runs, when all of them
// lie in the cursor's record and FreeXL reads the string right; 0 when
// the string needs the whole walk below (it runs over into another
// record, is empty or holds a NUL or a surrogate). Most strings of a
// table are such, and the look whether FreeXL reads them all takes this
// short way for them.
std::size_t SafeStringInRecord(const TableCursor& cursor) {
    const std::size_t left = cursor.Left();
    if (left < 3)
        return 0;
    const unsigned char* p = cursor.Here();
    const std::uint32_t length = U16(p);
    const unsigned char options = p[2];
    std::size_t at = 3;
    std::uint64_t runs = 0;
    if ((options & 0x08) != 0) {
        if (at + 2 > left)
            return 0;
        runs += 4 * std::uint64_t(U16(p + at));
        at += 2;
    }
    if ((options & 0x04) != 0) {
        if (at + 4 > left)
            return 0;
        runs += U32(p + at);
        at += 4;
    }
    const bool wide = (options & 0x01) != 0;
    const std::uint64_t characters = std::uint64_t(length) * (wide ? 2 : 1);
    if (length == 0 || at + characters + runs > left)
        return 0;
    const unsigned char* text = p + at;
    if (wide ? HasNulOrSurrogate(text, length) : std::memchr(text, 0, length) != nullptr)
        return 0;
    return std::size_t(at + characters + runs);
}

// The marker FreeXL reads in place of string index: its decimal digits,
// as an 8-bit string.
std::size_t Marker(std::uint32_t index, unsigned char* out) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
    const std::size_t length = std::size_t(end - digits);
    out[0] = static_cast<unsigned char>(length);
    out[1] = 0;
    out[2] = 0;  // 8-bit characters, no runs
    std::memcpy(out + 3, digits, length);
    return 3 + length;
}

// The table as FreeXL is to read it: the same counts, every string a
// marker, each whole in one record.
std::vector<unsigned char> MarkerTable(std::uint32_t total, std::uint32_t count) {
    std::vector<unsigned char> out;
    std::vector<unsigned char> payload(8);
    Put32(payload.data(), total);
    Put32(payload.data() + 4, count);
    auto flush = [&](std::uint16_t type) {
        const std::size_t at = out.size();
        out.resize(at + 4);
        out[at] = static_cast<unsigned char>(type);
        out[at + 1] = static_cast<unsigned char>(type >> 8);
        out[at + 2] = static_cast<unsigned char>(payload.size());
        out[at + 3] = static_cast<unsigned char>(payload.size() >> 8);
        out.insert(out.end(), payload.begin(), payload.end());
        payload.clear();
    };
    std::uint16_t type = kSst;
    for (std::uint32_t i = 0; i < count; ++i) {
        unsigned char marker[24];
        const std::size_t length = Marker(i, marker);
        if (payload.size() + length > kMostRecord) {
            flush(type);
            type = kContinue;
        }
        payload.insert(payload.end(), marker, marker + length);
    }
    flush(type);
    return out;
}

// The whole stream with the marker table in place of the table, and the
// sheets' positions moved by the difference in length.
bool MendStream(StreamBytes stream, const Globals& globals, std::uint32_t total,
                std::uint32_t count, std::vector<unsigned char>& mended) {
    const std::vector<unsigned char> table = MarkerTable(total, count);
    const std::int64_t delta = std::int64_t(table.size()) - std::int64_t(globals.sstEnd - globals.sstBegin);
    mended.reserve(std::size_t(stream.size() + std::max<std::int64_t>(delta, 0)));
    mended.assign(stream.begin(), stream.begin() + std::ptrdiff_t(globals.sstBegin));
    mended.insert(mended.end(), table.begin(), table.end());
    mended.insert(mended.end(), stream.begin() + std::ptrdiff_t(globals.sstEnd), stream.end());
    for (const SheetEntry& sheet : globals.sheets) {
        // A sheet record after the table has moved with the rest.
        const std::uint64_t field = sheet.positionField < globals.sstEnd ? sheet.positionField : sheet.positionField + delta;
        const std::uint32_t position = U32(mended.data() + field);
        if (position < globals.sstEnd)
            continue;
        const std::int64_t moved = std::int64_t(position) + delta;
        if (moved < 0 || moved > 0xFFFFFFFFll)
            return false;
        Put32(mended.data() + field, std::uint32_t(moved));
    }
    return true;
}

}  // namespace

bool ParseSharedStrings(const Records& records, std::uint32_t count, std::vector<std::string>* texts) {
    TableCursor cursor(records);
    bool safe = true;
    for (std::uint32_t i = 0; i < count; ++i) {
        while (cursor.Left() == 0)
            if (!cursor.NextRecord())
                return false;  // fewer strings than declared
        if (texts == nullptr) {
            if (const std::size_t bytes = SafeStringInRecord(cursor); bytes != 0) {
                cursor.Skip(bytes);
                continue;
            }
        }
        const std::size_t first = cursor.Record();
        unsigned char header[3];
        if (!cursor.Raw(3, header))
            return false;
        const std::uint32_t length = U16(header);
        const unsigned char options = header[2];
        unsigned char extra[4] = {};
        std::uint64_t skip = 0;
        if ((options & 0x08) != 0) {
            if (!cursor.Raw(2, extra))
                return false;
            skip += 4 * std::uint64_t(U16(extra));
        }
        if ((options & 0x04) != 0) {
            if (!cursor.Raw(4, extra))
                return false;
            skip += U32(extra);
        }
        if (cursor.Record() != first || length == 0)
            safe = false;  // FreeXL reads a header only within its record, and refuses an empty string
        std::string text;
        const Characters characters = ReadCharacters(cursor, length, (options & 0x01) != 0,
                                                     texts != nullptr ? &text : nullptr);
        if (!characters.whole)
            return false;
        const long entered = cursor.SkipRaw(skip);
        // FreeXL carries runs over one record after a string of one record,
        // and none after a string it had to continue.
        if (characters.pieces > 2 || !characters.freexlSafe ||
            (characters.pieces == 2 && entered != 0) ||
            (entered > 1 || (entered == 1 && cursor.Left() == 0)) || (entered < 0 && i + 1 < count))
            safe = false;
        if (texts != nullptr)
            texts->push_back(std::move(text));
        if (entered < 0)
            return i + 1 == count && safe;
    }
    return safe;
}

bool PlanSharedStrings(StreamBytes stream, const Globals& globals, SharedStringPlan& plan) {
    plan = SharedStringPlan{};
    if (globals.sstEnd == 0 || globals.sstRecords.empty() || globals.sstRecords.front().second < 8)
        return true;  // no table, or one FreeXL cannot start either
    const unsigned char* sst = stream.data() + globals.sstRecords.front().first;
    const std::uint32_t total = U32(sst);
    const std::uint32_t count = U32(sst + 4);
    if (count > kMostStrings)
        return true;
    Records records;
    for (const auto& [offset, size] : globals.sstRecords)
        records.emplace_back(stream.data() + offset, size);
    records.front().first += 8;
    records.front().second -= 8;
    if (ParseSharedStrings(records, count, nullptr))
        return true;
    plan.strings.count = count;
    plan.strings.texts.reserve(std::min<std::size_t>(count, stream.size() / 3));
    ParseSharedStrings(records, count, &plan.strings.texts);
    plan.mend = MendStream(stream, globals, total, count, plan.stream);
    return plan.mend;
}

bool MarkerIndex(const char* text, std::uint32_t& index) {
    const std::size_t length = std::strlen(text);
    if (length == 0 || length > 7)
        return false;
    const auto [end, error] = std::from_chars(text, text + length, index);
    return error == std::errc() && end == text + length;
}

}  // namespace xlshelper
