#pragma once
#include "velmora_version.h"

#include <QString>

namespace platform {

// The program's title: message boxes and input boxes that name no title
// show it.
inline const QString kAppTitle = QStringLiteral("Velmora");

// The main window's caption; the digits after the product name are the
// version that the new-version check compares.
inline const QString kMainCaption = QStringLiteral("Velmora") + QLatin1String(velmora::kVersion);

// Sets the application name that the data and config folders are named
// after. Call once, right after the QCoreApplication exists.
void InitApplicationIdentity();

}  // namespace platform
