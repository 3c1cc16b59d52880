#pragma once
#include <QString>
#include <QUrl>

namespace platform {

// `ShellOpen`: opens a file, a folder or a link with the desktop's usual
// program (the help page, the support links, the updater). False when the
// desktop has no program to hand it to (no browser set up, no launcher).
bool ShellOpen(const QString& target);

// What ShellOpen hands the desktop: an existing path or a text without a
// scheme is a local file; anything else ("http://...", "tencent://...")
// is taken as a URL.
QUrl ShellTargetUrl(const QString& target);

}  // namespace platform
