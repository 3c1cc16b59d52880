#include "platform/end_program.h"

#include <QCoreApplication>
#include <QThread>

namespace platform {
namespace {

bool& Ended() {
    static bool ended = false;
    return ended;
}

}  // namespace

bool EndProgram() {
    // Outside every loop (a window closed by a direct call) there is
    // nothing to end.
    if (QThread::currentThread()->loopLevel() == 0)
        return false;
    Ended() = true;
    // Not quit(): Qt ignores it while the application's own loop has not
    // begun, and lets any window that refuses to close cancel it. exit()
    // leaves every running loop, the innermost wait first.
    QCoreApplication::exit(0);
    return true;
}

bool ProgramEnded() { return Ended(); }

}  // namespace platform
