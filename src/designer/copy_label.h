#pragma once
// The label of the k-th copy "复制内容框" makes of a box: the source's
// label with its trailing number counted on by k (金额 -> 金额1, 金额2;
// 金额3 -> 金额4; A007 -> A8).
#include <QString>

namespace designer {

// The prefix before the trailing run of ASCII digits, followed by the value
// of that run (0 when there is none) plus k, in decimal. The digits are
// read as a number, so leading zeros go.
QString CopyLabelText(const QString& label, int k);

}  // namespace designer
