// The baseline of open_bench's start-up figure: a bare Qt program that
// shows one empty window. With VELMORA_EXIT_WHEN_SHOWN set to the moment
// the benchmark started it (nanoseconds since the epoch) it reports, as
// velmora does, on the first pass of the event loop after the window was
// shown, and ends.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 600);
    window.show();
    bool ok = false;
    const qint64 startedNs = qgetenv("VELMORA_EXIT_WHEN_SHOWN").toLongLong(&ok);
    if (ok && startedNs > 0) {
        QTimer::singleShot(0, [&window, startedNs] {
            const qint64 nowNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count();
            std::printf("shown %d boxes 0 after %.1f ms\n", window.isVisible() ? 1 : 0, (nowNs - startedNs) / 1e6);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }
    return app.exec();
}
