#pragma once
// The bills held for waiting jobs (held_bills.h) as the recall links search
// them beside the print history: a bill printed and waiting for its
// printer holds its number already, and is newer than every filed bill
// below it. Plain values only, so that the history's readers need not
// know the held bills' own types.
#include <QString>
#include <QtGlobal>

#include <functional>
#include <utility>
#include <vector>

namespace automation {

struct HeldMatch {
    qint64 bill = 0;  // the held bill's number; 0 when none matched
    qint64 cid = 0;   // the box of the bill in which the text stood
};

// The held bill of format with the highest number in which text stood
// (compared exactly) in a box that inBox accepts.
HeldMatch NewestHeldMatch(const QString& format, const QString& text, const std::function<bool(qint64)>& inBox);

// Whether a bill of format is held under number.
bool IsHeldBill(const QString& format, qint64 number);

// The rows (box, content) of the bill of format held under number, in
// their order; none when no bill is held there.
std::vector<std::pair<qint64, QString>> HeldBillContents(const QString& format, qint64 number);

}  // namespace automation
