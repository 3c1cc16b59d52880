/*
 * Leaves the organization empty, so QStandardPaths folders carry only the application name.
 */
#include "platform/program/app_identity.h"

#include <QCoreApplication>

namespace platform {

void InitApplicationIdentity() {
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
}

}  // namespace platform
