#include "mainwin/startup.h"
#include "platform/app_identity.h"
#include "platform/single_instance.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::InitApplicationIdentity();
    mainwin::StartResult start = mainwin::Main(&mainwin::ShowMainWindow);
    if (!start.keepRunning)
        return start.exitCode;
    return app.exec();
}
