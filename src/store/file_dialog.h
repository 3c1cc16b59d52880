#pragma once
// The file choices every window makes, on a common dialog (by default the
// program's shared one, `CMD`). A cancel answers "".
#include <QString>

namespace platform {
class CommonDialog;
}

namespace store {

// `FileDialog`: an open (save false) or save dialog with filter
// ("desc|*.ext|..."); initialName, when not empty, is the name it starts
// from (a bare file name in the folder of the last use, see
// platform::StartFolder), otherwise the name its last use left. The chosen
// full path, or "" when cancelled.
QString FileDialog(const QString& filter, bool save, const QString& initialName);

// `ChooseImageFile`: an open dialog for the picture kinds a format can
// take (JPEG, bitmap, GIF, WMF, icon, any).
QString ChooseImageFile();

// The filter of ChooseImageFile.
extern const QString kImageFileFilter;

// `AskOpenFileName`: an open dialog on the given common dialog (the main
// window's `CSave`); an empty filter offers Excel workbooks and CSV files.
QString AskOpenFileName(platform::CommonDialog& dialog, const QString& filter);

}  // namespace store
