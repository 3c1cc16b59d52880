/*
 * Builds a repeatable print history in a throwaway data folder. UseFreshDataFolder sets the
 * environment before the application exists; MakeHistory then creates the database and its boxes
 * through the store, and WriteHistory adds the rows through its own SQLite handle. The two halves
 * meet in the format name and the box IDs, which count up from 1001 in both.
 */
#include "stats_bench_history.h"

#include "platform/program/app_identity.h"
#include "store/db_operate.h"
#include "store/schema.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <cstdio>
#include <cstdlib>

namespace statsbench {

bool Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    const bool ok = sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK;
    if (!ok)
        std::fprintf(stderr, "%s: %s\n", sql, err ? err : "?");
    // err stays null on success, and sqlite3_free accepts null.
    sqlite3_free(err);
    return ok;
}

void BindText(sqlite3_stmt* st, int at, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, since bytes is gone before the caller steps the
    // statement.
    sqlite3_bind_text(st, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

void AddBoxes() {
    const char* const types[] = {"110", "0", "0"};
    const char* const labels[] = {"开票日期", "金额", "客户"};
    for (int i = 0; i < kBoxes; ++i) {
        const QString label = i < 3 ? QString::fromUtf8(labels[i]) : QStringLiteral("栏目%1").arg(i);
        store::ExecuteSQL(QStringLiteral("INSERT INTO Fmt(ID, Fmt, LBL, Clas, Cash) VALUES(?, ?, ?, 0, ?)"),
                          {1001 + i, kFormat, label, i < 3 ? QString::fromUtf8(types[i]) : QStringLiteral("0")});
    }
}

bool WriteHistory(const QString& path, int bills) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    // One transaction around all the inserts spares a commit for each row.
    Exec(db, "BEGIN");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO 历史(Fmt, ID, CID, Con) VALUES(?, ?, ?, ?)", -1, &st, nullptr);
    // The fixed seed gives the same amounts and contents on each run with the same bill count.
    QRandomGenerator random(2024);
    const QDate first(2024, 1, 1);
    for (int bill = 1; bill <= bills; ++bill) {
        // Scales the bill number to a day offset of 0 to 365, as 2024 has 366 days: of 1000 bills,
        // the first falls on 1 January and the last on 31 December. The 64-bit product keeps large
        // counts from overflowing.
        const QDate date = first.addDays(qint64(bill) * 366 / (bills + 1));
        const int cents = int(random.bounded(10000000));
        QString amount = QString::number(cents / 100);
        // Commas go in from the right, so earlier positions stay valid: 123450 cents give "1234",
        // then "1,234", then "￥1,234.50".
        for (qsizetype at = amount.size() - 3; at > 0; at -= 3)
            amount.insert(at, QLatin1Char(','));
        amount = QStringLiteral("￥") + amount + QStringLiteral(".%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
        for (int box = 0; box < kBoxes; ++box) {
            QString con;
            if (box == 0)
                con = date.toString(QStringLiteral("yyyy年MM月dd日"));
            else if (box == 1)
                con = amount;
            else if (box == 2)
                con = QStringLiteral("客户%1").arg(random.bounded(10));
            else
                con = QStringLiteral("内容%1-%2").arg(box).arg(random.bounded(1000));
            BindText(st, 1, kFormat);
            sqlite3_bind_int64(st, 2, bill);
            sqlite3_bind_int64(st, 3, 1001 + box);
            BindText(st, 4, con);
            if (sqlite3_step(st) != SQLITE_DONE)
                return false;
            // A stepped statement must be reset before its parameters can be bound again.
            sqlite3_reset(st);
        }
    }
    // The statement is finalized first, because sqlite3_close refuses a connection that still has
    // one.
    sqlite3_finalize(st);
    const bool ok = Exec(db, "COMMIT");
    sqlite3_close(db);
    return ok;
}

std::string UseFreshDataFolder() {
    std::string root = QDir::tempPath().toStdString() + "/velmora-bench-XXXXXX";
    // mkdtemp replaces the X's inside root itself, so root then holds the real folder name.
    if (::mkdtemp(root.data()) == nullptr)
        return {};
    ::setenv("XDG_DATA_HOME", root.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return root;
}

bool MakeHistory(int bills) {
    platform::InitApplicationIdentity();
    if (!store::CreateDatabase(store::DatabasePath()))
        return false;
    AddBoxes();
    // The store lets go of its connection before WriteHistory opens the same file.
    store::ReleaseConnection();
    QElapsedTimer writing;
    writing.start();
    if (!WriteHistory(store::DatabasePath(), bills)) {
        std::fprintf(stderr, "cannot write the history\n");
        return false;
    }
    std::printf("history: %d bills, %d rows (written in %.1f s)\n", bills, bills * kBoxes, writing.elapsed() / 1000.0);
    store::UpgradeFmtSchema();
    return true;
}

}  // namespace statsbench
