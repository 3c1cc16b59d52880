#include "store/file_dialog.h"

#include "platform/tell/common_dialog.h"

#include <QDir>
#include <QFileInfo>

namespace store {
namespace {

const QString kSpreadsheetFilter =
    QStringLiteral("Microsoft Office Excel 工作簿(*.xls)|*.xls|CSV (逗号分隔)(*.csv)|*.csv");

// A bare initial name goes into the folder the dialog was last used in,
// if it was.
QString InLastFolder(const QString& lastFileName, const QString& initialName) {
    const QFileInfo last(lastFileName);
    if (QFileInfo(initialName).isAbsolute() || lastFileName.isEmpty() || !last.isAbsolute())
        return initialName;
    return QDir(last.absolutePath()).filePath(initialName);
}

// Every setting made here stays on the dialog for its next use, as the
// callers expect of the shared dialog.
QString AskFile(platform::CommonDialog& dialog, const QString& filter, bool save,
                const QString& initialName) {
    dialog.Filter = filter;
    dialog.CancelError = true;
    if (!initialName.isEmpty())
        dialog.FileName = InLastFolder(dialog.FileName, initialName);
    try {
        if (save)
            dialog.ShowSave();
        else
            dialog.ShowOpen();
    } catch (const platform::DialogCancelled&) {
        return QString();
    }
    return dialog.FileName;
}

}  // namespace

const QString kImageFileFilter = QStringLiteral(
    "JPEG格式(*.jpg)|*.jpg|位图(*.bmp)|*.bmp|GIF格式(*.gif)|*.gif|WMF格式(*.wmf)|*.wmf|"
    "图标格式(*.ico)|*.ico|所有格式(*.*)|*.*");

QString FileDialog(const QString& filter, bool save, const QString& initialName) {
    return AskFile(platform::SharedCommonDialog(), filter, save, initialName);
}

QString ChooseImageFile() { return FileDialog(kImageFileFilter, false, QString()); }

QString AskOpenFileName(platform::CommonDialog& dialog, const QString& filter) {
    return AskFile(dialog, filter.isEmpty() ? kSpreadsheetFilter : filter, false, QString());
}

}  // namespace store
