#include "db_test_support.h"

#include "platform/message_box.h"
#include "store/db_operate.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace dbtest {

QString Shell(const QString& path, const QString& sql) {
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), path, sql});
    const bool finished = shell.waitForFinished(60000);
    const QString err = QString::fromUtf8(shell.readAllStandardError());
    EXPECT_TRUE(finished && shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0 &&
                err.isEmpty())
        << "sqlite3 " << sql.toStdString() << ": " << err.toStdString();
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

QString Shell(const QString& sql) { return Shell(store::DatabasePath(), sql); }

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

}  // namespace dbtest
