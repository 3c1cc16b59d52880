/*
 * Copies the help page embedded in the program's resources to disk and hands that copy to the
 * desktop. Opening compares the disk file with the embedded bytes twice: once to decide whether a
 * write is needed, and again to learn whether the right page is there.
 */
#include "mainwin/help_page.h"

#include "platform/files/program_folder.h"
#include "platform/files/save_whole_file.h"
#include "platform/files/shell_open.h"
#include "platform/program/warn.h"
#include "platform/tell/message_box.h"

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

// A file that cannot be opened counts as different, so a missing page takes the same path as an
// outdated one.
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
    // The path comes back even after a failed write; a caller that needs the page must compare the
    // file itself, as `OpenHelpPage` does.
    return path;
}

QString HelpPageSavedMessage(const QString& path) {
    return QStringLiteral("帮助文件已保存在：%1").arg(QDir::toNativeSeparators(path));
}

QString HelpPageNotSavedMessage(const QString& path) {
    return QStringLiteral("帮助文件未能保存：%1").arg(QDir::toNativeSeparators(path));
}

void OpenHelpPage() {
    const QString path = WriteHelpPage();
    // An older page left on disk is not this version's help.
    if (!SameAsOnDisk(path, HelpPageText()))
        platform::MsgBox(HelpPageNotSavedMessage(path));
    else if (!platform::ShellOpen(path))
        platform::MsgBox(HelpPageSavedMessage(path));
}

}  // namespace mainwin
