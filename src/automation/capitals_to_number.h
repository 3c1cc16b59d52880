#pragma once
// `CapitalsToNumber`: a box's capital text read back as the amount it
// stands for, so that capital boxes can be summed and counted. The
// reverse of `AmountToCapitals` and `DigitsToCapitals`.
#include <QString>

namespace automation {

// `CapitalsToNumber`(text, stored type value): the amount as the shortest
// decimal text (NumText), for the capital types; the text unchanged for
// every other type. The stored value is the box's column 18 (114.08,
// 103, ...).
//
// - 114, 121: cell capitals; 121 has no 角 and 分 cells. A text that does
//   not begin with a capital digit was never converted (a negative or
//   too large amount) and reads as the amount it shows.
// - 103, 120: capital amounts in 元 or 圆, as `AmountToCapitals` writes
//   them, also "壹佰亿零万元整" as earlier versions wrote 10^10.
// A text beginning with "-" gives a negative amount. A text that is none of
// these gives whatever number its digits make, 0 when none.
QString CapitalsToNumber(const QString& text, double storedTypeValue);

}  // namespace automation
