#pragma once
// `Analyse`: the statistics run over the print history `历史` of one
// format. It only reads DATA.mdb: one query reads each bill's date from its
// date box(es), its amount from its amount box(es) and, when asked, whether
// its condition box held the value, joins them by bill number and groups
// them by day or month.
#include "history/stat_settings.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace history {

// The messages that end a run before it reads anything.
inline const QString kNoDateBoxMessage = QStringLiteral("日期内容框不能为空！");
inline const QString kNoConditionMessage = QStringLiteral("统计条件没有设置！");
inline const QString kNoAmountBoxMessage = QStringLiteral("金额框不能为空！");

struct StatPeriod {
    QString label;  // "YYYY-MM-DD" or "YYYY-MM", from the period's last day
    double value = 0;
};

struct StatResult {
    // Set when a check ended the run; nothing else is then.
    QString message;
    // Every period from the first bill's to the last bill's, those without
    // bills included with 0.
    std::vector<StatPeriod> periods;
    // The chart's title, lines joined by CR LF; empty without periods.
    QString title;
};

// The first check the settings fail, or "" when a run may start.
QString CheckStatSettings(const StatSettings& settings);

// The run. A query that fails passes its store::DbError to the caller.
StatResult RunStatistics(const StatSettings& settings);

// The same run read on a connection of its own off this thread, while this
// thread runs its events: a year of a busy desk's bills takes seconds.
// cancelled is asked a few times a second; once it says yes the run stops
// and the answer is nullopt.
std::optional<StatResult> RunStatisticsOffThread(const StatSettings& settings,
                                                 const std::function<bool()>& cancelled);

// The engine's plan of the run's statement (EXPLAIN QUERY PLAN, one step a
// line), to check that every look-up seeks an index.
QString StatQueryPlan(const StatSettings& settings);

// The boxes of format fmt that entry name stands for (LabelMatchesEntry),
// in ID order; empty when there is none.
std::vector<qint64> EntryBoxIds(const QString& fmt, const QString& name);

// Whether label belongs to the box list entry name: the same text, or for a
// group "<base>_XX" any label that begins with "<base>_". Letter case counts.
bool LabelMatchesEntry(const QString& label, const QString& name);

}  // namespace history
