/*
 * Turns an amount into a row of capital digits by way of a whole number of 分, so no decimal point
 * ever reaches the cells.
 */
#include "automation/cell_capitals.h"

#include "automation/capital_digits.h"
#include "platform/runtime/vb_runtime.h"
#include "store/parse_amount.h"

namespace automation {

std::optional<QString> DigitsToCapitals(const QString& text, int width) {
    if (text.isEmpty() || BeginsWithCapitalDigit(text))
        return text;
    const std::optional<qint32> fen = platform::TryCLng(store::ParseAmount(text) * 100);
    // The sign is tested after rounding, so an amount of -0.001 counts as 0 and passes.
    if (!fen || *fen < 0)
        return std::nullopt;
    QString capitals = platform::NumText(*fen);
    CapitalDigits(capitals, 1);
    if (capitals.size() < width)
        capitals.prepend(QString(width - capitals.size(), kCapitalDigits.front()));
    return capitals;
}

}  // namespace automation
