#pragma once
// A number in a cell formatted as a date or a time, as the text the import
// has always given it: "2024-05-06", "2024-05-06 13:45:00", "13:45:00".
// The day counts from the workbook's first day (1900-01-01, or 1904-01-02
// in the 1904 date system) as day 1, in the calendar of the 1900 date
// system, where every fourth year has 29 February (1900 and 2100 too);
// a count below 1 gives the first day. The time is the fraction of the day
// to the nearest second.
#include "platform/xls_reader_helper/workbook_globals.h"

#include <string>

namespace xlshelper {

// kind is kDate, kDateTime or kTime.
std::string DateText(double value, DateKind kind, bool date1904);

}  // namespace xlshelper
