#pragma once
// What one statistics run is asked for: the choices of the statistics
// window ("数据统计分析") as plain data, so the run needs no window.
#include "document/open_format.h"
#include "store/program_globals.h"

#include <QDate>
#include <QString>

namespace history {

struct StatSettings {
    QString fmt;                 // the current format
    bool countBills = false;     // "单据数量"; otherwise "开具金额"
    QString amountBox;           // "金额框：" a label, or a group "<base>_XX"
    bool useCondition = false;   // "条件统计"; otherwise "综合统计"
    QString conditionBox;        // a label or a group
    QString conditionValue;      // "等于"
    bool fullDate = true;        // "完整日期"; otherwise "组合日期"
    QString fullDateBox;         // labels of single boxes
    QString yearBox;
    QString monthBox;
    QString dayBox;
    bool byMonth = true;         // "按月"; otherwise "按天"
    QDate from;                  // the two pickers, in either order
    QDate to;
    QString currency = document::Open().CurrencyChr();
};

// A grouped entry of the box lists: the labels "<base>_1", "<base>_2" ...
// shown once as "<base>_XX".
inline const QString kGroupMark = QStringLiteral("_XX");

}  // namespace history
