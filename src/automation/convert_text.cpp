#include "automation/convert_text.h"

#include "automation/box_data_type.h"
#include "automation/capital_amount.h"
#include "automation/capital_digits.h"
#include "automation/cell_capitals.h"
#include "automation/date_text.h"
#include "automation/id_number.h"
#include "automation/increment_number_text.h"
#include "automation/normalize_amount.h"
#include "automation/postcode.h"
#include "platform/runtime/vb_runtime.h"
#include "store/parse_amount.h"
#include "store/program_globals.h"

namespace automation {
namespace {

// The normalised amount with the currency symbol and/or the thousands
// separators taken out, for the amount types that print without them.
QString AmountWithout(const QString& text, bool symbol, bool commas) {
    QString amount = NormalizeAmount(text);
    if (symbol && !store::CurrencyChr.isEmpty())
        amount.remove(store::CurrencyChr);
    if (commas)
        amount.remove(QLatin1Char(','));
    return amount;
}

// 123: the amount as its shortest number, followed by "元". Trailing
// zeros are dropped from the normalised digits rather than the number
// being written anew, so that an amount of 10^15 or more stays in plain
// digits (and reads back the same) instead of taking an exponent.
QString AmountInYuan(const QString& text) {
    QString amount = AmountWithout(text, true, true);
    if (amount == QLatin1String("-"))  // the one text normalising leaves without digits
        return QStringLiteral("0元");
    if (amount.contains(QLatin1Char('.'))) {
        while (amount.endsWith(QLatin1Char('0')))
            amount.chop(1);
        if (amount.endsWith(QLatin1Char('.')))
            amount.chop(1);
    }
    return amount + u'元';
}

// 116: the amount (a trailing "%" counting in hundredths) as a percentage.
QString Percent(const QString& text) { return platform::NumText(store::ParseAmount(text) * 100) + u'%'; }

// 121: the cell capitals without the 角 and 分 cells. A text that is
// already capitals is left alone, since cutting it again would drop two
// more cells; a failed conversion is not cut either.
QString CellCapitalsNoFen(const QString& text, int cells) {
    if (BeginsWithCapitalDigit(text))
        return text;
    const std::optional<QString> capitals = DigitsToCapitals(text, cells + 2);
    return capitals ? capitals->chopped(2) : text;
}

QString Capitals(const QString& text, const QString& unit) { return AmountToCapitals(text, unit).value_or(text); }

}  // namespace

QString ConvertText(double storedValue, const QString& text, bool monthZero) {
    if (text.isEmpty())
        return text;
    const BoxDataType type = ReadBoxDataType(storedValue);
    switch (type.code) {
    case kChineseYear: return ChineseDatePart(text, kYearPart, monthZero);
    case kChineseMonth: return ChineseDatePart(text, kMonthPart, monthZero);
    case kChineseDay: return ChineseDatePart(text, kDayPart, monthZero);
    case kCapitalYuan: return Capitals(text, QStringLiteral("元"));
    case kCapitalYuanRound: return Capitals(text, QStringLiteral("圆"));
    case kAmountWithSymbol:
    case kCellAmountWithSymbol: return NormalizeAmount(text);
    case kAmountNoSymbol:
    case kCellAmountNoSymbol: return AmountWithout(text, true, false);
    case kAmountNoSymbolNoComma: return AmountWithout(text, true, true);
    case kAmountNoComma: return AmountWithout(text, false, true);
    case kAmountInYuan: return AmountInYuan(text);
    case kArabicYear: return ArabicDatePart(text, kYearPart);
    case kArabicMonth: return ArabicDatePart(text, kMonthPart);
    case kArabicDay: return ArabicDatePart(text, kDayPart);
    case kPostcode: return PostcodeText(text);
    case kDateChinese: return FormatDateText(text, QStringLiteral("YYYY年MM月DD日"));
    case kDateDashed: return FormatDateText(text, QStringLiteral("YYYY-MM-DD"));
    case kMonthDayChinese: return FormatDateText(text, QStringLiteral("MM月DD日"));
    case kMonthDayDashed: return FormatDateText(text, QStringLiteral("MM-DD"));
    case kCellCapitals: return DigitsToCapitals(text, type.cells).value_or(text);
    case kCellCapitalsNoFen: return CellCapitalsNoFen(text, type.cells);
    case kPercent: return Percent(text);
    case kGender: return GenderFromIdNumber(text);
    case kAutoNumber: return NumberWithoutTrailingBlanks(text);
    default: return text;  // plain text, cell digits, and the filled types
    }
}

}  // namespace automation
