#pragma once
#include <QString>

namespace store {

// `ParseAmount`: the value of a typed amount. Drops every "￥", then every
// "$", then every `CurrencyChr` of the open format, then every ","; a text
// then ending in "%" counts in hundredths. The number is read as Val reads
// it, so a text without one gives 0.
double ParseAmount(const QString& text);

}  // namespace store
