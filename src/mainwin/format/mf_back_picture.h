#pragma once
// The open format's background picture on the main window: importing,
// loading and clearing it, with the user's questions. The file's name and
// the file work are boxes/back_picture.h; the loaded picture lives in
// `MF.TP` while its format is open, and the page grid, printing and the
// label sheets draw it from there.
#include <QString>

class QLabel;

namespace mainwin {

class MF;

// `ImportBackPicture`: lets the user choose a JPEG file (through `CSave`)
// and makes it the format's background: asks before replacing one, copies
// the file, loads it into `TP` and shows it (`O2`(4) ticked). A cancelled
// or non-JPEG choice ends silently; choosing the format's own background
// file keeps it.
void ImportBackPicture(const QString& fmtName);

// `LoadBackPicture`: pic (always `TP`) emptied, then given the format's
// background when it has one. Nothing is redrawn.
void LoadBackPicture(const QString& fmtName, QLabel* pic);

// `ClearBackPicture`: after "您确定要清除背景图？", a format that has a
// background file loses it: pic (always `TP`) emptied, the file deleted,
// the canvas redrawn. A file that cannot be deleted is reported.
void ClearBackPicture(const QString& fmtName, QLabel* pic);

// Installs the canvas menu's "更换背景图" and "清除背景图" commands for the
// main window's open format while it lives; a member of `MF`.
class BackgroundPicMenuHook {
public:
    explicit BackgroundPicMenuHook(MF& mf);
    ~BackgroundPicMenuHook();
    BackgroundPicMenuHook(const BackgroundPicMenuHook&) = delete;
    BackgroundPicMenuHook& operator=(const BackgroundPicMenuHook&) = delete;
};

}  // namespace mainwin
