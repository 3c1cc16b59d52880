/*
 * Finds a month's last day by stepping back from the next month's first, so leap years need no
 * case.
 */
#include "store/month_days.h"

namespace store {

QDate FirstDayOfMonth(const QDate& date) {
    if (!date.isValid())
        return QDate();
    return QDate(date.year(), date.month(), 1);
}

QDate LastDayOfMonth(const QDate& date) {
    if (!date.isValid())
        return QDate();
    return FirstDayOfMonth(date).addMonths(1).addDays(-1);
}

}  // namespace store
