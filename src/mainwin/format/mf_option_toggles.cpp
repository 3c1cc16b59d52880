// The format's option boxes `O2`(0..4): what a change does at once. The
// eight option menus only turn their tick over (Qt does that), and
// printing, content automation and the designer read the ticks when they
// run; all thirteen are stored with the format by `SaveFmtPara`.
#include "mainwin/mf.h"

#include "mainwin/designer/popup_menu_form.h"
#include "platform/runtime/vb_runtime.h"
#include "store/format_params.h"
#include "store/registry_store.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>

namespace mainwin {
namespace {

// `O2`(2) "锁定格式": the canvas can no longer be edited. Saving still works.
void SetFormatLock(MF& mf, bool locked) {
    designer::MenuForm().SetFormatLocked(locked);
    mf.mCtlSame->menuAction()->setEnabled(!locked);
    mf.COM.at(kPageSize)->setEnabled(!locked);
    mf.COM.at(kPrintCalibration)->setEnabled(!locked);
}

}  // namespace

void MF::O2_Click(qint16 index) {
    switch (index) {
    case 0:  // the ruler grid
    case 4:  // the background picture
        DrawPageGrid();
        break;
    case 2:
        SetFormatLock(*this, FormatLockValue(*this) != 0);
        break;
    default:  // 1 and 3 are read by printing when it runs
        break;
    }
}

void MF::SaveOptionsToRegistry() {
    QString text;
    for (int i = 0; i < 5; ++i)
        text += platform::NumText(CheckValue(O2.at(i))) + store::kProgramStateSeparator;
    store::SetRegValue(QStringLiteral("MXV"), QStringLiteral("Validate"), QStringLiteral("DefaultSoftSet"), text);
}

}  // namespace mainwin
