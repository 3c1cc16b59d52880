#include "platform/workbooks/xls_reader_helper/shared_strings.h"

#include "platform/workbooks/xls_reader_helper/biff_records.h"

#include "platform/workbooks/xls_frame_format.h"

#include <algorithm>
#include <cstring>

namespace xlshelper {

namespace {

using Records = std::vector<std::pair<const unsigned char*, std::size_t>>;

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

// One string's characters into text: whether they were all there. A wide
// character is never split; a lone surrogate becomes U+FFFD.
bool ReadCharacters(TableCursor& cursor, std::uint32_t count, bool wide, std::string& text) {
    std::uint32_t got = 0;
    std::uint32_t high = 0;  // a high surrogate waiting for its pair
    auto take = [&](std::uint32_t unit) {
        if (high != 0) {
            if (unit >= 0xDC00 && unit < 0xE000) {
                AppendUtf8(text, 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
                high = 0;
                return;
            }
            AppendUtf8(text, 0xFFFD);
            high = 0;
        }
        if (unit >= 0xD800 && unit < 0xDC00)
            high = unit;
        else if (unit >= 0xDC00 && unit < 0xE000)
            AppendUtf8(text, 0xFFFD);
        else
            AppendUtf8(text, unit);
    };
    for (;;) {
        const std::size_t width = wide ? 2 : 1;
        const std::uint32_t here = std::uint32_t(std::min<std::size_t>(cursor.Left() / width, count - got));
        const unsigned char* p = cursor.Here();
        if (!wide && high == 0 && std::find_if(p, p + here, [](unsigned char c) { return c >= 0x80; }) == p + here) {
            text.append(reinterpret_cast<const char*>(p), here);  // ASCII, the usual 8-bit text
        } else {
            for (std::uint32_t i = 0; i < here; ++i)
                take(wide ? U16(p + 2 * i) : p[i]);
        }
        cursor.Skip(here * width);
        got += here;
        if (got == count)
            break;
        // The rest follows in the next record, after its own option byte.
        if (cursor.Left() != 0 || !cursor.NextRecord() || cursor.Left() == 0)
            return false;
        wide = (*cursor.Here() & 0x01) != 0;
        cursor.Skip(1);
    }
    if (high != 0)
        AppendUtf8(text, 0xFFFD);
    return true;
}

}  // namespace

bool ParseSharedStrings(const Records& records, std::uint32_t count, std::vector<std::string>& texts) {
    TableCursor cursor(records);
    for (std::uint32_t i = 0; i < count; ++i) {
        while (cursor.Left() == 0)
            if (!cursor.NextRecord())
                return false;  // fewer strings than declared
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
        std::string text;
        if (!ReadCharacters(cursor, length, (options & 0x01) != 0, text))
            return false;
        texts.push_back(std::move(text));
        if (cursor.SkipRaw(skip) < 0)
            return i + 1 == count;  // the runs of the last string may end the table
    }
    return true;
}

bool ReadSharedStrings(StreamBytes stream, const Globals& globals, SharedStrings& strings) {
    strings = SharedStrings{};
    if (globals.sstEnd == 0 || globals.sstRecords.empty() || globals.sstRecords.front().second < 8)
        return true;  // no table
    const std::uint32_t count = U32(stream.data() + globals.sstRecords.front().first + 4);
    if (count > platform::xlsframes::kMostStrings)
        return false;
    Records records;
    for (const auto& [offset, size] : globals.sstRecords)
        records.emplace_back(stream.data() + offset, size);
    records.front().first += 8;
    records.front().second -= 8;
    strings.count = count;
    // Every string takes at least three bytes of the table.
    strings.texts.reserve(std::min<std::size_t>(count, (globals.sstEnd - globals.sstBegin) / 3));
    ParseSharedStrings(records, count, strings.texts);
    return true;
}

}  // namespace xlshelper
