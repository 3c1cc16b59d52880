#include "platform/program/end_program.h"

#include <QCoreApplication>
#include <QThread>

namespace platform {
namespace {

bool& Ended() {
    static bool ended = false;
    return ended;
}

bool& StartingUp() {
    static bool startingUp = false;
    return startingUp;
}

bool& Unanswered() {
    static bool unanswered = false;
    return unanswered;
}

}  // namespace

StartUpUnderWay::StartUpUnderWay() { StartingUp() = true; }
StartUpUnderWay::~StartUpUnderWay() { StartingUp() = false; }

bool EndProgram() {
    const bool inLoops = QThread::currentThread()->loopLevel() > 0;
    // Outside every loop and after the start-up (a window closed by a
    // direct call) there is nothing to end.
    if (!inLoops && !StartingUp())
        return false;
    Ended() = true;
    // Not quit(): Qt ignores it while the application's own loop has not
    // begun, and lets any window that refuses to close cancel it. exit()
    // leaves every running loop, the innermost wait first.
    if (inLoops)
        QCoreApplication::exit(0);
    return true;
}

bool ProgramEnded() { return Ended(); }

void EndWithoutQuestions() { Unanswered() = true; }

bool EndingWithoutQuestions() { return Unanswered(); }

}  // namespace platform
