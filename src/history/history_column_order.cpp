/*
 * Keeps a format's column order as box identities joined by semicolons in one setting, and applies
 * it to the boxes read from table Fmt. SaveColumnOrder writes the text, and ArrangeByColumnOrder
 * turns it back into positions. HistoryColumns then keeps only the boxes the order names.
 */
#include "history/history_column_order.h"

#include "platform/runtime/vb_runtime.h"
#include "store/db_operate.h"
#include "store/format_params.h"
#include "store/settings_table.h"

#include <QStringList>

#include <utility>

namespace history {

QString ColumnOrderKey(const QString& fmt) { return fmt + QStringLiteral("_列顺序"); }

HistoryBoxes FormatHistoryBoxes(const QString& fmt) {
    store::Recordset rs = store::OpenRs(
        QStringLiteral("SELECT ID, LBL FROM Fmt WHERE Fmt=? AND LBL<>? AND Clas<=2 ORDER BY ID"),
        {fmt, store::kWholeFormatLabel});
    HistoryBoxes boxes;
    for (; !rs.Eof(); rs.MoveNext())
        boxes.push_back({rs.Field(0).toLongLong(), rs.Field(1).toString()});
    return boxes;
}

int ArrangeByColumnOrder(HistoryBoxes& boxes, const QString& order) {
    std::size_t placed = 0;
    for (const QString& item : order.split(u';')) {
        // An empty item is 0, which no box has.
        const double id = platform::Val(item);
        // Positions before placed are settled, so a repeated identity is not found again. Boxes 3,
        // 5, 7 with order "7;3" become 7, 5, 3 and then 7, 3, 5, and 2 is returned.
        for (std::size_t i = placed; i < boxes.size(); ++i) {
            if (double(boxes[i].id) == id) {
                std::swap(boxes[i], boxes[placed]);
                ++placed;
            }
        }
    }
    return int(placed);
}

HistoryBoxes HistoryColumns(const QString& fmt) {
    HistoryBoxes boxes = FormatHistoryBoxes(fmt);
    const QString order = store::GetParam(ColumnOrderKey(fmt));
    // Boxes the order does not name stand behind the placed ones, so the resize drops just them.
    if (!order.isEmpty())
        boxes.resize(std::size_t(ArrangeByColumnOrder(boxes, order)));
    return boxes;
}

void SaveColumnOrder(const QString& fmt, const std::vector<qint64>& ids) {
    QStringList items;
    for (qint64 id : ids)
        items << QString::number(id);
    store::SetParam(ColumnOrderKey(fmt), items.join(u';'));
}

}  // namespace history
