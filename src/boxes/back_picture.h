#pragma once
// The background picture of a format: a scan of the blank bill, kept as a
// JPEG file in the program folder and named after the format. No database
// row refers to it; a format has a background exactly when its file exists.
// Here are the file's name and the file work; the main window holds the
// loaded picture (`TP`) and asks the user.
#include <QImage>
#include <QString>

namespace boxes {

// `GetBackPicPath`: the program folder, the format name with each reserved
// file-name character replaced by a digit (* 0, ? 1, < 2, > 3, / 4, \ 5,
// : 6, | 7, " 8), and ".jpg". Looks at no disk. Two names that differ only
// by a reserved character and its digit share one file.
QString GetBackPicPath(const QString& fmtName);

// True when both paths name one existing file (links and relative paths
// resolved).
bool IsSameFile(const QString& a, const QString& b);

// What became of an attempt to make a chosen file the background.
enum class BackPicCopy {
    Copied,    // the target now holds the chosen file's bytes
    SameFile,  // the chosen file is the target itself: nothing to do
    Failed,    // the target is as it was; see the error text
};

// Copies chosen byte for byte over target, through a temporary file in the
// target's folder renamed over it, so the old background stays whole until
// the new one is complete. error receives why a copy failed.
BackPicCopy CopyBackPicFile(const QString& chosen, const QString& target, QString& error);

// The background picture of the file; a null image when there is no file
// or it is no readable picture.
QImage ReadBackPicFile(const QString& path);

// Removes the background file. True when no file is left; otherwise error
// receives why.
bool RemoveBackPicFile(const QString& path, QString& error);

}  // namespace boxes
