/*
 * Picks the URL form of a target and passes it to the desktop; an existing path wins even when its
 * name would parse as a link.
 */
#include "platform/files/shell_open.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace platform {

QUrl ShellTargetUrl(const QString& target) {
    const QUrl url(target, QUrl::StrictMode);
    if (!QFileInfo::exists(target) && url.isValid() && !url.scheme().isEmpty())
        return url;
    return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
}

bool ShellOpen(const QString& target) { return QDesktopServices::openUrl(ShellTargetUrl(target)); }

}  // namespace platform
