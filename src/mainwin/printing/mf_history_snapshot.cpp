#include "mainwin/printing/mf_history_snapshot.h"

#include "automation/box_values.h"
#include "automation/open_text_boxes.h"
#include "boxes/box_index.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_grid.h"
#include "document/open_format.h"

namespace mainwin {

history::BillRows BillSnapshot() {
    const document::OpenFormat& open = document::Open();
    history::BillRows rows;
    if (!open.Rows())
        return rows;
    for (int kind : {boxes::kTextBox, boxes::kCheckBox, boxes::kPictureBox}) {
        const qint32 first = boxes::FirstCtlIndex(kind);
        for (qint32 index = first; index < first + open.Boxes().Count(kind); ++index) {
            const QString content = automation::OpenBoxValue(index);
            if (!content.isEmpty())
                rows.push_back({automation::OpenBoxID(*open.Rows(), index), content});
        }
    }
    return rows;
}

}  // namespace mainwin
