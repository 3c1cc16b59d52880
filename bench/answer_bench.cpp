// Whether the window answers over a large print history: 300,000 bills of
// 20 boxes (6,000,000 rows; ANSWER_BENCH_BILLS for another size).
//   "显示全部": the whole history into a shown grid (`LoadHistoryList`
//   without a limit), then the tab's newest 300 rows again;
//   a statistics run by day, as the statistics window starts it (off the
//   window's thread).
// Each is started from the event loop while a 5 ms timer beats; the longest
// gap between two beats is how long the window did not answer.
// Baseline, in the same run: the same statistics run on the window's
// thread, the way it ran before.
// Targets: no gap of 1 s or more; the process's peak under 1 GB; the memory
// held once the list is back to 300 rows within 200 MB of what it held
// before "显示全部".
#include "history/load_history_list.h"
#include "history/stat_run.h"
#include "mainwin/store/progress_windows.h"
#include "platform/grid/flex_grid.h"
#include "platform/grid/free_in_steps.h"
#include "platform/memory/heap_tuning.h"
#include "store/db_operate.h"
#include "stats_bench_history.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const int kBills = qEnvironmentVariableIntValue("ANSWER_BENCH_BILLS") > 0
                       ? qEnvironmentVariableIntValue("ANSWER_BENCH_BILLS")
                       : 300000;
constexpr double kGapTargetMs = 1000;
constexpr double kPeakTargetMb = 1024;
constexpr double kKeptTargetMb = 200;

// A figure of /proc/self/status in megabytes ("VmHWM", "VmRSS").
double StatusMb(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key)) + 1).trimmed().split(' ').front().toDouble() / 1024;
    return -1;
}

// The peak figure starts again from what the process holds now.
void ResetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The longest gap between two beats of a 5 ms timer while work runs,
// started from the event loop, in milliseconds.
double LongestGapMs(const std::function<void()>& work) {
    QElapsedTimer sinceBeat;
    double longest = 0;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceBeat.nsecsElapsed() / 1e6);
        sinceBeat.restart();
    });
    QEventLoop loop;
    QTimer::singleShot(0, [&] {
        sinceBeat.start();
        beat.start(5);
        work();
        longest = std::max(longest, sinceBeat.nsecsElapsed() / 1e6);
        loop.quit();
    });
    loop.exec();
    return longest;
}

history::StatSettings ByDay() {
    history::StatSettings s;
    s.fmt = statsbench::kFormat;
    s.countBills = false;
    s.amountBox = QStringLiteral("金额");
    s.fullDateBox = QStringLiteral("开票日期");
    s.from = QDate(2024, 12, 31);
    s.to = QDate(2024, 1, 1);
    s.currency = QStringLiteral("￥");
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    platform::KeepFreedMemory();
    const std::string root = statsbench::UseFreshDataFolder();
    if (root.empty())
        return 2;
    QApplication app(argc, argv);
    store::InstallIndicatorWindow();  // the progress window, as the program shows it
    if (!statsbench::MakeHistory(kBills))
        return 2;

    platform::FlexGrid grid;
    grid.resize(1200, 800);
    grid.show();
    history::LoadHistoryList(grid.Model(), statsbench::kFormat, history::kHistoryListLimit);
    QApplication::processEvents();
    platform::GiveBackFreedMemory();
    const double before = StatusMb("VmRSS:");
    ResetPeak();

    int shown = 0;
    const double listGap = LongestGapMs([&] {
        history::LoadHistoryList(grid.Model(), statsbench::kFormat, 0);
        shown = grid.Model().Rows() - grid.Model().FixedRows();
    });
    const double listPeak = StatusMb("VmHWM:");
    const double backGap = LongestGapMs(
        [&] { history::LoadHistoryList(grid.Model(), statsbench::kFormat, history::kHistoryListLimit); });
    QApplication::processEvents();
    platform::WaitUntilFreed();
    const double after = StatusMb("VmRSS:");
    std::printf("显示全部: %d bills shown, longest gap %.0f ms, peak %.0f MB; back to 300 rows: gap %.0f ms, "
                "held %.0f MB (before %.0f MB)\n",
                shown, listGap, listPeak, backGap, after, before);

    ResetPeak();
    std::optional<history::StatResult> off;
    const double statGap =
        LongestGapMs([&] { off = history::RunStatisticsOffThread(ByDay(), [] { return false; }); });
    history::StatResult onThread;
    const double baseGap = LongestGapMs([&] { onThread = history::RunStatistics(ByDay()); });
    const bool same = off && off->periods.size() == onThread.periods.size() && off->title == onThread.title;
    std::printf("statistics by day: longest gap %.0f ms off the window's thread, %.0f ms on it (baseline); "
                "%s; peak %.0f MB\n",
                statGap, baseGap, same ? "same periods" : "PERIODS DIFFER", StatusMb("VmHWM:"));

    QStringList missed;
    if (shown != kBills)
        missed << QStringLiteral("%1 of %2 bills shown").arg(shown).arg(kBills);
    for (const auto& [name, gap] : {std::pair{"显示全部", listGap}, {"back to 300 rows", backGap}, {"statistics", statGap}})
        if (gap >= kGapTargetMs)
            missed << QStringLiteral("%1 gap %2 ms").arg(QString::fromUtf8(name)).arg(gap, 0, 'f', 0);
    if (listPeak >= kPeakTargetMb)
        missed << QStringLiteral("peak %1 MB").arg(listPeak, 0, 'f', 0);
    if (after - before >= kKeptTargetMb)
        missed << QStringLiteral("%1 MB kept after the list shrank").arg(after - before, 0, 'f', 0);
    if (!same)
        missed << QStringLiteral("statistics differ");
    if (missed.isEmpty())
        std::printf("target met\n");
    else
        std::printf("target missed: %s\n", missed.join(QStringLiteral("; ")).toUtf8().constData());
    QDir(QString::fromStdString(root)).removeRecursively();
    return 0;
}
