#include "mainwin/mf.h"

#include "designer/popup_menu_form.h"
#include "platform/app_identity.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>
#include <stdexcept>

namespace mainwin {
namespace {

MF*& Instance() {
    static MF* instance = nullptr;
    return instance;
}

}  // namespace

MF* MainForm() { return Instance(); }

MF& TheMF() {
    if (Instance() == nullptr)
        throw std::logic_error("the main window MF does not exist");
    return *Instance();
}

MF::MF(QWidget* parent) : QMainWindow(parent) {
    Instance() = this;
    setObjectName(QStringLiteral("MF"));
    setWindowTitle(platform::kMainCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    BuildWindowControls();
    BuildBillPage();
    BuildBatchPage();
    BuildHistoryPage();
    BuildLabelPage();
    BuildMenus();
    ConnectControls();
}

MF::~MF() {
    if (Instance() == this)
        Instance() = nullptr;
}

void MF::Form_Load() {
    NewEditionTimer->start();
    designer::LoadMenuForm();
    LayoutMainForm();
}

void MF::Form_Unload() {
    designer::UnloadMenuForm();
}

void MF::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
    // Closing the main window ends the program, even with modeless dialogs
    // still open.
    QCoreApplication::quit();
}

void MF::NewEditionTimer_Timer() {}

}  // namespace mainwin
