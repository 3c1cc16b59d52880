#include "mainwin/psd_con.h"

#include "platform/program/warn.h"
#include "platform/tell/message_box.h"
#include "platform/windows/window_helpers.h"
#include "store/db_operate.h"
#include "store/settings_table.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace mainwin {

const QString kPasswordKey = QStringLiteral("软件密码");

std::optional<QString> ReadLoginPassword() {
    try {
        return store::GetParam(kPasswordKey);
    } catch (const store::DbError& e) {
        platform::Warn(e.Text());
        platform::MsgBox(store::kNoConnectionMessage);
        return std::nullopt;
    }
}

namespace {

QPointer<PSDCon>& Instance() {
    static QPointer<PSDCon> instance;
    return instance;
}

}  // namespace

PSDCon* PSDCon::ShowSingle(std::function<void()> showMainWindow) {
    if (Instance().isNull())
        Instance() = new PSDCon(std::move(showMainWindow));
    Instance()->show();
    Instance()->activateWindow();
    return Instance();
}

PSDCon::PSDCon(std::function<void()> showMainWindow)
    : QWidget(nullptr, Qt::Dialog), showMainWindow_(std::move(showMainWindow)) {
    // No parent and quit-on-close left on: while the prompt is open it is the
    // program's only window, so closing it by its title bar ends the program.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("请输入密码"));

    Label1 = new QLabel(QStringLiteral("密码："), this);
    T = new QLineEdit(this);
    T->setObjectName(QStringLiteral("T"));
    platform::SetPasswordChar(T, QLatin1Char('*'));
    COM = new QPushButton(QStringLiteral("确    定"), this);
    COM->setObjectName(QStringLiteral("COM"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(T, 0, 1);
    grid->addWidget(COM, 1, 0, 1, 2, Qt::AlignHCenter);

    connect(T, &QLineEdit::returnPressed, this, &PSDCon::COM_Click);
    connect(COM, &QPushButton::clicked, this, &PSDCon::COM_Click);
    platform::SetFormTopmost(this);
}

void PSDCon::COM_Click() {
    // Read again at every try: the password may have changed meanwhile.
    const std::optional<QString> stored = ReadLoginPassword();
    if (!stored)
        return;
    if (T->text() != *stored) {
        platform::MsgBox(QStringLiteral("密码错误！"));
        return;
    }
    // The prompt stays above every window: it steps aside before the main
    // window loads, or a message of that load (a format beyond the limits)
    // would stand under it. Hidden is not closed: it closes only once the
    // main window shows, so the program never is without a window and does
    // not end.
    hide();
    if (showMainWindow_)
        showMainWindow_();
    close();
}

}  // namespace mainwin
