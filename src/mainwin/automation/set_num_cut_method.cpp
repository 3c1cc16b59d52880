#include "mainwin/automation/set_num_cut_method.h"

#include "platform/program/warn.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/windows/option_column.h"
#include "platform/windows/single_dialog.h"
#include "store/db_error.h"
#include "store/num_cut_method.h"
#include "store/settings_table.h"

#include <QPushButton>

namespace automation {

namespace {

const QString kCaption = QStringLiteral("小数舍入方法");
const QString kSettingKey = QStringLiteral("NumCutMethod");

const std::array<QString, 3> kOptionCaptions = {QStringLiteral("舍去多余小数"), QStringLiteral("四舍五入"),
                                                QStringLiteral("有小数加整")};

}  // namespace

SetNumCutMethod::SetNumCutMethod()
    : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("SetNumCutMethod"));
    setWindowTitle(kCaption);
    com_ = platform::LayOutOptionColumn(this, kOptionCaptions, options_, QStringLiteral("确   定"),
                                        QStringLiteral("COM"));
    connect(com_, &QPushButton::clicked, this, &SetNumCutMethod::Apply);
    Load();
}

// `Form_Load`: a method outside the three options leaves none checked.
void SetNumCutMethod::Load() { platform::CheckOption(options_, store::NumCutMethod); }

void SetNumCutMethod::Apply() {
    const int chosen = platform::CheckedOption(options_);
    if (chosen >= 0) {
        store::NumCutMethod = static_cast<qint16>(chosen);
        try {
            store::SetParam(kSettingKey, platform::NumText(chosen));
        } catch (const store::DbError& e) {
            // The dialog shows no message; the choice still holds until
            // the program ends, and the trace says why it was not kept.
            platform::Warn(e.Text());
        }
    }
    close();
}

SetNumCutMethod* ShowSetNumCutMethod(QWidget* owner) {
    return platform::ShowSingleDialog<SetNumCutMethod>(owner);
}

}  // namespace automation
