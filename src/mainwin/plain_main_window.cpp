/*
 * Builds a small main window whose one menu entry opens the password dialog.
 */
#include "mainwin/plain_main_window.h"

#include "mainwin/modi_psd.h"
#include "platform/app_identity.h"

#include <QMenuBar>

namespace mainwin {

PlainMainWindow::PlainMainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(platform::kMainCaption);
    // Closing the window deletes it, so it must be created with new, and a pointer to it must not
    // be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1024, 700);
    QMenu* m_Set = menuBar()->addMenu(QStringLiteral("设置"));
    QAction* mPSDSet = m_Set->addAction(QStringLiteral("登录密码设置"));
    mPSDSet->setObjectName(QStringLiteral("mPSDSet"));
    connect(mPSDSet, &QAction::triggered, this, &PlainMainWindow::mPSDSet_Click);
}

void PlainMainWindow::mPSDSet_Click() { ModiPSD::ShowSingle(); }

}  // namespace mainwin
