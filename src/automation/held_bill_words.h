#pragma once
// A held bill named for the clerk in a message about its job: its format,
// its bill number, and the start of what it holds, so that the clerk can
// find the paper it is about ("格式“收据”的2号单据（北京某某公司，NO-0002）").
#include "automation/bill_rows.h"

#include <QString>
#include <QtGlobal>

#include <utility>
#include <vector>

namespace automation {

// The bills of format, each its number and its boxes, in their order. A
// number of 0 (a bill that took none) is passed over; of many bills the
// first three are named and the count said.
QString HeldBillsWords(const QString& format, const std::vector<std::pair<qint64, BillRows>>& bills);

}  // namespace automation
