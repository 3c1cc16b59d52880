/*
 * Empties the history grid down to its fixed rows, unless its Tag already shows the same format
 * and limit.
 */
#include "mainwin/pending_services.h"

#include "platform/grid_model.h"
#include "platform/vb_runtime.h"

namespace history {

void LoadHistoryList(platform::GridModel& grid, const QString& format, int limit) {
    const QString tag = format + u'|' + platform::NumText(limit);
    if (grid.Tag() == tag)
        return;
    grid.SetTag(tag);
    grid.SetRows(grid.FixedRows());
}

}  // namespace history
