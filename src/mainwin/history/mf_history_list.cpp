#include "mainwin/history/mf_history_list.h"

#include "document/open_format.h"
#include "history/load_history_list.h"
#include "mainwin/mf.h"
#include "platform/grid/flex_grid.h"

#include <QLabel>
#include <QPushButton>

namespace mainwin {

void LoadHistoryGrid(MF& mf, int limit) {
    const history::HistoryListLoad load =
        history::LoadHistoryList(mf.MSF.at(2)->Model(), document::Open().Name(), limit);
    if (load.loaded)
        mf.COM.at(kShowAllHistory)->setEnabled(load.rowsLeftOut);
}

}  // namespace mainwin
