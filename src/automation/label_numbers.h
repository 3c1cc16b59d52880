#pragma once
// The automatic numbers printed on label sheets. A label is filed nowhere
// (the history holds bills), yet its number is on paper: table 标签编号
// keeps each number a label sheet sent to a printer, and the next number
// of a bill or of a later label counts on past them (next_auto_number.h).
#include <QString>
#include <QtGlobal>

#include <vector>

namespace automation {

struct GivenNumber {
    QString format;
    qint32 id = 0;  // the box (`Fmt.ID`)
    QString number;
};

// Keeps numbers as printed on labels, all or none in one transaction;
// false when the store refused them (the reason on standard error).
bool KeepLabelNumbers(const std::vector<GivenNumber>& numbers);

}  // namespace automation
