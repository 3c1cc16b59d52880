#pragma once
// The help page "使用说明": shipped inside the program and written into the
// program folder, where the desktop's browser can open it as a file.
#include <QByteArray>
#include <QString>

namespace mainwin {

// The page as the program carries it.
QByteArray HelpPageText();

// Where the page lives in the program folder.
QString HelpPagePath();

// Writes the page into the program folder when the file there is missing
// or differs from the carried page (an older version, a damaged copy), and
// answers its path. A file that cannot be written is left as it is.
QString WriteHelpPage();

// What the user is told when the desktop cannot open the page, and when
// the page cannot be written at all.
QString HelpPageSavedMessage(const QString& path);
QString HelpPageNotSavedMessage(const QString& path);

// Writes the page when needed and opens it with the desktop's browser
// (`ShellOpen`); a desktop with no browser to open it leaves the user the
// page's path instead, and a page that could not be written is told.
void OpenHelpPage();

}  // namespace mainwin
