#pragma once
// Running store operations in the kill child (kill_child/) and killing
// it: at a random moment of a loop of the operation, or not at all (one
// run, with limits set in the child before it starts).
#include <QString>
#include <QStringList>
#include <functional>

namespace killtest {

// What one child printed, line by line, and how it ended.
struct ChildRun {
    QStringList lines;
    bool killed = false;
    int exitCode = -1;
    // The lines that begin with "message ", without that word.
    QStringList Messages() const;
    // How many runs of the operation finished before the end.
    int RunsDone() const;
};

// Runs the operation once on the program folder's DATA.mdb. inChild runs
// in the child between fork and exec (setrlimit, signal dispositions).
ChildRun RunOnce(const QString& op, const std::function<void()>& inChild = {});

// Starts the operation looping, lets it run delayMs after it said
// "ready", then kills it with SIGKILL.
ChildRun RunAndKill(const QString& op, int delayMs);

// runs times RunAndKill, each delay drawn at random from 0 to a little
// more than two runs of the operation (timed once on a first run that is
// let finish); check is called after each kill with the run's number and
// what it printed. Prints the seed and how many kills came before the
// first run finished, so a failure can be told apart and repeated.
void KillLoop(const QString& op, int runs, const std::function<void(int, const ChildRun&)>& check);

// The sqlite3 shell's output for commands (SQL or dot commands, one per
// argument) on the file at path, one line per row.
QStringList ShellLines(const QString& path, const QStringList& commands);

// The file's permission bits (e.g. 0600); -1 when it does not exist.
int FileMode(const QString& path);

}  // namespace killtest
