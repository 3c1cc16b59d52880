#include "mainwin/startup.h"

#include "exchange/catalogue_actions.h"
#include "mainwin/mf.h"
#include "mainwin/psd_con.h"
#include "mainwin/store/progress_windows.h"
#include "mainwin/store/sel_format.h"
#include "platform/printing/job_file.h"
#include "platform/program/end_program.h"
#include "platform/program/single_instance.h"
#include "platform/program/warn.h"
#include "platform/tell/message_box.h"
#include "platform/windows/box_windows.h"
#include "store/compact_database.h"
#include "store/database_read_only.h"
#include "store/db_error.h"
#include "store/db_operate.h"
#include "store/program_globals.h"
#include "store/schema.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace mainwin {

QString LockFileMessage(const QString& lockPath) {
    return QStringLiteral("无法建立锁定文件，程序不能启动：\n%1\n请检查程序数据文件夹能否写入。").arg(lockPath);
}

QString ReadOnlyDatabaseMessage(const QString& databasePath) {
    return QStringLiteral("数据库文件只读，程序不能启动：\n%1\n请检查数据库文件能否写入。").arg(databasePath);
}

QString ReadOnlyFolderMessage(const QString& folder) {
    return QStringLiteral("数据文件夹不能写入，程序不能启动：\n%1\n数据库保存时要在此文件夹中建立临时文件，"
                          "请让当前用户能在此文件夹中建立和删除文件。")
        .arg(folder);
}

QString StaleLockMessage(const QString& lockPath) {
    return QStringLiteral("上次运行留下的锁定文件无法删除，程序不能启动：\n%1\n请确认程序没有在运行，"
                          "检查程序数据文件夹能否写入，或删除该文件。")
        .arg(lockPath);
}

StartResult Main(const ShowMainWindowFn& showMainWindow) {
    const QDateTime started = QDateTime::currentDateTime();
    StartResult result;
    // The windows the rules show (their boxes, progress, the chooser),
    // before any runs.
    platform::InstallBoxWindows();
    store::InstallIndicatorWindow();
    store::InstallSelFormat();
    // Before anything touches the database: without its journal every
    // statement that writes fails, each with a message that says nothing
    // of why.
    if (!store::DatabaseFolderWritable()) {
        platform::MsgBox(ReadOnlyFolderMessage(store::DatabaseFolder()));
        result.exitCode = 1;
        return result;
    }
    // A missing DATA.mdb is a new installation: make it with every table.
    store::EnsureDatabase();
    // Every save would fail into a log line: the user must hear of it now.
    if (store::DatabaseReadOnly()) {
        platform::MsgBox(ReadOnlyDatabaseMessage(store::DatabasePath()));
        result.exitCode = 1;
        return result;
    }
    try {
        // Before the instance check: a second copy runs these statements too.
        store::UpgradeFmtSchema();
    } catch (const store::DbError& e) {
        // The database cannot be read. A file that opens but is not ours (an
        // empty file, a foreign database) has shown nothing yet: say so
        // before ending, or the program would seem not to start at all.
        if (!e.NoConnection())
            platform::MsgBox(store::kNoConnectionMessage);
        platform::Warn(QStringLiteral("start-up ended: ") + e.Text());
        result.exitCode = 1;
        return result;
    }

    result.instance = std::make_unique<platform::SingleInstance>();
    if (!result.instance->TryAcquire()) {
        // Another copy runs: end quietly, that copy is the program. A lock
        // that cannot be made at all is a fault the user must hear of, or
        // the program would seem not to start.
        if (result.instance->LockFileUnusable()) {
            platform::MsgBox(LockFileMessage(platform::SingleInstance::LockPath()));
            result.exitCode = 1;
        } else if (result.instance->StaleLockKept()) {
            // No other copy runs: ending quietly would look like a
            // program that does not start.
            platform::MsgBox(StaleLockMessage(platform::SingleInstance::LockPath()));
            result.exitCode = 1;
        }
        return result;
    }

    // No other copy runs, so no compaction: its scratch file is a left-over.
    store::ForgetCompactScratch(store::DatabasePath());
    // Print jobs killed in an earlier run left their temporary files; a
    // job open in another copy holds its own and keeps them.
    platform::RemoveLeftJobFiles(started);
    exchange::RemoveLeftDownloads(started);
    store::SelResult.clear();

    const std::optional<QString> password = ReadLoginPassword();
    if (!password) {
        result.exitCode = 1;
        return result;
    }
    if (password->isEmpty())
        showMainWindow();
    else
        PSDCon::ShowSingle(showMainWindow);
    result.keepRunning = true;
    return result;
}

bool InstallQtTranslations() {
    static QPointer<QTranslator> installed;
    if (installed)
        return true;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
        platform::Warn(QStringLiteral("Qt's Chinese texts not found in %1: its dialogs speak English").arg(folder));
        return false;
    }
    QCoreApplication::installTranslator(translator.get());
    installed = translator.release();
    return true;
}

void ShowMainWindow() {
    auto* mf = new MF();
    mf->Form_Load();
}

void DeleteMainWindow() { delete MainForm(); }

void EndAsClosed() {
    platform::EndWithoutQuestions();
    if (MF* mf = MainForm())
        mf->close();
    else
        platform::EndProgram();
}

}  // namespace mainwin
