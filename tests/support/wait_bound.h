#pragma once
// How long a test waits for one thing before it fails naming what it
// waited for: far beyond what a one-core machine under load takes for a
// step, and well inside ctest's limit on the whole test, so that a hang
// says where it is instead of being cut off without a word.
#include <QString>

class QProcess;

namespace testsupport {

inline constexpr int kWaitBoundMs = 120000;

// Waits, within the bound, until process has started; otherwise fails the
// test naming what. True once it runs.
bool WaitStarted(QProcess& process, const QString& what);

// Waits, within the bound, until process has ended; otherwise fails the
// test naming what and kills it. True once it ended by itself.
bool WaitEnded(QProcess& process, const QString& what);

}  // namespace testsupport
