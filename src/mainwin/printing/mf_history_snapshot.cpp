/*
 * Collects the open format's box values as the rows of a bill, each with its box ID and in the
 * order the boxes are visited; empty values are left out.
 */
#include "mainwin/printing/mf_history_snapshot.h"

#include "automation/box_values.h"
#include "automation/open_text_boxes.h"
#include "boxes/box_param_grid.h"
#include "document/open_format.h"

namespace mainwin {

history::BillRows BillSnapshot() {
    const document::OpenFormat& open = document::Open();
    history::BillRows rows;
    if (!open.Rows())
        return rows;
    automation::ForEachOpenValueBox([&](int index, qint32) {
        const QString content = automation::OpenBoxValue(index);
        if (!content.isEmpty())
            rows.push_back({automation::OpenBoxID(*open.Rows(), index), content});
    });
    return rows;
}

}  // namespace mainwin
