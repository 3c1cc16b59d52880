#pragma once
// Dates in the layouts of the date box types: whole dates by pattern, and
// year, month and day alone in Arabic digits or in the capitals of cheque
// dates.
#include <QString>

namespace automation {

// Which part of a date: 0 year, 1 month, 2 day.
enum DatePart : int { kYearPart = 0, kMonthPart = 1, kDayPart = 2 };

// `FormatDateText`(text, pattern): the date the text reads as, written by
// pattern; a text of 15 or more characters that is no date is read as an
// identity number's birth date (`BirthDateFromIdNumber`, in the layout of
// its length); anything else, and a number without a date, gives "".
QString FormatDateText(const QString& text, const QString& pattern);

// `ArabicDatePart`(text, part): year (four digits), month or day (two) of
// the text; outside its range, today's part without leading zeros.
QString ArabicDatePart(const QString& text, int part);

// `ChineseDatePart`(text, part, monthZero): a number within the part's
// range written as cheque-date capitals; anything else unchanged.
// monthZero is the state of "中文月加“零”".
QString ChineseDatePart(const QString& text, int part, bool monthZero);

// `ChequeDateCapitals`(text, part, monthZero).
QString ChequeDateCapitals(const QString& text, int part, bool monthZero);

}  // namespace automation
