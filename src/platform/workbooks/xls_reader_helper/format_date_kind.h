#pragma once
// Whether a cell format gives its number a date value, as Excel decides
// it, and whether that value is shown as a date, a time or both.
//
// A format's text is a date or a time when its first section holds a date
// or time code and no digit placeholder (0 # ?) other than the fractions
// of a second after s. Date codes: y, d, e (the era's year), aaa (the
// weekday in Chinese), and m for the month; time codes: h, s, m for the
// minute (after h, or before s), AM/PM, A/P, 上午/下午 and the elapsed
// [h], [m] and [s]. Nothing in quotes, after \ _ or *, or in another
// [...] counts ([DBNum2], [$-804], colours, conditions), nor the word
// General or the exponent E+ E-. So "[DBNum2][$-804]General" and
// 0" dm" are numbers, "d", "yy", "h" and "dddd" alone are dates or
// times.
#include <cstdint>
#include <string_view>

namespace xlshelper {

// How a cell format shows a number.
enum class DateKind : std::uint8_t { kNumber, kDate, kDateTime, kTime };

// The kind a format's text (UTF-8) gives.
DateKind FormatDateKind(std::string_view format);

// The kind of a built-in format number a workbook need not spell out:
// 14-22 and 45-47, and the Chinese layouts 27-36 and 50-58 as a Chinese
// Excel has them (年/月/日, and 时/分/秒 with 上午/下午 for 32-35, 55
// and 56). Any other number is a number.
DateKind BuiltInDateKind(std::uint16_t format);

}  // namespace xlshelper
