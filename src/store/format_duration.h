#pragma once
#include <QString>
#include <QtGlobal>

namespace store {

// `FormatDuration`: seconds as "d:h:m:s" without leading zeros in the
// groups, less at most two leading "0:" groups: 90 is "1:30", 3725 is
// "1:2:5", 86400 is "1:0:0:0"; 0 or less is "0:0". The time fields of the
// progress window.
QString FormatDuration(qint64 seconds);

}  // namespace store
