/*
 * Makes one named folder inside the program folder, on demand.
 */
#include "platform/files/app_subfolder.h"

#include "platform/files/program_folder.h"
#include "platform/program/warn.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

bool EnsureAppSubfolder(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return false;
    QDir program(ProgramFolder());
    if (QFileInfo::exists(program.filePath(trimmed)))
        return true;
    // Makes a single level only; ProgramFolder has already tried to make the parent. A failure is
    // both logged through Warn and returned.
    if (program.mkdir(trimmed))
        return true;
    Warn(QStringLiteral("cannot make folder %1").arg(program.filePath(trimmed)));
    return false;
}

}  // namespace platform
