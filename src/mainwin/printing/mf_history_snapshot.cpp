#include "mainwin/printing/mf_history_snapshot.h"

#include "boxes/box_arrays.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_grid.h"
#include "boxes/box_value_codec.h"

namespace mainwin {

history::BillRows BillSnapshot(const boxes::BoxArrays& boxes) {
    history::BillRows rows;
    for (int kind : {boxes::kTextBox, boxes::kCheckBox, boxes::kPictureBox}) {
        const qint32 first = kind * 1000 + 1;
        for (qint32 index = first; index < first + boxes.BoxCounts(kind); ++index) {
            const QWidget* box = boxes.GetCtlByIndex(index);
            const QString content = boxes::GetCtlValue(box);
            if (!content.isEmpty())
                rows.push_back({boxes.Grid().GetCtlID(box), content});
        }
    }
    return rows;
}

}  // namespace mainwin
