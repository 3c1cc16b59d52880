#pragma once
// Part of the statistics benchmark: the history tab's list of a format.
#include <QString>

namespace statsbench {

// `LoadHistoryList` of the newest 300 rows of fmt into a shown grid,
// painted: the best of several rounds, in milliseconds. Needs a
// QApplication.
double HistoryListMs(const QString& fmt);

// The figure the tab must load in.
constexpr double kHistoryListTargetMs = 50;

}  // namespace statsbench
