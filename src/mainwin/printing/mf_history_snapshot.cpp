#include "mainwin/printing/mf_history_snapshot.h"

#include "automation/box_values.h"
#include "automation/open_text_boxes.h"
#include "boxes/box_arrays.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_grid.h"

namespace mainwin {

history::BillRows BillSnapshot(const boxes::BoxArrays& boxes) {
    history::BillRows rows;
    for (int kind : {boxes::kTextBox, boxes::kCheckBox, boxes::kPictureBox}) {
        const qint32 first = kind * 1000 + 1;
        for (qint32 index = first; index < first + boxes.BoxCounts(kind); ++index) {
            const QString content = automation::OpenBoxValue(index);
            if (!content.isEmpty())
                rows.push_back({automation::OpenBoxID(boxes.Grid(), index), content});
        }
    }
    return rows;
}

}  // namespace mainwin
