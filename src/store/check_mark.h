#pragma once
#include <QString>
#include <QVariant>

namespace store {

// `BoolToCheckMark`: how a yes/no value shows in a grid: "√" for yes, ""
// for no. Any other value shows "√" unless it is 0 (a number, or a text
// that reads as the number 0), empty or Null.
QString BoolToCheckMark(const QVariant& value);

}  // namespace store
