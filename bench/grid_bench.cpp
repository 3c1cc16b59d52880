// Loading a large table into a grid against reading the same rows bare:
//   LoadGridFromTable of 30,000 历史 rows into a grid model (no widget),
//   the same into a shown FlexGrid (offscreen, painted once afterwards),
//   AutoFitGridColumns over the loaded rows on its own;
//   baseline: the same rows read with a prepared sqlite3 statement into a
//   vector of QString (the grid's text type), in the same run.
// Target: the model load at most 3x the baseline's time, the shown grid at
// most 5x. Loading includes fitting the columns, as the loader does.
#include "mainwin/store/progress_windows.h"
#include "platform/grid/flex_grid.h"
#include "platform/program/app_identity.h"
#include "store/db_operate.h"
#include "store/grid_autofit.h"
#include "store/grid_text_meter.h"
#include "store/schema.h"
#include "store/table_grid.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <sqlite3.h>
#include <vector>

namespace {

constexpr int kRows = 30000;
constexpr int kRounds = 3;

double Seconds(const std::function<void()>& run) {
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed() / 1e9;
}

void FillHistory() {
    store::RunInTransaction([] {
        for (int i = 0; i < kRows; ++i)
            store::ExecuteSQL(QStringLiteral("INSERT INTO 历史(Fmt,ID,CID,Con) VALUES(?,?,?,?)"),
                              {QStringLiteral("进账单%1").arg(i % 10), 1000 + i % 40, i,
                               QStringLiteral("收款人名称%1，金额%2.%3元").arg(i).arg(i * 7 % 100000).arg(i % 100)});
    });
}

// The baseline: one connection, the statement prepared once, every column
// of every row as text.
std::vector<QString> ReadBare(sqlite3* db, sqlite3_stmt* stmt) {
    std::vector<QString> cells;
    cells.reserve(size_t(kRows) * 4);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            cells.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                              sqlite3_column_bytes(stmt, c)));
    }
    sqlite3_reset(stmt);
    (void)db;
    return cells;
}

void LayOut(platform::GridModel& grid) {
    grid.SetTag(QStringLiteral("历史"));
    store::SetGridHeader(grid, {"CID", "", "Fmt", "ID", "Con"}, {"编号", "序号", "格式", "输入框", "内容"});
}

struct Figure {
    const char* name;
    double seconds = std::numeric_limits<double>::max();
    void Take(double s) { seconds = std::min(seconds, s); }
};

}  // namespace

int main(int argc, char** argv) {
    std::string root = QDir::tempPath().toStdString() + "/velmora-grid-bench-XXXXXX";
    if (::mkdtemp(root.data()) == nullptr)
        return 2;
    ::setenv("XDG_DATA_HOME", root.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    store::InstallIndicatorWindow();  // the progress window, as the program shows it
    platform::InitApplicationIdentity();
    if (!store::CreateDatabase(store::DatabasePath())) {
        std::fprintf(stderr, "cannot make the database\n");
        return 2;
    }
    FillHistory();

    sqlite3* db = nullptr;
    sqlite3_open_v2(store::DatabasePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM 历史", -1, &stmt, nullptr);

    platform::FlexGrid shown;
    shown.resize(1000, 700);
    shown.show();
    QApplication::processEvents();

    Figure baseline{"prepared sqlite3 into QStrings"};
    Figure model{"LoadGridFromTable, model"};
    Figure widget{"LoadGridFromTable, shown FlexGrid"};
    Figure fitModel{"AutoFitGridColumns, model"};
    Figure fitWidget{"AutoFitGridColumns, shown FlexGrid"};
    size_t cells = 0;
    // Best of alternating rounds, so a noisy moment hurts neither side.
    for (int round = 0; round < kRounds; ++round) {
        baseline.Take(Seconds([&] { cells = ReadBare(db, stmt).size(); }));
        platform::GridModel grid;
        LayOut(grid);
        model.Take(Seconds([&] { store::LoadGridFromTable(grid, QString(), QString()); }));
        fitModel.Take(Seconds([&] { store::AutoFitGridColumns(store::MainFormTextMeter(), grid, 2, true); }));
        LayOut(shown.Model());
        QApplication::processEvents();
        widget.Take(Seconds([&] {
            store::LoadGridFromTable(shown.Model(), QString(), QString());
            QApplication::processEvents();
        }));
        fitWidget.Take(Seconds([&] {
            store::AutoFitGridColumns(store::MainFormTextMeter(), shown.Model(), 2, true);
            QApplication::processEvents();
        }));
        if (grid.Rows() != kRows + 2 || shown.Model().Rows() != kRows + 2 || cells != size_t(kRows) * 4) {
            std::fprintf(stderr, "wrong row count: %d %d %zu\n", grid.Rows(), shown.Model().Rows(), cells);
            return 2;
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);

    const double modelRatio = model.seconds / baseline.seconds;
    const double widgetRatio = widget.seconds / baseline.seconds;
    for (const Figure& f : {baseline, model, widget, fitModel, fitWidget})
        std::printf("%-38s %8.1f ms   ratio %.2f\n", f.name, f.seconds * 1000, f.seconds / baseline.seconds);
    std::printf("model load / baseline %.2f (target <= 3), shown grid load / baseline %.2f (target <= 5)\n",
                modelRatio, widgetRatio);

    store::ReleaseConnection();
    QDir(QString::fromStdString(root)).removeRecursively();
    QString missed;
    if (modelRatio > 3)
        missed += QStringLiteral("model load %1x; ").arg(modelRatio, 0, 'f', 2);
    if (widgetRatio > 5)
        missed += QStringLiteral("shown grid load %1x; ").arg(widgetRatio, 0, 'f', 2);
    if (missed.isEmpty())
        std::printf("target met\n");
    else
        std::printf("target missed: %s\n", missed.trimmed().toUtf8().constData());
    return 0;
}
