// store_kill_child <operation> <program folder> [--once]
//
// Loops a store operation on DATA.mdb of the given program folder until it
// is killed, so that a test can kill it at any moment and judge what the
// kill left. Tells its parent on standard output, one line each: "ready"
// before the first run, "done <n>" after each run, "message <text>" for
// every message box and "question <text>" for every question (answered
// Yes). With --once it runs the operation once and ends.
#include "kill_ops.h"

#include "platform/files/program_folder.h"
#include "platform/program/app_identity.h"
#include "platform/tell/message_box.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

namespace {

void Say(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The program folder is the data folder named after the program: its
// parent becomes the data home.
bool UseProgramFolder(const QString& folder) {
    const QString parent = QFileInfo(folder).absolutePath();
    ::setenv("XDG_DATA_HOME", QFile::encodeName(parent).constData(), 1);
    return QDir(platform::ProgramFolder()).canonicalPath() == QDir(folder).canonicalPath();
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <operation> <program folder> [--once]\n", argv[0]);
        return 2;
    }
    const killchild::KillOp op = killchild::FindKillOp(argv[1]);
    if (op == nullptr) {
        std::fprintf(stderr, "no operation named %s\n", argv[1]);
        return 2;
    }
    const bool once = argc > 3 && QByteArray(argv[3]) == "--once";
    QApplication app(argc, argv);
    platform::InitApplicationIdentity();
    if (!UseProgramFolder(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "the program folder is not %s\n", argv[2]);
        return 2;
    }
    platform::SetMsgBoxHandler([](const QString& text) { Say(QStringLiteral("message ") + text); });
    platform::SetAskYesNoHandler([](const QString& text) {
        Say(QStringLiteral("question ") + text);
        return true;
    });
    Say(QStringLiteral("ready"));
    for (qint64 n = 0;; ++n) {
        op(n);
        Say(QStringLiteral("done %1").arg(n));
        if (once)
            return 0;
    }
}
