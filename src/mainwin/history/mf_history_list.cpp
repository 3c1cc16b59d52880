/*
 * Hands the history grid, the open format's caption and the row limit to the loader, then sets one
 * button from its answer.
 */
#include "mainwin/history/mf_history_list.h"

#include "history/load_history_list.h"
#include "mainwin/mf.h"
#include "platform/grid/flex_grid.h"

#include <QLabel>
#include <QPushButton>

namespace mainwin {

void LoadHistoryGrid(MF& mf, int limit) {
    const history::HistoryListLoad load =
        history::LoadHistoryList(mf.MSF.at(2)->Model(), mf.LFMT.at(0)->text(), limit);
    if (load.loaded)
        mf.COM.at(kShowAllHistory)->setEnabled(load.rowsLeftOut);
}

}  // namespace mainwin
