#pragma once
// How the statistics read a bill's date and amount back from the texts its
// boxes showed when it was filed. Plain functions; stat_sql_functions.h
// makes them callable from SQL so that one query does the whole run.
#include <QDate>
#include <QString>

#include <optional>

namespace history {

// A full-date box's text, blanks around it ignored, read by the runtime's
// date reader ("2024年05月06日", "2024-05-06", a time after it allowed).
// Only the day counts. nullopt when it reads as no date.
std::optional<QDate> StatFullDate(const QString& text);

// One part of a combined date (year, month or day box): capital digits back
// to digits (`CapitalDigits` with mode -1, so "拾贰" is 12), then the
// leading number, then the nearest 16-bit whole number; 0 when that is out
// of range.
int StatDatePart(const QString& text);

// The calendar date of year, month and day as the combined-date boxes give
// them: a year of 0 to 29 is 2000 to 2029, 30 to 99 is 1930 to 1999; a
// month or day outside its range rolls into the neighbouring months and
// years (month 0 is December of the year before, day 0 the last day of the
// month before). nullopt outside the years 100 to 9999.
std::optional<QDate> StatSerialDate(int year, int month, int day);

// One stored amount as a number: `CapitalsToNumber` for the box's stored
// type, then every "," and every currency sign taken away, then the leading
// number (0 when there is none).
double StatAmount(const QString& text, double amountType, const QString& currency);

}  // namespace history
