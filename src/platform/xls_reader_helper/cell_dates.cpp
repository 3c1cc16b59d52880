#include "platform/xls_reader_helper/cell_dates.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace xlshelper {

namespace {

constexpr long long kDaysInFourYears = 4 * 365 + 1;

struct Day {
    long long year;
    int month;
    int day;
};

// The day count-th day from the first (day 1), each year divisible by four
// a leap year; a few divisions, whatever the count.
Day DayOf(long long count, bool date1904) {
    Day first{date1904 ? 1904 : 1900, 1, date1904 ? 2 : 1};
    if (count <= 1)
        return first;
    // Both first days lie in a leap year, the first of four.
    long long days = count - 1 + (first.day - 1);
    Day out{first.year + 4 * (days / kDaysInFourYears), 1, 1};
    days %= kDaysInFourYears;
    for (int k = 0; k < 3 && days >= (k == 0 ? 366 : 365); ++k) {
        days -= k == 0 ? 366 : 365;
        ++out.year;
    }
    const int lengths[12] = {31, out.year % 4 == 0 ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    while (days >= lengths[out.month - 1]) {
        days -= lengths[out.month - 1];
        ++out.month;
    }
    out.day = int(days) + 1;
    return out;
}

}  // namespace

std::string DateText(double value, DateKind kind, bool date1904) {
    // The whole days, and the time of day; a value beyond any date gives
    // the first day at midnight.
    const double whole = std::floor(value);
    const bool inRange = whole >= double(INT_MIN) && whole <= double(INT_MAX);
    const long long count = inRange ? (long long)whole : INT_MIN;
    long seconds = inRange ? std::lround(86400 * (value - whole)) : 0;
    const long hours = seconds / 3600;
    seconds -= hours * 3600;
    const long minutes = seconds / 60;
    seconds -= minutes * 60;
    const Day day = DayOf(count, date1904);
    char text[96];
    if (kind == DateKind::kTime)
        std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", hours, minutes, seconds);
    else if (kind == DateKind::kDateTime)
        std::snprintf(text, sizeof text, "%04lld-%02d-%02d %02ld:%02ld:%02ld", day.year, day.month, day.day, hours,
                      minutes, seconds);
    else
        std::snprintf(text, sizeof text, "%04lld-%02d-%02d", day.year, day.month, day.day);
    return text;
}

}  // namespace xlshelper
