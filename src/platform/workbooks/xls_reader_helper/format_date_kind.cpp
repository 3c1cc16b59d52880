#include "platform/workbooks/xls_reader_helper/format_date_kind.h"

#include <cstddef>
#include <vector>

namespace xlshelper {

namespace {

// The codes of a format section that decide its kind, in their order;
// kNumber a digit placeholder, an exponent or a text's @.
enum class Code : std::uint8_t { kDate, kMonthOrMinute, kHour, kSecond, kTime, kNumber };

bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
    if (text.size() - at < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if ((text[at + i] | 0x20) != word[i])
            return false;
    return true;
}

std::size_t RunOf(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && (text[end] | 0x20) == (text[at] | 0x20))
        ++end;
    return end - at;
}

// A bracket's content: [h], [mm], [ss] and the like count elapsed time;
// [DBNum2], [$-804], [Red], [>=100] count nothing.
void AddBracket(std::string_view inside, std::vector<Code>& codes) {
    if (inside.empty() || RunOf(inside, 0) != inside.size())
        return;
    switch (inside[0] | 0x20) {
    case 'h': codes.push_back(Code::kHour); break;
    case 'm': codes.push_back(Code::kTime); break;
    case 's': codes.push_back(Code::kSecond); break;
    default: break;
    }
}

// The code that starts at text[at] outside quotes, brackets and escapes,
// and how many bytes it takes (at least one).
std::size_t NextCode(std::string_view text, std::size_t at, std::vector<Code>& codes) {
    static constexpr std::string_view kChineseAmPm = "上午/下午";
    if (StartsWithNoCase(text, at, "general"))
        return 7;
    if (StartsWithNoCase(text, at, "am/pm"))
        return codes.push_back(Code::kTime), 5;
    if (StartsWithNoCase(text, at, "a/p"))
        return codes.push_back(Code::kTime), 3;
    if (text.substr(at, kChineseAmPm.size()) == kChineseAmPm)
        return codes.push_back(Code::kTime), kChineseAmPm.size();
    switch (text[at]) {
    case '0':
        // 0s after a second are its fractions (ss.00); any other a digit.
        if (codes.empty() || codes.back() != Code::kSecond)
            codes.push_back(Code::kNumber);
        return 1;
    case '#':
    case '?':
    case '@': codes.push_back(Code::kNumber); return 1;
    default: break;
    }
    const std::size_t run = RunOf(text, at);
    switch (text[at] | 0x20) {
    case 'y':
    case 'd': codes.push_back(Code::kDate); return run;
    case 'm': codes.push_back(Code::kMonthOrMinute); return run;
    case 'h': codes.push_back(Code::kHour); return run;
    case 's': codes.push_back(Code::kSecond); return run;
    case 'a':
        if (run >= 3)  // aaa, aaaa: the weekday
            codes.push_back(Code::kDate);
        return run;
    case 'e':
        // E+ and E- are a number's exponent; e alone the era's year.
        if (at + 1 < text.size() && (text[at + 1] == '+' || text[at + 1] == '-'))
            return codes.push_back(Code::kNumber), 2;
        codes.push_back(Code::kDate);
        return run;
    default: return 1;
    }
}

// The codes of the first section of a format: up to its first ; outside
// quotes, brackets and escapes.
std::vector<Code> FirstSectionCodes(std::string_view format) {
    std::vector<Code> codes;
    std::size_t at = 0;
    while (at < format.size() && format[at] != ';') {
        const char c = format[at];
        if (c == '"') {
            const std::size_t end = format.find('"', at + 1);
            at = end == std::string_view::npos ? format.size() : end + 1;
        } else if (c == '\\' || c == '_' || c == '*') {
            at += 2;  // the next byte; the rest of a wide character counts nothing
        } else if (c == '[') {
            const std::size_t end = format.find(']', at + 1);
            if (end == std::string_view::npos)
                break;
            AddBracket(format.substr(at + 1, end - at - 1), codes);
            at = end + 1;
        } else {
            at += NextCode(format, at, codes);
        }
    }
    return codes;
}

// m is the minute right after an hour or right before a second, else the
// month.
bool IsMinute(const std::vector<Code>& codes, std::size_t i) {
    return (i > 0 && codes[i - 1] == Code::kHour) || (i + 1 < codes.size() && codes[i + 1] == Code::kSecond);
}

}  // namespace

DateKind FormatDateKind(std::string_view format) {
    const std::vector<Code> codes = FirstSectionCodes(format);
    bool date = false, time = false;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        switch (codes[i]) {
        case Code::kDate: date = true; break;
        case Code::kMonthOrMinute: (IsMinute(codes, i) ? time : date) = true; break;
        case Code::kHour:
        case Code::kSecond:
        case Code::kTime: time = true; break;
        case Code::kNumber: return DateKind::kNumber;
        }
    }
    if (date && time)
        return DateKind::kDateTime;
    if (date)
        return DateKind::kDate;
    return time ? DateKind::kTime : DateKind::kNumber;
}

DateKind BuiltInDateKind(std::uint16_t format) {
    switch (format) {
    case 14: case 15: case 16: case 17:
    case 27: case 28: case 29: case 30: case 31: case 36:
    case 50: case 51: case 52: case 53: case 54: case 57: case 58: return DateKind::kDate;
    case 18: case 19: case 20: case 21:
    case 32: case 33: case 34: case 35:
    case 45: case 46: case 47: case 55: case 56: return DateKind::kTime;
    case 22: return DateKind::kDateTime;
    default: return DateKind::kNumber;
    }
}

}  // namespace xlshelper
