/*
 * Tells from the application object's type and Qt's platform name whether widgets exist and
 * whether a user can see them.
 */
#include "platform/windows/window_system.h"

#include <QApplication>

namespace platform {

bool HasWidgets() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

bool HasWindowSystem() {
    if (!HasWidgets())
        return false;
    const QString name = QGuiApplication::platformName();
    return name != QLatin1String("offscreen") && name != QLatin1String("minimal");
}

}  // namespace platform
