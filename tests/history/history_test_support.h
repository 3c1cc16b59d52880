#pragma once
// A format written straight into table Fmt with boxes of chosen identities,
// and its bills filed by `SaveHistory`, for the history grid's tests.
#include "history/save_history.h"
#include "store/db_operate.h"
#include "store/format_params.h"

#include <QString>
#include <gtest/gtest.h>

#include <vector>

namespace historytest {

struct Box {
    qint64 id;
    QString lbl;
    int clas = 0;  // 0 text, 1 check, 2 picture, 3 line, 4 label
};

// The format's `WholeFormatRow` (a text-box kind, like the boxes) and its boxes.
inline void WriteFormat(const QString& fmt, const std::vector<Box>& boxes) {
    store::ExecuteSQL(QStringLiteral("INSERT INTO Fmt(Fmt, LBL, Clas) VALUES(?, ?, 0)"),
                      {fmt, store::kWholeFormatLabel});
    for (const Box& box : boxes)
        store::ExecuteSQL(QStringLiteral("INSERT INTO Fmt(ID, Fmt, LBL, Clas) VALUES(?, ?, ?, ?)"),
                          {box.id, fmt, box.lbl, box.clas});
}

// Files a bill with a value for each box: "<bill>-<box>", the bill being
// the number it gets.
inline qint64 FileBill(const QString& fmt, const std::vector<qint64>& boxes) {
    const qint64 next = store::OpenRs(QStringLiteral("SELECT COALESCE(MAX(ID), 0) + 1 FROM 历史 WHERE Fmt=?"), {fmt})
                            .Field(0)
                            .toLongLong();
    history::BillRows rows;
    for (qint64 box : boxes)
        rows.push_back({box, QStringLiteral("%1-%2").arg(next).arg(box)});
    const std::optional<qint64> filed = history::SaveHistory(fmt, rows);
    EXPECT_EQ(filed, next);
    return next;
}

}  // namespace historytest
