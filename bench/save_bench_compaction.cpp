#include "save_bench_compaction.h"

#include "bench_stats.h"

#include "store/compact_database.h"
#include "store/schema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace savebench {
namespace {

using benchstats::Median;

constexpr qint64 kTargetBytes = 200LL * 1024 * 1024;
constexpr int kBatchRows = 50000;
constexpr double kTargetRatio = 1.5;
constexpr int kRounds = 3;


double SecondsOf(const std::function<bool()>& run, bool& ok) {
    QElapsedTimer timer;
    timer.start();
    ok = run() && ok;
    return timer.nsecsElapsed() / 1e9;
}

qint64 FileSize(const QString& path) { return QFileInfo(path).size(); }

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// A bill's box content of some length, different in every row, so that
// the history and its index on the contents grow as a real one does.
QByteArray Content(qint64 row) {
    return QStringLiteral("第%1张票据：收款人某某贸易有限公司，金额人民币壹万贰仟叁佰肆拾伍元整，备注%2")
        .arg(row)
        .arg(row * 7919 % 100000)
        .toUtf8();
}

bool InsertBatch(sqlite3_stmt* insert, qint64 first) {
    for (qint64 row = first; row < first + kBatchRows; ++row) {
        const QByteArray format = QStringLiteral("格式%1").arg(row % 21).toUtf8();
        const QByteArray con = Content(row);
        sqlite3_bind_text(insert, 1, format.constData(), int(format.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 2, row / 50);
        sqlite3_bind_int64(insert, 3, row % 50);
        sqlite3_bind_text(insert, 4, con.constData(), int(con.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE)
            return false;
        sqlite3_reset(insert);
    }
    return true;
}

// The history grows in batches until the file reaches 200 MB; then a
// fifth of it goes, and the file keeps its size with free pages. Written
// without a journal for speed, and left in write-ahead mode as DATA.mdb is.
bool WriteDatabase(const QString& path) {
    if (!store::CreateDatabase(path))
        return false;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return false;
    sqlite3_stmt* insert = nullptr;
    bool ok = Exec(db, "PRAGMA journal_mode=OFF") && Exec(db, "PRAGMA synchronous=OFF") &&
              sqlite3_prepare_v2(db, "INSERT INTO 历史(Fmt, ID, CID, Con) VALUES(?, ?, ?, ?)", -1, &insert,
                                 nullptr) == SQLITE_OK;
    for (qint64 first = 0; ok && FileSize(path) < kTargetBytes; first += kBatchRows)
        ok = Exec(db, "BEGIN") && InsertBatch(insert, first) && Exec(db, "COMMIT");
    sqlite3_finalize(insert);
    ok = ok && Exec(db, "DELETE FROM 历史 WHERE rowid % 5 = 0") && Exec(db, "PRAGMA journal_mode=WAL");
    return sqlite3_close_v2(db) == SQLITE_OK && ok;
}

bool Run(const QString& program, const QStringList& args, QString* out = nullptr) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    if (out)
        *out = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    return true;
}

// Baseline C, as a user would do it by hand with the shell.
bool ShellCompaction(const QString& path, const QString& copy) {
    QString check;
    return Run(QStringLiteral("sqlite3"), {path, QStringLiteral("VACUUM INTO '%1'").arg(copy)}) &&
           Run(QStringLiteral("sqlite3"), {copy, QStringLiteral("PRAGMA quick_check")}, &check) &&
           check == QLatin1String("ok") && Run(QStringLiteral("sync"), {});
}

QString RowCount(const QString& path) {
    QString count;
    Run(QStringLiteral("sqlite3"), {path, QStringLiteral("SELECT count(*) FROM 历史")}, &count);
    return count;
}

}  // namespace

bool RunCompactionCase() {
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/velmora-compaction-bench-XXXXXX"));
    const QString pristine = folder.filePath(QStringLiteral("pristine.mdb"));
    const QString path = folder.filePath(QStringLiteral("DATA.mdb"));
    const QString copy = folder.filePath(QStringLiteral("shell-copy.mdb"));
    if (!folder.isValid() || !WriteDatabase(pristine)) {
        std::fprintf(stderr, "(c) the 200 MB database was not written\n");
        return false;
    }
    // backup.mdb goes into this folder, not the user's temporary folder.
    const QByteArray userTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(folder.path()));

    const qint64 before = FileSize(pristine);
    const QString rows = RowCount(pristine);  // also reads the file into the cache
    bool ok = true;
    std::vector<double> c, ours;
    qint64 shellSize = 0, after = 0;
    // Each round on a fresh copy of the same file; both runs start with
    // nothing left to write back.
    for (int round = 0; round < kRounds && ok; ++round) {
        QFile::remove(path);
        ok = QFile::copy(pristine, path);
        ::sync();
        c.push_back(SecondsOf([&] { return ShellCompaction(path, copy); }, ok));
        shellSize = FileSize(copy);
        QFile::remove(copy);
        ::sync();
        ours.push_back(SecondsOf([&] { return store::CompactDB(path, true); }, ok));
        after = FileSize(path);
        ok = ok && RowCount(path) == rows && after == shellSize;
    }

    if (userTemp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", userTemp);

    const double msC = Median(c) * 1000, msOurs = Median(ours) * 1000;
    const double ratio = msOurs / msC;
    std::printf("%-52s %8.1f MB, %s history rows; %d rounds, medians\n",
                "(c) DATA.mdb, a fifth of the history deleted", before / 1048576.0, qPrintable(rows), kRounds);
    std::printf("%-52s %8.1f ms, %.1f MB\n", "(c) baseline C: shell VACUUM INTO, quick_check, sync", msC,
                shellSize / 1048576.0);
    std::printf("%-52s %8.1f ms, %.1f MB (%.2fx C, target <= %.1fx)\n", "(c) CompactDB with backup.mdb", msOurs,
                after / 1048576.0, ratio, kTargetRatio);
    if (!ok)
        std::printf("(c) a compaction failed or the compacted file lost rows\n");
    return ok && ratio <= kTargetRatio;
}

}  // namespace savebench
