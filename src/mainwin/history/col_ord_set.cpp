/*
 * Shows a dialog for reordering the history list's columns and ticking them in a check column, for
 * the format named in the main window. The grid's model is the working copy: `Form_Load` fills it,
 * the arrow buttons and the mouse edit it, and the confirm button passes it to the save and then
 * reloads the history grid. The constructor only builds widgets, so `Form_Load` has to follow it,
 * as in `ShowSingle`.
 */
#include "mainwin/history/col_ord_set.h"

#include "history/column_order_list.h"
#include "history/load_history_list.h"
#include "mainwin/mf.h"
#include "mainwin/history/mf_history_list.h"
#include "platform/windows/center_form.h"
#include "platform/grid/flex_grid.h"
#include "platform/windows/single_dialog.h"
#include "store/grid_check_column.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace mainwin {
namespace {

// An entry's place in `kButtons` is also its index in `COM` and the case `COM_Click` receives:
// entry 2 arrives as case 2 and saves. Reordering the table alone would put pictures on the wrong
// actions.
struct Button {
    QStyle::StandardPixmap icon;
    const char* hint;
};

// The buttons are pictures; their hints name them.
const Button kButtons[4] = {
    {QStyle::SP_ArrowUp, "上移"},
    {QStyle::SP_ArrowDown, "下移"},
    {QStyle::SP_DialogApplyButton, "确定"},
    {QStyle::SP_DialogCloseButton, "关闭"},
};

QString OpenFormat() {
    const MF* mf = MainForm();
    return mf ? mf->LFMT.at(0)->text() : QString();
}

}  // namespace

ColOrdSet* ColOrdSet::ShowSingle() {
    return platform::ShowSingleDialog<ColOrdSet>([] {
        auto* dialog = new ColOrdSet;
        dialog->Form_Load();
        // The larger value wins per side: a hint of 300 x 500 gives 420 x 500.
        dialog->resize(dialog->sizeHint().expandedTo(QSize(420, 360)));
        platform::CenterForm(dialog);
        return dialog;
    }, MainForm());
}

ColOrdSet::ColOrdSet() : QWidget(nullptr, Qt::Dialog) {
    setObjectName(QStringLiteral("ColOrdSet"));
    // A dialog of the main window: it must not keep the program running
    // once the main window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("列排序"));
    Label1 = new QLabel(QStringLiteral("列顺序："), this);
    MSF = new platform::FlexGrid(this);
    MSF->setObjectName(QStringLiteral("MSF"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(MSF, 1, 0, 5, 1);
    for (int i = 0; i < 4; ++i) {
        COM[i] = new QPushButton(this);
        COM[i]->setObjectName(QStringLiteral("COM(%1)").arg(i));
        COM[i]->setIcon(style()->standardIcon(kButtons[i].icon));
        COM[i]->setToolTip(QString::fromUtf8(kButtons[i].hint));
        layout->addWidget(COM[i], 1 + i, 1);
        connect(COM[i], &QPushButton::clicked, this, [this, i] { COM_Click(i); });
    }
    // Row 5 holds no button and takes the spare height, which keeps the four buttons together at
    // the top beside the grid.
    layout->setRowStretch(5, 1);
    connect(MSF, &platform::FlexGrid::MouseDown, this, &ColOrdSet::MSF_MouseDown);
}

void ColOrdSet::Form_Load() {
    const store::FontTextMeter meter(font());
    history::DispColList(MSF->Model(), OpenFormat(), meter);
}

void ColOrdSet::MSF_MouseDown(int /*button*/, int shift, double x, double y) {
    store::GridCheckColumnMouseDown(MSF->Model(), history::kShowColumn, shift, x, y, true);
}

void ColOrdSet::COM_Click(int index) {
    switch (index) {
    case 0:
        history::MoveListRowUp(MSF->Model());
        break;
    case 1:
        history::MoveListRowDown(MSF->Model());
        break;
    case 2:
        history::SaveOrdList(MSF->Model(), OpenFormat());
        // The order is already saved here; without a main window only the refresh is skipped.
        if (MF* mf = MainForm()) {
            mf->MSF.at(2)->Model().SetTag(QString());
            LoadHistoryGrid(*mf, history::kHistoryListLimit);
        }
        close();
        break;
    default:
        close();
        break;
    }
}

}  // namespace mainwin
