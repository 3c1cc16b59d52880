#pragma once
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace platform {
class SingleInstance;
}

namespace mainwin {

// What Main leaves behind: whether the program goes on (a window is open)
// and the instance lock, held for the life of the program.
struct StartResult {
    bool keepRunning = false;
    int exitCode = 0;
    std::unique_ptr<platform::SingleInstance> instance;
};

// What the user is told when the instance lock file cannot be made.
QString LockFileMessage(const QString& lockPath);

// What the user is told when DATA.mdb can be read but not written.
QString ReadOnlyDatabaseMessage(const QString& databasePath);

// What the user is told when no file can be made in the folder of DATA.mdb
// (the database's journal could not be written at any save).
QString ReadOnlyFolderMessage(const QString& folder);

// What the user is told when a copy that was killed left its lock file and
// the file cannot be removed.
QString StaleLockMessage(const QString& lockPath);

// Shows the main window (the login prompt calls it after the right password).
using ShowMainWindowFn = std::function<void()>;

// The program's entry: makes DATA.mdb on first start, brings its schema up
// to date, ends a second copy, clears the chooser answer, and opens the
// login prompt (when a password is set) or the main window.
StartResult Main(const ShowMainWindowFn& showMainWindow);

// Opens the main window of this build.
void ShowMainWindow();

// Once the application's loop has returned: the main window, which stays
// after its close while waits below that close return, goes.
void DeleteMainWindow();

// The program's end on a signal (a shutdown, a logout): the main window
// closed as the clerk closes it, its unload run and the held bills kept in
// the store, with no question asked and no message shown; without a main
// window (the login prompt), the application's loop ended.
void EndAsClosed();

// Qt's own texts (the buttons of every message and input box, the file,
// font and colour dialogs) in simplified Chinese, whatever the machine's
// locale: the rest of the interface is Chinese everywhere. Loads Qt's
// `qtbase_zh_CN` from Qt's translations folder once per program; false,
// with a warning, when the file is missing or unreadable, and the program
// goes on with Qt's English.
bool InstallQtTranslations();

}  // namespace mainwin
