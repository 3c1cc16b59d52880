/*
 * Runs SQL through an external sqlite3 process and reshapes its text, so a test can compare what
 * the database holds without using the store's own connection. The one-argument Shell, SettingRows
 * and FmtRowsAsPlaces all end in the two-argument Shell, which also reports failures.
 * FmtRowsAsPlaces prints rows with kFmtColumns, then swaps row IDs in the link columns for places.
 * MakeFreshDatabase needs the connection released before the files go, and MessageLog collects
 * messages through a handler that it resets when it dies.
 */
#include "db_test_support.h"

#include "copied_alone.h"

#include "platform/tell/message_box.h"
#include "store/db_operate.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace dbtest {
namespace {

// Line breaks and the column separator of a text shown as marks, so that
// the shell prints a row a line and a column between two separators.
#define VISIBLE(col) \
    "replace(replace(replace(ifnull(" col ",''), char(13), '<CR>'), char(10), '<LF>'), '|', '<bar>')"
const QString kFmtColumns = QStringLiteral(
    "ID, Clas, " VISIBLE("LBL") ", Dir, X, Y, W, H, S, L, Color, " VISIBLE("fName") ", fSize, fBold, fItalic, "
    "fUnderline, fStrikethru, Cash, RCtl, " VISIBLE("Mem") ", SumID, SumID1, RCtl1");
#undef VISIBLE
// Zero-based positions in kFmtColumns of RCtl, SumID, SumID1 and RCtl1. Adding or moving a column
// there changes these and kFmtColumnCount too.
constexpr int kFmtLinkColumns[] = {18, 20, 21, 22};
constexpr int kFmtColumnCount = 23;

// "-7.1" as "-@2.1" when row 7 is the format's third row.
QString LinkAsPlace(const QString& cell, const std::map<QString, int>& place) {
    const bool negative = cell.startsWith('-');
    const QString magnitude = negative ? cell.mid(1) : cell;
    const QString whole = magnitude.section('.', 0, 0);
    const auto found = place.find(whole);
    if (found == place.end())
        return cell;
    const QString fraction = magnitude.mid(whole.size());
    return QStringLiteral("%1@%2%3").arg(negative ? "-" : "").arg(found->second).arg(fraction);
}

}  // namespace

QString Shell(const QString& path, const QString& sql) {
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), path, sql});
    const bool finished = shell.waitForFinished(60000);
    const QString err = QString::fromUtf8(shell.readAllStandardError());
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
    // the output is still returned after a failure.
    EXPECT_TRUE(finished && shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0 &&
                err.isEmpty())
        << "sqlite3 " << sql.toStdString() << ": " << err.toStdString();
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

QString Shell(const QString& sql) { return Shell(store::DatabasePath(), sql); }

QString SettingRows(const QString& key) {
    QString quoted = key;
    quoted.replace("'", "''");
    // quote() prints an empty text as '' and a NULL as NULL, so an empty result means that no row
    // has the key.
    return Shell("SELECT group_concat(quote(Con), '|') FROM 参数 WHERE Var='" + quoted + "'");
}

QStringList FmtRowsAsPlaces(const QString& format) {
    const QStringList lines =
        Shell(QStringLiteral("SELECT %1 FROM Fmt WHERE Fmt='%2' ORDER BY ID;").arg(kFmtColumns, format)).split('\n');
    // Filled for all rows before any link is rewritten, since a link may point at a later row.
    std::map<QString, int> place;
    for (int i = 0; i < lines.size(); ++i)
        place[lines[i].section('|', 0, 0)] = i;
    QStringList rows;
    for (const QString& line : lines) {
        QStringList cells = line.split('|');
        // A format with no rows gives one empty line, which has a single cell and fails here.
        if (cells.size() != kFmtColumnCount) {
            ADD_FAILURE() << "row not " << kFmtColumnCount << " columns: " << line.toStdString();
            continue;
        }
        for (int col : kFmtLinkColumns)
            cells[col] = LinkAsPlace(cells[col], place);
        // Removed only now, because kFmtLinkColumns counts the ID as column 0.
        cells.removeFirst();  // the ID itself
        rows << cells.join('|');
    }
    return rows;
}

void MakeDatabase() { ASSERT_TRUE(store::CreateDatabase(store::DatabasePath())); }

void MakeFreshDatabase() {
    store::ReleaseConnection();
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(store::DatabasePath() + suffix);
    MakeDatabase();
}

MessageLog::MessageLog() {
    platform::SetMsgBoxHandler([this](const QString& text) { texts_ << text; });
}

MessageLog::~MessageLog() { platform::SetMsgBoxHandler({}); }

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QStringList FolderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QString CopiedAlone(const QString& path) {
    // Kept for the whole process: a test reads the copy more than once.
    static std::vector<std::unique_ptr<QTemporaryDir>> folders;
    // A new folder for each copy, so no journal file lies beside it.
    folders.push_back(std::make_unique<QTemporaryDir>());
    const QString copy = folders.back()->filePath(QFileInfo(path).fileName());
    EXPECT_TRUE(QFile::copy(path, copy)) << path.toStdString();
    return copy;
}

}  // namespace dbtest
