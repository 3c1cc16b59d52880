#include "store/schema.h"

#include "platform/program/warn.h"
#include "store/alter_column_type.h"
#include "store/db_error.h"
#include "store/db_operate.h"

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace store {
namespace {

// The earlier contents of one box, in binary order: the completion while
// typing reads the first and the last content beginning with the typed text
// straight from it, the recalls find a content's newest bill, and the
// drop-down lists a box's contents by CID alone. One index serves all of
// them, the box first: every bill filed writes into each index of 历史, a
// page or more a box, so a second index on CID alone would cost a third of
// the filing. A box's ID belongs to one format, so putting Fmt after CID
// leaves every look-up a seek. Made for an older file by the start-up
// upgrade, which drops the two indexes it replaces.
const char* const kHistoryContentIndex =
    "CREATE INDEX IF NOT EXISTS 历史_CID_Fmt_Con ON 历史(CID, Fmt, Con COLLATE BINARY, ID)";
const char* const kReplacedHistoryIndexes[] = {"历史_Fmt_CID_Con", "历史_CID"};

// The bills that may be on paper and are not filed yet (printed on a job
// that has not completed), one row a bill from the moment it is held until
// it is filed: its bill number, the CUPS queue and job it printed on, its
// boxes (history/kept_bills_text.h), and what the program named the job
// and when CUPS took it, by which the job is known again. An older file
// gets the table, or the two job columns (empty in its rows), at its next
// start.
const char* const kHeldBillsTable =
    "CREATE TABLE IF NOT EXISTS 待存单据(Fmt TEXT COLLATE NOCASE, ID LONG, Queue TEXT, Job LONG, Con TEXT,"
    " JobName TEXT, JobCreated LONG)";
const char* const kHeldBillsJobColumns[][2] = {{"JobName", "TEXT"}, {"JobCreated", "LONG"}};
const char* const kHeldBillsIndex = "CREATE INDEX IF NOT EXISTS 待存单据_Fmt_ID ON 待存单据(Fmt, ID)";

// The automatic numbers printed on label sheets, one row a label and box:
// labels are filed nowhere, yet their numbers are on paper, and no bill or
// later label is given them (automation/label_numbers.h). Looked up by
// box, format and number, as the history's content index is.
const char* const kLabelNumbersTable =
    "CREATE TABLE IF NOT EXISTS 标签编号(Fmt TEXT COLLATE NOCASE, CID LONG, Con TEXT)";
const char* const kLabelNumbersIndex =
    "CREATE INDEX IF NOT EXISTS 标签编号_CID_Fmt_Con ON 标签编号(CID, Fmt, Con COLLATE BINARY)";

// Every table of DATA.mdb. Text columns compare without letter case, as the
// format names and settings keys always have. Declared types name what a
// column holds (LONG 32-bit, SMALLINT 16-bit, DOUBLE, NUMERIC for
// millimetres and points, BOOLEAN yes/no, DATETIME), so that grids can tell
// numbers, dates and yes/no apart. Auto numbers are never reused: history
// rows keep pointing at box IDs after boxes are deleted.
const char* const kSchema[] = {
    "CREATE TABLE Fmt("
    " ID INTEGER PRIMARY KEY AUTOINCREMENT,"
    " Fmt TEXT COLLATE NOCASE NOT NULL DEFAULT '',"
    " LBL TEXT COLLATE NOCASE,"
    " Dir SMALLINT,"
    " X NUMERIC, Y NUMERIC, W NUMERIC, H NUMERIC, S NUMERIC, L NUMERIC,"
    " Color LONG,"
    " fName TEXT COLLATE NOCASE,"
    " fSize NUMERIC,"
    " fBold BOOLEAN NOT NULL DEFAULT 0, fItalic BOOLEAN NOT NULL DEFAULT 0,"
    " fUnderline BOOLEAN NOT NULL DEFAULT 0, fStrikethru BOOLEAN NOT NULL DEFAULT 0,"
    " Clas SMALLINT,"
    " Cash DOUBLE, RCtl DOUBLE, SumID DOUBLE, SumID1 DOUBLE,"
    " RCtl1 LONG,"
    " Mem TEXT COLLATE NOCASE)",
    "CREATE INDEX Fmt_Fmt ON Fmt(Fmt)",
    "CREATE TABLE 参数(Var TEXT COLLATE NOCASE, Con TEXT COLLATE NOCASE)",
    "CREATE INDEX 参数_Var ON 参数(Var)",
    "CREATE TABLE 历史(Fmt TEXT COLLATE NOCASE, ID LONG, CID LONG, Con TEXT COLLATE NOCASE)",
    "CREATE INDEX 历史_Fmt_ID ON 历史(Fmt, ID)",
    kHistoryContentIndex,
    "CREATE TABLE 默认(Fmt TEXT COLLATE NOCASE, ID LONG, Con TEXT COLLATE NOCASE)",
    "CREATE INDEX 默认_Fmt ON 默认(Fmt)",
    "CREATE TABLE 映射(ID TEXT COLLATE NOCASE, Fmt TEXT COLLATE NOCASE, Map TEXT COLLATE NOCASE)",
    "CREATE INDEX 映射_Fmt ON 映射(Fmt)",
    kHeldBillsTable,
    kHeldBillsIndex,
    kLabelNumbersTable,
    kLabelNumbersIndex,
    "CREATE TABLE 网站格式("
    " ID INTEGER PRIMARY KEY AUTOINCREMENT,"
    " Clas TEXT COLLATE NOCASE, Name TEXT COLLATE NOCASE,"
    " fPath TEXT COLLATE NOCASE, pPath TEXT COLLATE NOCASE,"
    " Dat DATETIME)",
};

bool Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    const bool ok = sqlite3_exec(db, sql, nullptr, nullptr, &err) == SQLITE_OK;
    if (!ok)
        platform::Warn(QStringLiteral("new database: %1 (%2)")
                           .arg(QString::fromUtf8(err ? err : "?"), QString::fromUtf8(sql)));
    sqlite3_free(err);
    return ok;
}

// The program-state row: empty format name, no last format, no options.
bool InsertProgramStateRow(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO Fmt(Fmt, LBL, fName) VALUES(?, ?, ?)", -1, &stmt, nullptr) !=
        SQLITE_OK)
        return false;
    for (int i = 1; i <= 3; ++i)
        sqlite3_bind_text(stmt, i, "", 0, SQLITE_STATIC);
    const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    return ok;
}

bool WriteSchema(const QByteArray& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close_v2(db);
        return false;
    }
    bool ok = Exec(db, "PRAGMA journal_mode=WAL") && Exec(db, "BEGIN");
    for (const char* statement : kSchema)
        ok = ok && Exec(db, statement);
    ok = ok && InsertProgramStateRow(db) && Exec(db, "COMMIT");
    // Closing checkpoints the journal into the file and removes it.
    ok = sqlite3_close_v2(db) == SQLITE_OK && ok;
    return ok;
}

// Moves scratch to path unless path exists. The check and the move are one
// step, so two starts racing to make the database cannot overwrite a file.
bool MoveIntoPlaceIfAbsent(const QByteArray& scratch, const QByteArray& path) {
    if (::renameat2(AT_FDCWD, scratch.constData(), AT_FDCWD, path.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the no-replace move: a hard link refuses an
    // existing target just the same.
    return ::link(scratch.constData(), path.constData()) == 0;
}

}  // namespace

bool CreateDatabase(const QString& path) {
    const QByteArray target = QFile::encodeName(path);
    if (::access(target.constData(), F_OK) == 0)
        return false;
    const QByteArray scratch =
        target + ".new-" + QByteArray::number(::getpid()) + "-" +
        QByteArray::number(QRandomGenerator::global()->generate());
    // Made empty with mode 0600 first, so the data is never readable by others.
    const int fd = ::open(scratch.constData(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    const bool ok = WriteSchema(scratch) && MoveIntoPlaceIfAbsent(scratch, target);
    ::unlink(scratch.constData());
    if (!ok)
        platform::Warn(QStringLiteral("could not make a new database at ") + path);
    return ok;
}

bool EnsureDatabase() {
    const QString path = DatabasePath();
    if (QFile::exists(path))
        return true;
    CreateDatabase(path);
    return QFile::exists(path);
}

namespace {

// One type change of the upgrade: a column that does not exist yet is
// passed over (it is added further on), any other failure is reported and
// the start goes on.
void UpgradeColumnType(const QString& column, const QString& sqlType) {
    if (!OpenConn())
        return;
    try {
        AlterColumnType(QStringLiteral("Fmt"), column, sqlType);
    } catch (const DbError& e) {
        platform::Warn(QStringLiteral("Fmt.%1 not changed to %2: %3").arg(column, sqlType, e.Text()));
    }
}

bool IndexExists(const char* name) {
    return !OpenRs(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='index' AND name=?"),
                   {QString::fromUtf8(name)})
                .Eof();
}

// The content index made and the ones it replaces dropped together, so
// that no start leaves the history without an index on CID. A file already
// up to date is only read.
void UpgradeHistoryIndexes() {
    bool upToDate = IndexExists("历史_CID_Fmt_Con");
    for (const char* name : kReplacedHistoryIndexes)
        upToDate = upToDate && !IndexExists(name);
    if (upToDate)
        return;
    const bool done = RunInTransaction([] {
        ExecuteSQL(QString::fromUtf8(kHistoryContentIndex));
        for (const char* name : kReplacedHistoryIndexes)
            ExecuteSQL(QStringLiteral("DROP INDEX IF EXISTS ") + QString::fromUtf8(name));
    });
    if (!done)
        platform::Warn(QStringLiteral("the indexes of 历史 were not brought up to date"));
}

// The job columns added to a table an older version made; its rows keep
// them empty (NULL): their jobs carry the name older versions gave every
// job.
void UpgradeHeldBillsTable() {
    for (const auto& column : kHeldBillsJobColumns) {
        const QString name = QString::fromUtf8(column[0]);
        if (!TableExists(QStringLiteral("待存单据")) || FieldExists(QStringLiteral("待存单据"), name)) continue;
        const QString add = QStringLiteral("ALTER TABLE 待存单据 ADD COLUMN %1 %2").arg(name, QString::fromUtf8(column[1]));
        if (!RunInTransaction([&] { ExecuteSQL(add); }))
            platform::Warn(QStringLiteral("the column 待存单据.%1 was not added").arg(name));
    }
}

}  // namespace

void UpgradeFmtSchema() {
    UpgradeColumnType(QStringLiteral("Cash"), QStringLiteral("DOUBLE"));
    UpgradeColumnType(QStringLiteral("RCtl"), QStringLiteral("DOUBLE"));
    UpgradeColumnType(QStringLiteral("SumID"), QStringLiteral("DOUBLE"));
    UpgradeColumnType(QStringLiteral("SumID1"), QStringLiteral("DOUBLE"));
    AddFieldIfMissing(QStringLiteral("Fmt"), QStringLiteral("SumID"), QStringLiteral("LONG"));
    AddFieldIfMissing(QStringLiteral("Fmt"), QStringLiteral("SumID1"), QStringLiteral("LONG"));
    AddFieldIfMissing(QStringLiteral("Fmt"), QStringLiteral("RCtl1"), QStringLiteral("LONG"));
    if (TableExists(QStringLiteral("历史"))) {
        UpgradeHistoryIndexes();
    }
    if (!TableExists(QStringLiteral("待存单据")) && !RunInTransaction([] {
            ExecuteSQL(QString::fromUtf8(kHeldBillsTable));
            ExecuteSQL(QString::fromUtf8(kHeldBillsIndex));
        }))
        platform::Warn(QStringLiteral("the table 待存单据 was not made"));
    UpgradeHeldBillsTable();
    if (!TableExists(QStringLiteral("标签编号")) && !RunInTransaction([] {
            ExecuteSQL(QString::fromUtf8(kLabelNumbersTable));
            ExecuteSQL(QString::fromUtf8(kLabelNumbersIndex));
        }))
        platform::Warn(QStringLiteral("the table 标签编号 was not made"));
}

}  // namespace store
