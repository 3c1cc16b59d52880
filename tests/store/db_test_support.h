#pragma once
// Fixtures shared by the database tests: the sqlite3 shell as an
// independent judge of what DATA.mdb holds, a log of the message boxes a
// step shows, and looks at files from outside the program.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace dbtest {

// Output of the sqlite3 shell run on the file with sql (rows one per line,
// columns joined by "|"), trimmed. A shell failure fails the test.
QString Shell(const QString& path, const QString& sql);

// The same on the program's DATA.mdb.
QString Shell(const QString& sql);

// Every value of the settings table 参数 stored under key, quoted, in row
// order, as the shell sees it.
QString SettingRows(const QString& key);

// The rows of format in table Fmt as the shell prints them, in ID order,
// every column but the ID (a NULL prints empty; in LBL, fName and Mem line
// breaks print as <CR> and <LF>, and "|" as <bar>). A link that names a row
// of the same format is written as that row's place with its sign and
// fraction ("-@2.1"), so that two copies of a format compare equal exactly
// when their rows and the rows their links point at are alike.
QStringList FmtRowsAsPlaces(const QString& format);

// Makes a new DATA.mdb with the full schema; fails the test when it cannot.
void MakeDatabase();

// Lets the store's connection go, removes DATA.mdb with its journal files
// and makes a new one: for cases that share one process.
void MakeFreshDatabase();

// Every message box shown while this object lives, in order.
class MessageLog {
public:
    MessageLog();
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;
    const QStringList& Texts() const { return texts_; }

private:
    QStringList texts_;
};

// The file's bytes as they are on disk.
QByteArray FileBytes(const QString& path);

// Names in a folder (hidden ones included), sorted.
QStringList FolderEntries(const QString& folder);

}  // namespace dbtest
