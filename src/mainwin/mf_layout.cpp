// `LayoutMainForm`: the window takes the screen's work area and its panels
// are placed relative to the window, the tab control and the first page.
// It runs once; a later resize does not move the panels.
#include "mainwin/mf.h"

#include "mainwin/mf_twips.h"
#include "platform/center_form.h"
#include "platform/screen_metrics.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QTabWidget>

namespace mainwin {

using namespace twips;

void MF::LayoutMainForm() {
    const platform::ScreenMetrics screen = platform::CurrentScreen();
    const double formWidth = screen.sizeTwips.width();
    const double formHeight = screen.sizeTwips.height() - platform::GetTaskbarHeight();
    move(0, 0);
    resize(ToPixels(formWidth), ToPixels(formHeight));

    SST->move(0, SST->y());
    SetWidth(SST, formWidth - 80);
    SetHeight(SST, formHeight - 1000);
    // The tab control places its pages itself (one rectangle for all four),
    // and only once it is shown; what follows is placed from that page.
    show();

    QFrame* bill = Pic.at(0);
    for (auto [i, page] : Pic)
        page->setGeometry(bill->geometry());
    SetLeft(PFrm, 0);
    SetWidth(PFrm, W(bill) - W(VS));
    SetTop(PFrm, 1020);
    SetHeight(PFrm, H(bill) - T(PFrm) - H(PHS));
    // The frame's size as placed, in whole pixels and so exact in twips:
    // the canvas is fitted to it and scrolled within it.
    PG->SetFrameSize(W(PFrm), H(PFrm));
    SetWidth(HS, W(bill) - 30);
    SetTop(PHS, H(bill) - H(PHS) - 15);
    SetLeft(PHS, 0);
    SetWidth(PHS, W(PFrm));
    // From the page's width: here the tab control's frame lies around the
    // page, so the page, not the tab control, ends where the bar must.
    SetLeft(VS, W(bill) - 280);
    SetHeight(VS, H(bill) - T(VS) - 20);
    SetLeft(LBL, 20);
    SetWidth(LBL, W(SST) - 40);
    SetTop(LBL, T(SST) + H(SST) + 20);
    SetWidth(Frm.at(1), W(bill) - L(Frm.at(1)) - 30);

    QFrame* labels = Pic.at(3);
    QGroupBox* settings = Frm.at(3);
    SetLeft(settings, W(labels) - 2535);
    SetWidth(HS1, L(settings));
    SetLeft(VS1, L(settings) - W(VS1));
    SetTop(VS1, H(HS1));
    SetHeight(VS1, H(labels) - H(HS1) - 30);
    SetLeft(LFrm, 0);
    SetWidth(LFrm, L(VS1));
    SetTop(LFrm, H(HS1));
    SetHeight(LFrm, H(VS1));

    SST->setCurrentIndex(0);
    platform::CenterForm(this);
}

}  // namespace mainwin
