#include "mainwin/help_page.h"

#include "platform/program_folder.h"
#include "platform/save_whole_file.h"
#include "platform/shell_open.h"
#include "platform/warn.h"

#include <QDir>
#include <QFile>

namespace mainwin {

QByteArray HelpPageText() {
    QFile carried(QStringLiteral(":/velmora/help.html"));
    if (!carried.open(QIODevice::ReadOnly))
        return {};
    return carried.readAll();
}

QString HelpPagePath() { return QDir(platform::ProgramFolder()).filePath(QStringLiteral("velmora-help.html")); }

namespace {

bool SameAsOnDisk(const QString& path, const QByteArray& text) {
    QFile onDisk(path);
    return onDisk.open(QIODevice::ReadOnly) && onDisk.readAll() == text;
}

}  // namespace

QString WriteHelpPage() {
    const QString path = HelpPagePath();
    const QByteArray text = HelpPageText();
    if (SameAsOnDisk(path, text))
        return path;
    // Written whole or not at all: a browser never sees half a page.
    if (platform::SaveWholeFile(path, text) != platform::SaveWholeResult::Saved)
        platform::Warn(QStringLiteral("cannot write the help page %1").arg(path));
    return path;
}

void OpenHelpPage() { platform::ShellOpen(WriteHelpPage()); }

}  // namespace mainwin
