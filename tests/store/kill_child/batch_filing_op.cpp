// "batchfile": a batch's bills filed as a printed batch files them: one
// transaction group, each bill a savepoint of its own, committed once the
// whole batch is in. Twenty bills of forty rows under the format "批",
// every row's content naming its batch (the child and the run) and its
// bill's place in it.
#include "history/save_history.h"
#include "store/db_operate.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

namespace killchild {

void FileBatchOnce(qint64 iteration) {
    constexpr int kBills = 20;
    constexpr int kRows = 40;
    const QString batch = QStringLiteral("批%1.%2").arg(QCoreApplication::applicationPid()).arg(iteration);
    store::TransactionGroup group;
    for (int bill = 0; bill < kBills; ++bill) {
        history::BillRows rows;
        for (int box = 0; box < kRows; ++box)
            rows.push_back({1001 + box, QStringLiteral("%1-单%2-框%3").arg(batch).arg(bill).arg(box)});
        if (!history::SaveHistory(QStringLiteral("批"), rows)) qFatal("a bill was not filed");
    }
    if (!group.Commit()) qFatal("the batch was not committed");
}

}  // namespace killchild
