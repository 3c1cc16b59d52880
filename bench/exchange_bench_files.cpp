// Targets: export and import each at most 3x the raw copy (medians of the
// rounds); the import under 200 ms.
#include "exchange_bench_files.h"

#include "bench_stats.h"
#include "exchange/format_export.h"
#include "exchange/format_import.h"
#include "platform/files/program_folder.h"
#include "platform/tell/common_dialog.h"
#include "platform/tell/message_box.h"
#include "store/db_operate.h"
#include "store/format_params.h"
#include "store/format_tree_text.h"
#include "store/settings_table.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace exchangebench {
namespace {

const QString kFormat = QStringLiteral("大型对账单");
constexpr int kBoxCounts[] = {300, 30, 20, 100, 50};  // text, check, picture, line, label
constexpr int kCustoms = 1000;
constexpr int kRounds = 9;
constexpr double kRatio = 3.0;
constexpr double kImportMs = 200;

void WriteFormat() {
    store::SetParam(store::kFormatTreeKey, store::ComposeFormatTree(store::DefaultFormatTree({})));
    store::RunInTransaction([] {
        store::WriteWholeFormatRow(kFormat, {210, 297, 10, 10}, 19200, QStringLiteral("True|"));
        qint64 previous = 0;
        for (int kind = 0; kind < 5; ++kind)
            for (int i = 0; i < kBoxCounts[kind]; ++i) {
                // Every tenth box adds the one before it, as sums do.
                const double sum = i % 10 == 9 ? double(previous) : 0;
                store::ExecuteSQL(QStringLiteral("INSERT INTO Fmt(Fmt, LBL, Dir, X, Y, W, H, S, L, Color, fName, fSize, "
                                                 "fBold, Clas, Cash, RCtl, SumID, SumID1, RCtl1, Mem) VALUES(?, ?, 1, ?, ?, "
                                                 "38, 6, 0, 0, 0, '宋体', 10.5, 0, ?, 0, 0, ?, 0, 0, ?)"),
                                  {kFormat, QStringLiteral("项目%1").arg(i), 5 + i % 5 * 40, 5 + i / 5 * 2.5, kind, sum,
                                   QStringLiteral("备注\r\n第%1行").arg(i)});
                previous = store::OpenRs(QStringLiteral("SELECT last_insert_rowid()")).Field(0).toLongLong();
            }
        for (int i = 0; i < kCustoms; ++i)
            store::ExecuteSQL(QStringLiteral("INSERT INTO 参数(Var, Con) VALUES(?, ?)"),
                              {kFormat + QStringLiteral("=>自定义类型%1").arg(100 + i), QStringLiteral("甲;乙;丙;丁;%1").arg(i)});
    });
}

// The baseline: the same rows and custom contents read and inserted under
// a new name by prepared statements in one transaction.
double RawCopyMs(int round) {
    store::ReleaseConnection();
    sqlite3* db = nullptr;
    sqlite3_open(store::DatabasePath().toUtf8().constData(), &db);
    const QByteArray target = QStringLiteral("原始复制%1").arg(round).toUtf8();
    const QByteArray source = kFormat.toUtf8();
    QElapsedTimer clock;
    clock.start();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* read = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "SELECT LBL, Dir, X, Y, W, H, S, L, Color, fName, fSize, fBold, fItalic, fUnderline, "
                           "fStrikethru, Clas, Cash, RCtl, SumID, SumID1, RCtl1, Mem FROM Fmt WHERE Fmt=? ORDER BY ID",
                       -1, &read, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO Fmt(Fmt, LBL, Dir, X, Y, W, H, S, L, Color, fName, fSize, fBold, fItalic, "
                           "fUnderline, fStrikethru, Clas, Cash, RCtl, SumID, SumID1, RCtl1, Mem) "
                           "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &insert, nullptr);
    sqlite3_bind_text(read, 1, source.constData(), int(source.size()), SQLITE_STATIC);
    while (sqlite3_step(read) == SQLITE_ROW) {
        sqlite3_bind_text(insert, 1, target.constData(), int(target.size()), SQLITE_STATIC);
        for (int c = 0; c < 22; ++c)
            sqlite3_bind_value(insert, c + 2, sqlite3_column_value(read, c));
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(read);
    sqlite3_finalize(insert);
    sqlite3_stmt* keys = nullptr;
    sqlite3_stmt* put = nullptr;
    const QByteArray prefix = (kFormat + "=>").toUtf8();
    const QByteArray newPrefix = QByteArray(target).append("=>");
    sqlite3_prepare_v2(db, "SELECT substr(Var, length(?) + 1), Con FROM 参数 WHERE substr(Var, 1, length(?)) = ?", -1, &keys, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO 参数(Var, Con) VALUES(? || ?, ?)", -1, &put, nullptr);
    for (int i = 1; i <= 3; ++i)
        sqlite3_bind_text(keys, i, prefix.constData(), int(prefix.size()), SQLITE_STATIC);
    while (sqlite3_step(keys) == SQLITE_ROW) {
        sqlite3_bind_text(put, 1, newPrefix.constData(), int(newPrefix.size()), SQLITE_STATIC);
        sqlite3_bind_value(put, 2, sqlite3_column_value(keys, 0));
        sqlite3_bind_value(put, 3, sqlite3_column_value(keys, 1));
        sqlite3_step(put);
        sqlite3_reset(put);
    }
    sqlite3_finalize(keys);
    sqlite3_finalize(put);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const double ms = clock.nsecsElapsed() / 1e6;
    sqlite3_close(db);
    return ms;
}

double ExportMs(const QString& path) {
    platform::SetCommonDialogChooser([path](platform::CommonDialog& dialog, platform::CommonDialogKind) {
        dialog.FileName = path;
        return true;
    });
    QElapsedTimer clock;
    clock.start();
    const exchange::ExportOutcome outcome = exchange::ExportFormatFile(kFormat);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (outcome.writtenPath != path)
        std::fprintf(stderr, "export did not write %s\n", qPrintable(path));
    return ms;
}

double ImportMs(const QString& exported, int round) {
    const QString copy = QFileInfo(exported).dir().filePath(QStringLiteral("导入%1.kpx").arg(round));
    QFile::copy(exported, copy);
    QElapsedTimer clock;
    clock.start();
    const exchange::ImportOutcome outcome = exchange::ImportFormatFile(copy);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (!outcome.imported)
        std::fprintf(stderr, "import of %s failed\n", qPrintable(copy));
    return ms;
}

int Verdict(const char* what, double value, double limit, const char* unit) {
    const bool met = value <= limit;
    std::printf("  %-44s %9.2f %s (target <= %.2f) %s\n", what, value, unit, limit, met ? "met" : "MISSED");
    return met ? 0 : 1;
}

}  // namespace

int ExportImportFigures() {
    WriteFormat();
    const QString folder = QDir(platform::ProgramFolder()).filePath(QStringLiteral("bench-files"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("对账单.kpx"));
    platform::SetMsgBoxHandler([](const QString&) {});
    // Replace the file of the last round; do not open the imported format.
    platform::SetAskYesNoHandler([](const QString& question) { return question.contains(QStringLiteral("覆盖")); });
    std::vector<double> raw, exported, imported;
    for (int round = 0; round < kRounds; ++round) {
        raw.push_back(RawCopyMs(round));
        exported.push_back(ExportMs(path));
        imported.push_back(ImportMs(path, round));
    }
    platform::SetCommonDialogChooser({});
    platform::SetAskYesNoHandler({});
    const double rawMs = benchstats::Median(raw);
    const double exportMs = benchstats::Median(exported);
    const double importMs = benchstats::Median(imported);
    std::printf("Format files (%d boxes, %d custom contents, medians of %d rounds)\n", 500, kCustoms, kRounds);
    std::printf("  %-44s %9.2f ms\n", "baseline: raw prepared copy in one transaction", rawMs);
    int missed = 0;
    missed += Verdict("export / baseline", exportMs / rawMs, kRatio, "x");
    missed += Verdict("import / baseline", importMs / rawMs, kRatio, "x");
    missed += Verdict("import", importMs, kImportMs, "ms");
    std::printf("  %-44s %9.2f ms\n", "export", exportMs);
    return missed;
}

}  // namespace exchangebench
