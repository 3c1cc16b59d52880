#pragma once
// `AmountToCapitals`: an amount written as a capital amount (大写金额) in
// Chinese financial numerals with place units, as cheques and invoices
// want it: 1234567.89 is "壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分".
#include <QString>

#include <optional>

namespace automation {

// `AmountToCapitals`(text, unit), unit "元" or "圆". The amount is first
// normalised (`NormalizeAmount`, so `NumCutMethod` rounds it to 分); a
// text whose first character after its "-" signs is a capital digit is
// already converted and comes back as it is, "" and "-" too. A negative
// amount gets "-" in front, unless it comes out as zero. nullopt when the amount is 10^13 or more: the
// place units end at 万亿, and the caller keeps the text.
std::optional<QString> AmountToCapitals(const QString& text, const QString& unit);

}  // namespace automation
