#pragma once
// A DATA.mdb worth compacting: formats, settings, remembered contents and
// a print history from which a fifth of the rows was deleted, and the
// newest boxes deleted, so that the next ID is above every stored one.
// The store's connection is closed at the end, which folds the journal
// into the file: the file alone is then the whole database.
#include "db_test_support.h"
#include "kill_test_support.h"
#include "store/compact_database.h"
#include "store/db_operate.h"
#include "store/format_params.h"

#include <gtest/gtest.h>

namespace compaction {

// The next box ID the store hands out, as the shell sees it.
inline qint64 NextFmtID() {
    return dbtest::Shell("SELECT seq + 1 FROM sqlite_sequence WHERE name='Fmt'").toLongLong();
}

inline void FillDatabase(int historyRows) {
    dbtest::MakeDatabase();
    store::RunInTransaction([&] {
        for (int f = 0; f < 5; ++f) {
            const QString format = QStringLiteral("单据%1").arg(f);
            store::ExecuteSQL("INSERT INTO Fmt(Fmt, LBL, W, H) VALUES(?, ?, 210, 99)", {format, store::kWholeFormatLabel});
            for (int b = 0; b < 30; ++b)
                store::ExecuteSQL("INSERT INTO Fmt(Fmt, LBL, X, Y, Clas) VALUES(?, ?, ?, ?, 0)",
                                  {format, QStringLiteral("框%1").arg(b), b * 3, b * 2});
            store::ExecuteSQL("INSERT INTO 默认(Fmt, ID, Con) VALUES(?, 1, '记住的内容')", {format});
            store::ExecuteSQL("INSERT INTO 参数(Var, Con) VALUES(?, 'x')", {format + "=>自定义类型1"});
        }
        for (int i = 0; i < historyRows; ++i)
            store::ExecuteSQL("INSERT INTO 历史(Fmt, ID, CID, Con) VALUES(?, ?, ?, ?)",
                              {QStringLiteral("单据%1").arg(i % 5), i / 30, i % 30,
                               QStringLiteral("第%1张票据的内容，金额壹佰贰拾叁元整").arg(i)});
        store::ExecuteSQL("DELETE FROM 历史 WHERE ID % 5 = 0");
        store::ExecuteSQL("DELETE FROM Fmt WHERE ID > (SELECT MAX(ID) - 10 FROM Fmt)");
    });
    store::ReleaseConnection();
}

// Everything the database holds, tables, schema and `sqlite_sequence`, as
// one hash by the sqlite3 shell.
inline QString ContentHash(const QString& path) {
    return killtest::ShellLines(path, {".sha3sum --schema"}).value(0);
}

// "ok" and "wal" when the file is a sound database in write-ahead mode.
inline QStringList SoundAndWal(const QString& path) {
    return killtest::ShellLines(path, {"PRAGMA integrity_check", "PRAGMA journal_mode"});
}

// integrity_check, journal mode and ContentHash in one run of the shell:
// {"ok", "wal", hash} for a sound file holding that content.
inline QStringList FileState(const QString& path) {
    return killtest::ShellLines(path, {"PRAGMA integrity_check", "PRAGMA journal_mode", ".sha3sum --schema"});
}

}  // namespace compaction
