/*
 * Turns the texts of filed boxes into dates and numbers without touching the database; a text that
 * cannot be read gives nullopt or 0, not an error.
 */
#include "history/stat_readers.h"

#include "automation/capital_digits.h"
#include "automation/capitals_to_number.h"
#include "platform/runtime/vb_dates.h"
#include "platform/runtime/vb_runtime.h"

namespace history {

std::optional<QDate> StatFullDate(const QString& text) {
    const auto moment = platform::ReadDate(text.trimmed());
    if (!moment)
        return std::nullopt;
    return moment->date();
}

int StatDatePart(const QString& text) {
    QString digits = text;
    automation::CapitalDigits(digits, -1);
    return platform::TryCInt(platform::Val(digits)).value_or(0);
}

std::optional<QDate> StatSerialDate(int year, int month, int day) {
    return platform::DateSerial(platform::WindowedYear(year), month, day);
}

double StatAmount(const QString& text, double amountType, const QString& currency) {
    QString number = automation::CapitalsToNumber(text, amountType);
    // Commas and the currency sign must go before Val, which stops at the first character it
    // cannot read: "1,234.50" would otherwise count as 1.
    number.remove(QLatin1Char(','));
    if (!currency.isEmpty())
        number.remove(currency);
    return platform::Val(number);
}

}  // namespace history
