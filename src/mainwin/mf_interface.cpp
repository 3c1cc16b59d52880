// The main window's public methods and the events of its controls that
// reach them.
#include "mainwin/mf.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

namespace mainwin {

void MF::ConnectControls() {
    connect(SST, &QTabWidget::currentChanged, this, [this](int tab) {
        const int previous = shownTab_;
        shownTab_ = tab;
        SST_Click(qint16(previous));
    });
    // A box's Click also runs when its value is set by code.
    for (auto [i, box] : O2)
        connect(box, &QCheckBox::toggled, this, [this, i = qint16(i)] { O2_Click(i); });
    for (auto [i, box] : TNum)
        connect(box, &QLineEdit::textChanged, this, [this, i = qint16(i)] { TNum_Change(i); });
    connect(HS1, &QScrollBar::valueChanged, this, &MF::HS1_Change);
    connect(VS1, &QScrollBar::valueChanged, this, &MF::VS1_Change);
    for (auto [i, box] : CK)
        connect(box, &QCheckBox::toggled, this, [this, i = qint16(i)] { CK_Click(i); });
    connect(TagDir, &QCheckBox::toggled, this, &MF::TagDir_Click);
    for (int i : {14, 15})
        connect(CB.at(i), &QPushButton::clicked, this, [this, i = qint16(i)] { CB_Click(i); });
    connect(HS, &QScrollBar::valueChanged, this, &MF::HS_Change);
    for (auto [i, button] : COM)
        connect(button, &QPushButton::clicked, this, [this, i = qint16(i)] { COM_Click(i); });
}

}  // namespace mainwin
