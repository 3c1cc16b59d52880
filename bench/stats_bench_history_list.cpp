/*
 * Times reading the history list into a visible grid and painting it, keeping the fastest of ten
 * rounds so that passing load on the machine counts less.
 */
#include "stats_bench_history_list.h"

#include "history/load_history_list.h"
#include "platform/grid/flex_grid.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>

namespace statsbench {

double HistoryListMs(const QString& fmt) {
    constexpr int kRounds = 10;
    platform::FlexGrid grid;
    grid.resize(1200, 800);
    grid.show();
    // Handles the events of the first showing before any round is timed.
    QApplication::processEvents();
    double best = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        // An emptied Tag, as after a print: the list is read again.
        grid.Model().SetTag(QString());
        QElapsedTimer timer;
        timer.start();
        history::LoadHistoryList(grid.Model(), fmt, history::kHistoryListLimit);
        // repaint paints at once, inside the timed span.
        grid.repaint();
        QApplication::processEvents();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

}  // namespace statsbench
