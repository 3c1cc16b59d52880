// The statistics over one year of print history: 1,000,000 rows of 50,000
// bills (20 boxes a bill: a date box of type 110, an amount box holding
// "￥1,234.50"-style texts, a condition box of 10 values and 17 others).
// Four runs: by day and by month, with and without a condition.
// Baseline, in the same run on the same file: the same aggregation as one
// raw sqlite3 GROUP BY that reads the texts with substr and replace.
// Target: each run under 1 s and within 2x its baseline (best of 3).
#include "history/stat_run.h"
#include "mainwin/store/progress_windows.h"
#include "stats_bench_history.h"
#include "stats_bench_history_list.h"
#include "store/db_operate.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {

using statsbench::BindText;
using statsbench::kFormat;

// STATS_BENCH_BILLS makes a smaller history for a quick look.
const int kBills = qEnvironmentVariableIntValue("STATS_BENCH_BILLS") > 0
                       ? qEnvironmentVariableIntValue("STATS_BENCH_BILLS")
                       : 50000;
constexpr qint64 kDateBox = 1001;
constexpr qint64 kAmountBox = 1002;
constexpr qint64 kConditionBox = 1003;
constexpr int kRounds = 3;

struct Variant {
    const char* name;
    bool byMonth;
    bool condition;
};

history::StatSettings Settings(const Variant& v) {
    history::StatSettings s;
    s.fmt = kFormat;
    s.countBills = false;
    s.amountBox = QStringLiteral("金额");
    s.fullDateBox = QStringLiteral("开票日期");
    s.byMonth = v.byMonth;
    s.useCondition = v.condition;
    s.conditionBox = QStringLiteral("客户");
    s.conditionValue = QStringLiteral("客户3");
    s.from = QDate(2024, 12, 31);
    s.to = QDate(2024, 1, 1);
    s.currency = QStringLiteral("￥");
    return s;
}

// The raw statement: dates "YYYY年MM月DD日" cut apart with substr, amounts
// freed of "￥" and "," with replace.
QByteArray RawSql(const Variant& v) {
    const char* day = "substr(d.Con,1,4)||'-'||substr(d.Con,6,2)||'-'||substr(d.Con,9,2)";
    const char* month = "substr(d.Con,1,4)||'-'||substr(d.Con,6,2)";
    QByteArray sql = "SELECT ";
    sql += v.byMonth ? month : day;
    sql += " AS P, count(*), total(a.A) FROM 历史 d "
           "JOIN (SELECT ID, total(CAST(replace(replace(Con,'￥',''),',','') AS REAL)) AS A FROM 历史 "
           "WHERE CID=?2 AND Fmt=?4 GROUP BY ID) a ON a.ID=d.ID ";
    sql += "WHERE d.CID=?1 AND d.Fmt=?4 ";
    if (v.condition)
        sql += "AND d.ID IN (SELECT ID FROM 历史 WHERE CID=?3 AND Fmt=?4 AND Con='客户3') ";
    sql += "GROUP BY P ORDER BY P";
    return sql;
}

struct Raw {
    int periods = 0;
    double total = 0;
};

Raw RunRaw(sqlite3* db, const Variant& v) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, RawSql(v).constData(), -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "raw: %s\n", sqlite3_errmsg(db));
        return {};
    }
    sqlite3_bind_int64(st, 1, kDateBox);
    sqlite3_bind_int64(st, 2, kAmountBox);
    sqlite3_bind_int64(st, 3, kConditionBox);
    BindText(st, 4, kFormat);
    Raw raw;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++raw.periods;
        raw.total += sqlite3_column_double(st, 2);
    }
    sqlite3_finalize(st);
    return raw;
}

double Seconds(const std::function<void()>& run) {
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed() / 1e9;
}

void PrintPlan(sqlite3* db, const QByteArray& sql, const char* title) {
    std::printf("plan of %s:\n", title);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "EXPLAIN QUERY PLAN " + sql, -1, &st, nullptr) != SQLITE_OK)
        return;
    while (sqlite3_step(st) == SQLITE_ROW)
        std::printf("  %s\n", reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The history list is measured on a shown grid, offscreen unless
    // QT_QPA_PLATFORM says otherwise.
    const std::string root = statsbench::UseFreshDataFolder();
    if (root.empty())
        return 2;
    QApplication app(argc, argv);
    store::InstallIndicatorWindow();  // the progress window, as the program shows it
    if (!statsbench::MakeHistory(kBills))
        return 2;

    sqlite3* raw = nullptr;
    sqlite3_open(store::DatabasePath().toUtf8().constData(), &raw);
    const Variant variants[] = {
        {"by day", false, false},
        {"by month", true, false},
        {"by day, condition", false, true},
        {"by month, condition", true, true},
    };
    PrintPlan(raw, RawSql(variants[2]), "the baseline with a condition");
    bool met = true;
    double worst = 0;
    QString worstFigure;
    for (const Variant& v : variants) {
        double ours = 1e9;
        double base = 1e9;
        history::StatResult result;
        Raw rawResult;
        for (int round = 0; round < kRounds; ++round) {
            ours = std::min(ours, Seconds([&] { result = history::RunStatistics(Settings(v)); }));
            base = std::min(base, Seconds([&] { rawResult = RunRaw(raw, v); }));
        }
        double total = 0;
        int withBills = 0;
        for (const auto& p : result.periods) {
            total += p.value;
            withBills += p.value != 0 ? 1 : 0;
        }
        const bool agrees = withBills == rawResult.periods && std::abs(total - rawResult.total) < 0.01 * kBills;
        const double ratio = ours / base;
        std::printf("%-22s statistics %7.1f ms  raw GROUP BY %7.1f ms  ratio %.2f  periods %d/%d  %s\n", v.name,
                    ours * 1000, base * 1000, ratio, withBills, rawResult.periods,
                    agrees ? "same sums" : "SUMS DIFFER");
        if (ours >= 1.0 || ratio > 2.0 || !agrees)
            met = false;
        if (ratio > worst) {
            worst = ratio;
            worstFigure = QStringLiteral("%1 %2 ms, %3x the raw GROUP BY")
                              .arg(QString::fromUtf8(v.name))
                              .arg(ours * 1000, 0, 'f', 1)
                              .arg(ratio, 0, 'f', 2);
        }
    }
    sqlite3_close(raw);
    const double listMs = statsbench::HistoryListMs(kFormat);
    std::printf("history list, newest 300 rows into a shown grid: %.1f ms (target %.0f ms)\n", listMs,
                statsbench::kHistoryListTargetMs);
    if (listMs >= statsbench::kHistoryListTargetMs) {
        const QString listFigure = QStringLiteral("history list %1 ms").arg(listMs, 0, 'f', 1);
        worstFigure = met ? listFigure : worstFigure + QStringLiteral("; ") + listFigure;
        met = false;
    }
    if (met)
        std::printf("target met\n");
    else
        std::printf("target missed: %s\n", worstFigure.toUtf8().constData());
    QDir(QString::fromStdString(root)).removeRecursively();
    return 0;
}
