// Rates of the database layer against the same statements on bare prepared
// sqlite3 statements, in the same run and on the same kind of file:
//   10,000 inserts into 历史 through ExecuteSQL (one statement per call),
//   10,000 GetValueWhere look-ups by a text key,
//   10,000 GetParam reads, on a settings table of 10,000 keys.
// Target: every operation at least half the baseline's rate and at least
// 10,000 operations per second.
#include "platform/program/app_identity.h"
#include "store/db_operate.h"
#include "store/schema.h"
#include "store/settings_table.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

constexpr int kCount = 10000;
constexpr int kRounds = 3;

// The running number keeps every key unique, while i % 97 makes groups of keys with a common
// start: Key(100) is 格式_3=>自定义类型100. Filling and both sides' look-ups build their keys here, so
// each look-up finds its row.
QString Key(int i) { return QStringLiteral("格式_%1=>自定义类型%2").arg(i % 97).arg(i); }

// run must do exactly kCount operations, because the rate divides that constant by the elapsed
// seconds: a run of 0.5 s gives 20,000 per second.
double RatePerSecond(const std::function<void()>& run) {
    QElapsedTimer timer;
    timer.start();
    run();
    return kCount / (timer.nsecsElapsed() / 1e9);
}

// The bare baseline: one connection, statements prepared once.
struct Baseline {
    sqlite3* db = nullptr;
    sqlite3_stmt* insert = nullptr;
    sqlite3_stmt* lookup = nullptr;
    std::vector<QByteArray> keys;

    // Opening without the create flag means the file must already exist, and both prepares need
    // its tables, so CreateDatabase has to run on path first.
    explicit Baseline(const QString& path) {
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // This setting belongs to the connection, not the file, so it has to be made here. It
        // matters because Inserts opens no transaction, and each row then pays for its own commit.
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO 历史(Fmt,ID,CID,Con) VALUES(?,?,?,?)", -1, &insert, nullptr);
        sqlite3_prepare_v2(db, "SELECT * FROM \"参数\" WHERE Var=?", -1, &lookup, nullptr);
        // The keys are encoded once and kept for the object's life, which lets Lookups bind them
        // without a copy.
        for (int i = 0; i < kCount; ++i)
            keys.push_back(Key(i).toUtf8());
    }
    ~Baseline() {
        // Statements go before the connection they belong to; sqlite3_close_v2 would otherwise put
        // off the real close until they are finalized.
        sqlite3_finalize(insert);
        sqlite3_finalize(lookup);
        sqlite3_close_v2(db);
    }
    void Inserts(int round) {
        for (int i = 0; i < kCount; ++i) {
            const QByteArray fmt = QStringLiteral("进账单%1").arg(i % 10).toUtf8();
            const QByteArray con = QStringLiteral("内容%1").arg(i).toUtf8();
            sqlite3_bind_text(insert, 1, fmt.constData(), fmt.size(), SQLITE_TRANSIENT);
            // Each round takes its own range of IDs: round 2, i 5 gives 20005.
            sqlite3_bind_int64(insert, 2, round * kCount + i);
            sqlite3_bind_int64(insert, 3, i % 50);
            sqlite3_bind_text(insert, 4, con.constData(), con.size(), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            // A stepped statement must be reset before it can take new bindings for the next row.
            sqlite3_reset(insert);
        }
    }
    void Lookups() {
        for (int i = 0; i < kCount; ++i) {
            sqlite3_bind_text(lookup, 1, keys[i].constData(), keys[i].size(), SQLITE_STATIC);
            // Column indexes count from 0, so this reads the table's second column. Turning it
            // into a QString makes the baseline pay for decoding too.
            if (sqlite3_step(lookup) == SQLITE_ROW)
                (void)QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(lookup, 1)));
            // The step stopped on a row, so the reset is also what ends the read.
            sqlite3_reset(lookup);
        }
    }
};

void FillSettings() {
    // One transaction for all rows costs one commit instead of 10,000. This filling is not timed.
    store::RunInTransaction([] {
        for (int i = 0; i < kCount; ++i)
            store::ExecuteSQL(QStringLiteral("INSERT INTO 参数(Var,Con) VALUES(?,?)"),
                              {Key(i), QStringLiteral("值%1").arg(i)});
    });
}

struct Figure {
    const char* name;
    double layer = 0;
    double baseline = 0;
};

}  // namespace

int main(int argc, char** argv) {
    // A fresh data folder, so the program folder holds only this run's files.
    std::string root = QDir::tempPath().toStdString() + "/velmora-bench-XXXXXX";
    // mkdtemp writes the chosen name over the X's in root itself, so every later use of root sees
    // the real folder.
    if (::mkdtemp(root.data()) == nullptr)
        return 2;
    ::setenv("XDG_DATA_HOME", root.c_str(), 1);
    QCoreApplication app(argc, argv);
    platform::InitApplicationIdentity();

    const QString baselinePath = QString::fromStdString(root) + QStringLiteral("/baseline.mdb");
    // Both files get their tables from the same call, which keeps the comparison fair.
    if (!store::CreateDatabase(store::DatabasePath()) || !store::CreateDatabase(baselinePath)) {
        std::fprintf(stderr, "cannot make the databases\n");
        return 2;
    }
    FillSettings();
    Baseline baseline(baselinePath);
    // The baseline gets the same keys and values as FillSettings wrote, again in one transaction
    // and outside the timing.
    sqlite3_exec(baseline.db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < kCount; ++i) {
        const QByteArray value = QStringLiteral("值%1").arg(i).toUtf8();
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(baseline.db, "INSERT INTO 参数(Var,Con) VALUES(?,?)", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, baseline.keys[i].constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, value.constData(), -1, SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_finalize(st);
    }
    sqlite3_exec(baseline.db, "COMMIT", nullptr, nullptr, nullptr);

    Figure inserts{"ExecuteSQL insert into 历史"};
    Figure where{"GetValueWhere by text key"};
    Figure param{"GetParam"};
    // Best of a few alternating rounds, so a noisy moment hurts neither side.
    for (int round = 0; round < kRounds; ++round) {
        // Both sides add 10,000 rows a round, so the two tables grow in step.
        inserts.baseline = std::max(inserts.baseline, RatePerSecond([&] { baseline.Inserts(round); }));
        inserts.layer = std::max(inserts.layer, RatePerSecond([&] {
            for (int i = 0; i < kCount; ++i)
                store::ExecuteSQL(QStringLiteral("INSERT INTO 历史(Fmt,ID,CID,Con) VALUES(?,?,?,?)"),
                                  {QStringLiteral("进账单%1").arg(i % 10), round * kCount + i, i % 50,
                                   QStringLiteral("内容%1").arg(i)});
        }));
        // One measurement serves both GetValueWhere and GetParam, since each is compared with the
        // same prepared look-up by text key.
        const double lookupBaseline = RatePerSecond([&] { baseline.Lookups(); });
        where.baseline = std::max(where.baseline, lookupBaseline);
        param.baseline = std::max(param.baseline, lookupBaseline);
        where.layer = std::max(where.layer, RatePerSecond([] {
            for (int i = 0; i < kCount; ++i)
                store::GetValueWhere(QStringLiteral("参数"), QStringLiteral("Var=?"), QStringLiteral("Con"),
                                     {Key(i)});
        }));
        param.layer = std::max(param.layer, RatePerSecond([] {
            for (int i = 0; i < kCount; ++i)
                store::GetParam(Key(i));
        }));
    }

    QString missed;
    for (const Figure& f : {inserts, where, param}) {
        const double ratio = f.layer / f.baseline;
        std::printf("%-30s %10.0f ops/s   baseline %10.0f ops/s   ratio %.2f\n", f.name, f.layer, f.baseline,
                    ratio);
        // Both conditions must hold: 12,000 per second against a baseline of 30,000 is a ratio of
        // 0.40 and misses, though it passes 10,000. Exactly 0.5 and 10,000 still pass.
        if (ratio < 0.5 || f.layer < 10000)
            missed += QStringLiteral("%1 %2 ops/s ratio %3; ")
                          .arg(QString::fromUtf8(f.name))
                          .arg(f.layer, 0, 'f', 0)
                          .arg(ratio, 0, 'f', 2);
    }
    store::ReleaseConnection();
    QDir(QString::fromStdString(root)).removeRecursively();
    if (missed.isEmpty())
        std::printf("target met\n");
    else
        std::printf("target missed: %s\n", missed.trimmed().toUtf8().constData());
    // A missed target shows only in the printed text; the exit code is 2 for a failed set-up and 0
    // otherwise.
    return 0;
}
