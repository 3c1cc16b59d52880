#include "automation/date_text.h"

namespace automation {

// STAND-INS until the date conversions land.
QString FormatDateText(const QString& text, const QString&) { return text; }
QString ArabicDatePart(const QString& text, int) { return text; }
QString ChineseDatePart(const QString& text, int, bool) { return text; }
QString ChequeDateCapitals(const QString& text, int, bool) { return text; }

}  // namespace automation
