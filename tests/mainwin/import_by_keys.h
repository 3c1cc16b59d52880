#pragma once
// "格式" → "导入格式" in the program run on a window session, as the clerk
// does it with the keys: the format file named in the file dialog.
#include "platform/program/app_identity.h"
#include "program_run.h"
#include "support/fresh_dirs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

// A format file as the program exports it, under the fresh root by the
// name the format is imported under; its path.
inline QString PutFormatFile(const QString& name) {
    const QString path = QDir(FreshRoot()).filePath(name + QStringLiteral(".kpx"));
    // The format reader's fuzz corpus keeps such a file.
    const QString exported =
        QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../fuzz/corpus/format_file/exported.kpx"));
    EXPECT_TRUE(QFile::copy(exported, path)) << exported.toStdString();
    return path;
}

// The menu item chosen by its keys and the file's path typed into the file
// dialog; the import's question follows. False, the test failed, when a
// window on the way did not come.
inline bool ImportByKeys(Program& program, const QString& formatFile) {
    const QString dialog = QStringLiteral("打开");
    if (!program.KeysTo(platform::kMainCaption,
                        {QStringLiteral("alt+f"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                         QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")}))
        return false;
    const quint64 fileDialog = program.Window(dialog);
    if (fileDialog == 0 || !program.Activate(fileDialog, dialog))
        return false;
    TypeText(formatFile);
    PressKeys({QStringLiteral("Return")});
    return true;
}

}  // namespace testsupport
