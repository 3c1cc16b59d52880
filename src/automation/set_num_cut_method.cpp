/*
 * Lets the user choose how surplus decimals are treated, in a single modeless window.
 * ShowSetNumCutMethod creates the window or brings the open one forward, and the constructor
 * checks the option matching store::NumCutMethod. The button copies the checked option to that
 * variable, then to the settings table, and closes the window.
 */
#include "automation/set_num_cut_method.h"

#include "platform/center_form.h"
#include "platform/vb_runtime.h"
#include "platform/warn.h"
#include "store/db_error.h"
#include "store/num_cut_method.h"
#include "store/settings_table.h"

#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace automation {

namespace {

const QString kCaption = QStringLiteral("小数舍入方法");
const QString kSettingKey = QStringLiteral("NumCutMethod");

// The position is the stored value: button i sets method i, so reordering these captions would
// change what an already saved number selects.
const std::array<QString, 3> kOptionCaptions = {QStringLiteral("舍去多余小数"), QStringLiteral("四舍五入"),
                                                QStringLiteral("有小数加整")};

// The QPointer turns null once the closed window is deleted, which is how the next call knows to
// build a new one.
QPointer<SetNumCutMethod>& Instance() {
    static QPointer<SetNumCutMethod> instance;
    return instance;
}

}  // namespace

SetNumCutMethod::SetNumCutMethod()
    : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("SetNumCutMethod"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);
    for (size_t i = 0; i < options_.size(); ++i) {
        options_[i] = new QRadioButton(kOptionCaptions[i], this);
        options_[i]->setObjectName(QStringLiteral("OP%1").arg(i));
        layout->addWidget(options_[i]);
    }
    com_ = new QPushButton(QStringLiteral("确   定"), this);
    com_->setObjectName(QStringLiteral("COM"));
    layout->addWidget(com_);
    connect(com_, &QPushButton::clicked, this, &SetNumCutMethod::Apply);
    // Needs the buttons already in options_, so it runs after the loop.
    Load();
}

// `Form_Load`: a method outside the three options leaves none checked.
void SetNumCutMethod::Load() {
    const int current = store::NumCutMethod;
    if (current >= 0 && current < static_cast<int>(options_.size()))
        options_[static_cast<size_t>(current)]->setChecked(true);
}

// With no option checked, the loop changes nothing and the window just closes.
void SetNumCutMethod::Apply() {
    for (size_t i = 0; i < options_.size(); ++i) {
        if (!options_[i]->isChecked())
            continue;
        store::NumCutMethod = static_cast<qint16>(i);
        try {
            store::SetParam(kSettingKey, platform::NumText(static_cast<int>(i)));
        } catch (const store::DbError& e) {
            // The dialog shows no message; the choice still holds until
            // the program ends, and the trace says why it was not kept.
            platform::Warn(e.Text());
        }
        break;
    }
    close();
}

SetNumCutMethod* ShowSetNumCutMethod() {
    if (!Instance()) {
        Instance() = new SetNumCutMethod;
        // Sized before centring, so that the position is worked out from the final size; a window
        // already open stays where the user moved it.
        Instance()->adjustSize();
        platform::CenterForm(Instance());
    }
    Instance()->show();
    Instance()->raise();
    Instance()->activateWindow();
    return Instance();
}

}  // namespace automation
