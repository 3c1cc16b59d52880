#pragma once
// A number in a cell formatted as a date or a time, as the text the import
// has always given it: "2024-05-06", "2024-05-06 13:45:00", "13:45:00".
// Days count in the proleptic Gregorian calendar as Excel counts them: in
// the 1900 date system day 1 is 1900-01-01 and day 60 the 1900-02-29
// Excel has always shown (day 61 is 1900-03-01), in the 1904 date system
// day 0 is 1904-01-01; either runs to 9999-12-31. The time is the
// fraction of the day to the nearest second, a fraction that rounds to
// midnight starting the next day.
#include "platform/workbooks/xls_reader_helper/format_date_kind.h"

#include <string>

namespace xlshelper {

// Whether value is a day Excel shows, from the first day (0, whatever the
// date system) to 9999-12-31 23:59:59; any other number, NaN too, keeps
// its number, as Excel hands it out.
bool IsDateValue(double value, bool date1904);

// kind is kDate, kDateTime or kTime, value an IsDateValue; below day 1 of
// the 1900 date system the date is its first day.
std::string DateText(double value, DateKind kind, bool date1904);

}  // namespace xlshelper
