#pragma once
// `DigitsToCapitals`: the capital digits of an amount for bills whose
// amount field is a row of pre-printed cells, one capital digit per cell,
// 分 in the last cell: 123.45 in eight cells is "零零零壹贰叁肆伍".
#include <QString>

#include <optional>

namespace automation {

// `DigitsToCapitals`(text, width). "" and a text that already begins with
// a capital digit come back as they are. The amount (`ParseAmount`) times
// 100, rounded halves to even, gives the digits; they are padded on the
// left with 零 to width characters and never cut. nullopt, so that the
// caller keeps the text, for an amount whose 分 do not fit 32 bits and for
// a negative amount: the cells have no place for a sign.
std::optional<QString> DigitsToCapitals(const QString& text, int width);

}  // namespace automation
