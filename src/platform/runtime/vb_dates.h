#pragma once
// Dates as the program reads and writes them: VB's IsDate/CDate for the
// Chinese locale and its Format with date patterns. Never the user's
// locale: the digits and separators are our own, so a bill looks the same
// on every machine.
#include <QDateTime>
#include <QString>

#include <optional>

namespace platform {

// IsDate/CDate: the date and time a text stands for, or nullopt when it
// reads as no date. Read by hand, whatever the locale, in these layouts
// (blanks, tabs and the ideographic blank allowed around the text):
//
//   Y年M月D日   Y-M-D   Y/M/D   Y.M.D   year, month, day
//   YYYYMMDD                            the same as eight digits
//   M月D日      M-D     M/D             month and day of the current year
//                                       (the year of platform::Now())
//
// Month and day have one or two digits, with or without a leading zero;
// the year has one to four digits and the two separators of Y-M-D must be
// the same. Full-width digits and separators (０-９, －, ／, ．, ：) read as
// their ASCII forms. Month and day alone take no dot ("5.6" is a number). Any of these may be followed, after one or more blanks, by a
// time of day H:MM or H:MM:SS (hours 0 to 23, each field one or two
// digits); without one the time is midnight.
//
// Two-digit years follow the Windows default window that VB reads by: a
// year of one or two digits from 0 to 29 is 2000 to 2029, from 30 to 99
// it is 1930 to 1999 ("24-5-6" is 6 May 2024, "99/1/2" is 2 January
// 1999). A year of three or four digits stands for itself and must lie
// between 100 and 9999, VB's range of dates.
//
// No date: a day that does not exist (2024-2-30, month 13, 2023-2-29),
// plain numbers ("2024", "45000", "1234.56", "5.6", an eight-digit number
// that is no day such as "20240230"), a time of day alone, the
// year and month alone, mixed separators, anything after the time.
std::optional<QDateTime> ReadDate(const QString& text);

// The two-digit-year window the reader follows: a year of 0 to 29 is 2000
// to 2029, 30 to 99 is 1930 to 1999; any other year stays as it is.
int WindowedYear(int year);

// DateSerial(year, month, day) on whole numbers, the year taken as it
// stands: a reader of two-digit years passes it through WindowedYear
// first, while a reader of four-digit years (identity numbers) wants year
// 0 to give no date. A month or day outside its range rolls into the
// neighbouring months and years (month 13 of 1990 is January 1991, month
// 0 is December of the year before, day 0 the last day of the month
// before). nullopt when the date falls outside VB's years 100 to 9999.
std::optional<QDate> DateSerial(int year, int month, int day);

// Format(moment, pattern) for date patterns. Tokens, in either case:
//
//   yyyy  year, four digits          yy  year, last two digits
//   mm    month, two digits          m   month
//   dd    day, two digits            d   day
//   hh    hour 0-23, two digits      h   hour
//   nn    minutes, two digits        n   minutes
//   ss    seconds, two digits        s   seconds
//
// mm and m stand for the minutes instead of the month right after an hour
// token, or after an hour token and ":" ("HH:MM:SS"). A longer run of one
// letter splits into the tokens above from the left ("ddd" is "dd" then
// "d"). Every other character, "/" and ":" included, is copied as it
// stands, never replaced by a locale's separator, and digits are always
// ASCII. An invalid moment gives "".
QString FormatDate(const QDateTime& moment, const QString& pattern);

}  // namespace platform
