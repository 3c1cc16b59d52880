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

void EndProgram() {
    Ended() = true;
    // Not quit(): Qt ignores it while the application's own loop has not
    // begun, and lets any window that refuses to close cancel it. exit()
    // leaves every running loop, the innermost wait first.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

bool ProgramEnded() { return Ended(); }

}  // namespace platform
