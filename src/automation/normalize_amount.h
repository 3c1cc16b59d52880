#pragma once
// `NormalizeAmount`: the small-figure amount (小写金额) of a typed text:
// the currency symbol, the amount with "," before every group of three
// digits and exactly two decimals. Surplus decimals are cut or rounded by
// the program-wide `NumCutMethod`; the symbol is the open format's
// `CurrencyChr`. Both are read at each call.
#include <QString>

namespace automation {

// `NormalizeAmount`(text). "" and "-" come back as they are. Only the
// digits and "." of the text count, so "abc" gives "￥0.00" and the
// function reads its own output back unchanged, negative amounts included
// (the sign is looked for after every `CurrencyChr` is taken away). An
// amount that ends up zero is written without a sign.
//
// `NumCutMethod` 0 (and any unknown value) cuts after the second decimal,
// 1 rounds half up on the third decimal, 2 rounds up when any of the third
// to fifth decimals is not zero. Digits beyond the fifteenth significant
// one are lost.
QString NormalizeAmount(const QString& text);

// True when the text, every `CurrencyChr` taken away, reads as a negative
// number (Val): the sign rule of the amount conversions.
bool ReadsNegativeAmount(const QString& text);

// The "," thousands separators of a string of digits ("1234567" gives
// "1,234,567").
QString GroupThousands(const QString& digits);

}  // namespace automation
