#pragma once
// The automatic numbers of the records of a batch printed with "全部打印"
// (`PrintAllRows`): each record is a bill of its own, and a record whose
// automatic-number box no column of the batch feeds takes a number of its
// own, so that its page and its history row carry the same number and no
// other bill carries it.
#include "automation/record_numbers.h"

#include <QtGlobal>

namespace mainwin {

class MF;

class BatchNumbers {
public:
    // The open format's number boxes the batch grid of mf leaves alone,
    // as they stand before the first record.
    explicit BatchNumbers(MF& mf);
    // Once the batch's bills are filed or held: the boxes show the number
    // the next bill takes (or, when no bill took one, what they showed
    // before), unless another format was opened meanwhile.
    ~BatchNumbers();
    BatchNumbers(const BatchNumbers&) = delete;
    BatchNumbers& operator=(const BatchNumbers&) = delete;

    // Numbers the record just shown (`ShowBatchRow`). False, told as a
    // print failure, when the history could not be read: the record must
    // not print with a number another bill may carry.
    bool NumberRecord();

private:
    MF& mf_;
    const quint64 generation_;
    automation::RecordNumbering numbering_;
};

}  // namespace mainwin
