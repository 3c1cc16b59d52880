#pragma once
// Stand-ins for the services of subsystems that are not built yet, which
// the main window already calls: the history list (History and
// statistics). Each keeps the name and the part of its contract the main
// window relies on; the subsystem that owns it replaces it here.
#include <QString>

namespace platform {
class GridModel;
}

namespace history {

// `LoadHistoryList`: the history grid filled with the bills of the format,
// newest first, at most limit history rows (0 = all). Nothing happens when
// the grid's Tag already is "<format>|<limit>"; otherwise the Tag becomes
// that, so an empty Tag always reloads.
// Stand-in: loads no bills, so a reload leaves the grid without data rows.
void LoadHistoryList(platform::GridModel& grid, const QString& format, int limit);

}  // namespace history
