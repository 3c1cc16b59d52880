// The controls of the whole window: the tab control with its four pages,
// the foot strip and what the tab control holds besides the pages.
#include "mainwin/mf.h"

#include "mainwin/designer/mf_control_factory.h"
#include "mainwin/mf_twips.h"

#include <QFrame>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>

namespace mainwin {
namespace {

// Each character preceded by a space, as the tabs have always read.
const QString kTabCaptions[4] = {
    QStringLiteral(" 单 据 打 印"),
    QStringLiteral(" 批 量 数 据"),
    QStringLiteral(" 历 史 记 录"),
    QStringLiteral(" 标 签 打 印"),
};

// One tick, 10 s after the window loaded: the version check runs once a run.
constexpr int kNewEditionDelayMs = 10000;

}  // namespace

void MF::BuildWindowControls() {
    auto* surface = new QWidget(this);
    surface->setObjectName(QStringLiteral("MFSurface"));
    setCentralWidget(surface);

    SST = new QTabWidget(surface);
    SST->setObjectName(QStringLiteral("SST"));
    twips::Place(SST, 0, 0, 18000, 11000);
    for (int i = 0; i < 4; ++i) {
        Pic[i] = new QFrame;
        Pic[i]->setObjectName(ctl::ControlName("Pic", i));
        SST->addTab(Pic[i], kTabCaptions[i]);
    }

    LBL = ctl::MakeLabel(surface, QStringLiteral("LBL"), QString(), {20, 11020, 17960, 255});
    ctl::SetRedText(LBL);

    NewEditionTimer = new QTimer(SST);
    NewEditionTimer->setObjectName(QStringLiteral("NewEditionTimer"));
    NewEditionTimer->setInterval(kNewEditionDelayMs);
    NewEditionTimer->setSingleShot(true);
    connect(NewEditionTimer, &QTimer::timeout, this, &MF::NewEditionTimer_Timer);
}

}  // namespace mainwin
