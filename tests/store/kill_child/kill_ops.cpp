// The table of the kill child's operations: one line each. An operation
// lives in a file of its own beside this one.
#include "kill_ops.h"

#include <cstring>

namespace killchild {

void CompactOnce(qint64 iteration);  // compact_op.cpp
void SaveFormatOnce(qint64 iteration);    // format_ops.cpp
void SaveFormatAsOnce(qint64 iteration);  // format_ops.cpp
void DeleteFormatOnce(qint64 iteration);  // format_ops.cpp
void FileBatchOnce(qint64 iteration);     // batch_filing_op.cpp
void PrintPdfBatchOnce(qint64 iteration); // pdf_batch_op.cpp

namespace {

struct NamedOp {
    const char* name;
    KillOp run;
};

const NamedOp kOps[] = {
    {"compact", CompactOnce},
    {"save", SaveFormatOnce},
    {"saveas", SaveFormatAsOnce},
    {"delete", DeleteFormatOnce},
    {"batchfile", FileBatchOnce},
    {"pdfbatch", PrintPdfBatchOnce},
};

}  // namespace

KillOp FindKillOp(const char* name) {
    for (const NamedOp& op : kOps)
        if (std::strcmp(op.name, name) == 0)
            return op.run;
    return nullptr;
}

}  // namespace killchild
