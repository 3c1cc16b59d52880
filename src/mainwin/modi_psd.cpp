#include "mainwin/modi_psd.h"

#include "mainwin/mf.h"
#include "mainwin/psd_con.h"
#include "platform/program/warn.h"
#include "platform/tell/message_box.h"
#include "platform/windows/single_dialog.h"
#include "platform/windows/window_helpers.h"
#include "store/db_operate.h"
#include "store/settings_table.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace mainwin {
namespace {

struct Row {
    const char* label;
    const char* tip;
};
constexpr Row kRows[3] = {
    {"原有密码：", "原始密码为空"},
    {"新的密码：", "不输内容表示去除密码"},
    {"再次输入：", ""},
};

}  // namespace

ModiPSD* ModiPSD::ShowSingle() {
    return platform::ShowSingleDialog<ModiPSD>([] { return new ModiPSD; }, MainForm());
}

ModiPSD::ModiPSD() : QWidget(nullptr, Qt::Dialog) {
    // A dialog of the main window: it must not keep the program running
    // once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("修改密码"));

    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 3; ++i) {
        Label1[i] = new QLabel(QString::fromUtf8(kRows[i].label), this);
        T[i] = new QLineEdit(this);
        T[i]->setObjectName(QStringLiteral("T%1").arg(i));
        T[i]->setToolTip(QString::fromUtf8(kRows[i].tip));
        platform::SetPasswordChar(T[i], QLatin1Char('*'));
        grid->addWidget(Label1[i], i, 0);
        grid->addWidget(T[i], i, 1);
        connect(T[i], &QLineEdit::returnPressed, this, &ModiPSD::COM_Click);
    }
    COM = new QPushButton(QStringLiteral("确  定"), this);
    COM->setObjectName(QStringLiteral("COM"));
    grid->addWidget(COM, 3, 0, 1, 2, Qt::AlignHCenter);
    connect(COM, &QPushButton::clicked, this, &ModiPSD::COM_Click);
    platform::SetFormTopmost(this);
}

void ModiPSD::COM_Click() {
    // The two new texts are checked first, so a typing slip in them is
    // reported even when the current password is wrong too.
    if (T[1]->text() != T[2]->text()) {
        platform::MsgBox(QStringLiteral("两次输入的新密码不相符！"));
        return;
    }
    const std::optional<QString> stored = ReadLoginPassword();
    if (!stored)
        return;
    if (T[0]->text() != *stored) {
        // Told, like the login prompt does, so that the user does not
        // wonder why the dialog stays open.
        platform::MsgBox(QStringLiteral("密码错误！"));
        return;
    }
    try {
        // An empty new password removes the password: the next start opens
        // the main window without asking.
        store::SetParam(kPasswordKey, T[1]->text());
    } catch (const store::DbError& e) {
        // The dialog stays open with the texts, so the user can try again.
        platform::Warn(e.Text());
        platform::MsgBox(QStringLiteral("密码未能保存！"));
        return;
    }
    close();
}

}  // namespace mainwin
