/*
 * Finds the application's folders through QStandardPaths, making the data and config ones when
 * asked for.
 */
#include "platform/files/program_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {
namespace {

QString MadeFolder(QStandardPaths::StandardLocation where) {
    const QString path = QStandardPaths::writableLocation(where);
    // Makes missing parents too; the path is returned even if this fails.
    QDir().mkpath(path);
    return path;
}

}  // namespace

QString ProgramFolder() { return MadeFolder(QStandardPaths::AppDataLocation); }

QString ConfigFolder() { return MadeFolder(QStandardPaths::AppConfigLocation); }

QString TempFolder() { return QDir::tempPath(); }

}  // namespace platform
