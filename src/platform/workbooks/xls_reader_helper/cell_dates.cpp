#include "platform/workbooks/xls_reader_helper/cell_dates.h"

#include <cmath>
#include <cstdio>

namespace xlshelper {

namespace {

// 9999-12-31 in each date system.
constexpr long long kLastDay1900 = 2958465;
constexpr long long kLastDay1904 = 2957003;

// Days from 1970-01-01 to the day each count starts from (its day 0):
// 1899-12-30 for days from 61 on in the 1900 system, 1899-12-31 for its
// days 1 to 59 (before the phantom 1900-02-29), 1904-01-01.
constexpr long long kZero1900 = -25569;
constexpr long long kZero1900BeforeMarch = -25568;
constexpr long long kZero1904 = -24107;

struct Moment {
    long long day;  // whole days
    long seconds;   // of that day, rounded
};

Moment MomentOf(double value) {
    Moment out{(long long)std::floor(value), 0};
    out.seconds = std::lround(86400 * (value - std::floor(value)));
    if (out.seconds == 86400) {
        ++out.day;
        out.seconds = 0;
    }
    return out;
}

struct Day {
    long long year;
    unsigned month;
    unsigned day;
};

// The Gregorian day that lies days after 1970-01-01 (before it when
// negative): the calendar's 400-year eras, the year within its era
// counted from 1 March, so February's length only ends a year.
Day CivilDay(long long days) {
    days += 719468;  // from 0000-03-01
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long ofEra = days - era * 146097;
    const long long yearOfEra = (ofEra - ofEra / 1460 + ofEra / 36524 - ofEra / 146096) / 365;
    const long long dayOfYear = ofEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
    const unsigned day = unsigned(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    const unsigned month = unsigned(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

Day DayOf(long long count, bool date1904) {
    if (date1904)
        return CivilDay(kZero1904 + count);
    if (count < 1)
        return {1900, 1, 1};
    if (count == 60)
        return {1900, 2, 29};  // the day Excel counts though 1900 had none
    return CivilDay((count < 60 ? kZero1900BeforeMarch : kZero1900) + count);
}

}  // namespace

bool IsDateValue(double value, bool date1904) {
    const long long last = date1904 ? kLastDay1904 : kLastDay1900;
    return value >= 0 && value < double(last + 1) && MomentOf(value).day <= last;
}

std::string DateText(double value, DateKind kind, bool date1904) {
    const Moment moment = MomentOf(value);
    const long hours = moment.seconds / 3600;
    const long minutes = moment.seconds / 60 % 60;
    const long seconds = moment.seconds % 60;
    const Day day = DayOf(moment.day, date1904);
    char text[64];
    if (kind == DateKind::kTime)
        std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", hours, minutes, seconds);
    else if (kind == DateKind::kDateTime)
        std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02ld:%02ld:%02ld", day.year, day.month, day.day, hours,
                      minutes, seconds);
    else
        std::snprintf(text, sizeof text, "%04lld-%02u-%02u", day.year, day.month, day.day);
    return text;
}

}  // namespace xlshelper
