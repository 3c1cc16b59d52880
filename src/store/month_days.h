#pragma once
#include <QDate>

namespace store {

// `FirstDayOfMonth`, `LastDayOfMonth`: the first and last day of the month
// of date (29 February in a leap year, 31 December in December). An
// invalid date gives an invalid date.
QDate FirstDayOfMonth(const QDate& date);
QDate LastDayOfMonth(const QDate& date);

}  // namespace store
