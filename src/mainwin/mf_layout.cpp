// `LayoutMainForm`: the window takes the screen's work area and its panels
// are placed relative to the window, the tab control and the first page.
// It runs once; a later resize does not move the panels.
#include "mainwin/mf_layout.h"

#include "mainwin/mf.h"
#include "mainwin/mf_twips.h"
#include "platform/geometry/screen_metrics.h"
#include "platform/windows/center_form.h"
#include "store/registry_store.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace mainwin {
namespace {

// Whether the window was maximized when it last closed.
const QString kRegApp = QStringLiteral("MXV");
const QString kWindowSection = QStringLiteral("Window");
const QString kMaximizedKey = QStringLiteral("Maximized");

// A size that would come out negative is a placement that fails: the
// control keeps the size it had.
void SetWidth(ctl::Rect& r, double width) {
    if (width >= 0)
        r.width = width;
}
void SetHeight(ctl::Rect& r, double height) {
    if (height >= 0)
        r.height = height;
}

// Steps 1 to 3: the window, the tab control and the first page.
void PlanFrame(MainFormRects& r, double screenWidth, double screenHeight, double taskbarHeight) {
    r.form.left = 0;
    SetWidth(r.form, screenWidth);
    r.form.top = 0;
    SetHeight(r.form, screenHeight - taskbarHeight);

    r.sst.left = 0;
    SetWidth(r.sst, r.form.width - 80);
    SetHeight(r.sst, r.form.height - 1000);

    r.page.left = 0;
    r.page.top = kTabStripHeight;
    SetWidth(r.page, r.sst.width - 2 * r.page.left);
    SetHeight(r.page, r.sst.height - r.page.top - r.page.left);
}

// Steps 4 to 9: the first page's canvas frame, its scroll bars, the foot
// strip and the top strip's right frame.
void PlanBillPage(MainFormRects& r) {
    const ctl::Rect& page = r.page;
    r.pFrm.left = 0;
    SetWidth(r.pFrm, page.width - r.vs.width);
    r.pFrm.top = 1020;
    SetHeight(r.pFrm, page.height - r.pFrm.top - r.phs.height);

    SetWidth(r.hs, page.width - 30);

    r.phs.top = page.height - r.phs.height - 15;
    r.phs.left = 0;
    SetWidth(r.phs, r.pFrm.width);

    r.vs.left = r.sst.width - 280;
    SetHeight(r.vs, page.height - r.vs.top - 20);

    r.lbl.left = 20;
    SetWidth(r.lbl, r.sst.width - 40);
    r.lbl.top = r.sst.top + r.sst.height + 20;

    SetWidth(r.frm1, page.width - r.frm1.left - 30);
}

// On a page lower than the label settings panel, the panel ends at the
// page's foot and its rows scroll in their view, which grows a scroll bar
// as wide as the preview's; the panel widens by it to the left, so the
// rows keep their places and widths. Gives how much the panel widened.
double FitLabelSettingsToPage(MainFormRects& r) {
    const double beyond = r.frm3.top + r.frm3.height - r.page.height;
    if (beyond <= 0 || r.frm3.height - beyond < 0)
        return 0;
    const double bar = r.vs1.width;
    r.frm3.height -= beyond;
    r.frm3.width += bar;
    SetHeight(r.settingsView, r.settingsView.height - beyond);
    r.settingsView.width += bar;
    return bar;
}

// Steps 11 to 14: the label page (step 10 gave it the first page's
// rectangle).
void PlanLabelPage(MainFormRects& r) {
    const ctl::Rect& page = r.page;
    r.frm3.left = page.width - 2535 - FitLabelSettingsToPage(r);
    SetWidth(r.hs1, r.frm3.left);

    r.vs1.left = r.frm3.left - r.vs1.width;
    r.vs1.top = r.hs1.height;
    SetHeight(r.vs1, page.height - r.hs1.height - 30);

    r.lFrm.left = 0;
    SetWidth(r.lFrm, r.vs1.left);
    r.lFrm.top = r.hs1.height;
    SetHeight(r.lFrm, r.vs1.height);
}

void Place(QWidget* w, const ctl::Rect& r) { twips::Place(w, r.left, r.top, r.width, r.height); }

ctl::Rect Design(const QWidget* w) {
    const QRectF t = twips::Placement(w);
    return {t.x(), t.y(), t.width(), t.height()};
}

// The design rectangles, as the controls were placed when they were made.
MainFormRects DesignRects(const MF& mf) {
    MainFormRects d;
    d.form = Design(&mf);
    d.sst = Design(mf.SST);
    d.page = {0, kTabStripHeight, d.sst.width, d.sst.height - kTabStripHeight};
    d.pFrm = Design(mf.PFrm);
    d.hs = Design(mf.HS);
    d.phs = Design(mf.PHS);
    d.vs = Design(mf.VS);
    d.lbl = Design(mf.LBL);
    d.frm1 = Design(mf.Frm.at(1));
    d.frm3 = Design(mf.Frm.at(3));
    d.settingsView = Design(mf.SettingsView);
    d.hs1 = Design(mf.HS1);
    d.vs1 = Design(mf.VS1);
    d.lFrm = Design(mf.LFrm);
    return d;
}

// The tab strip is made exactly kTabStripHeight high and the pages
// frameless, so that the tab control puts its pages where the table
// places them.
void FitTabStrip(QTabWidget* sst) {
    sst->setDocumentMode(true);
    sst->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { height: %1px; }").arg(twips::ToPixels(kTabStripHeight)));
}

}  // namespace

MainFormRects PlanMainForm(const MainFormRects& design, double screenWidth, double screenHeight,
                           double taskbarHeight) {
    MainFormRects r = design;
    PlanFrame(r, screenWidth, screenHeight, taskbarHeight);
    PlanBillPage(r);
    PlanLabelPage(r);
    return r;
}

double CanvasFrameWidthOn(const MF& mf, const platform::ScreenMetrics& screen) {
    return PlanMainForm(DesignRects(mf), screen.sizeTwips.width(), screen.sizeTwips.height(),
                        platform::TaskbarHeightOf(screen))
        .pFrm.width;
}

void MF::PlaceMainForm(double heightLoss) {
    const platform::ScreenMetrics screen = platform::CurrentScreen();
    MainFormRects r = PlanMainForm(*layoutDesign_, screen.sizeTwips.width(), screen.sizeTwips.height() - heightLoss,
                                   platform::GetTaskbarHeight());
    // A strip that wraps pushes what lies below it down.
    const double lower = WrapBillTopStrip(r.frm1, r.page.width);
    r.hs.top += lower;
    for (ctl::Rect* below : {&r.pFrm, &r.vs}) {
        below->top += lower;
        below->height = std::max(0.0, below->height - lower);
    }
    placedHeight_ = r.form.height;
    // A maximized window has the size its window manager gives it.
    if (!isMaximized()) {
        move(twips::ToPixels(r.form.left), twips::ToPixels(r.form.top));
        resize(twips::ToPixels(r.form.width), twips::ToPixels(r.form.height));
    }

    FitTabStrip(SST);
    Place(SST, r.sst);
    // The pages lie in the tab control's page area, which begins below the
    // tab strip; the tab control shows only the current one, so each is
    // placed here.
    for (auto [i, page] : Pic)
        twips::Place(page, r.page.left, r.page.top - kTabStripHeight, r.page.width, r.page.height);
    Place(PFrm, r.pFrm);
    // The canvas is fitted to the frame and scrolled within it.
    PG->SetFrameSize(r.pFrm.width, r.pFrm.height);
    Place(HS, r.hs);
    Place(PHS, r.phs);
    Place(VS, r.vs);
    Place(LBL, r.lbl);
    Place(Frm.at(1), r.frm1);
    Place(Frm.at(3), r.frm3);
    Place(SettingsView, r.settingsView);
    Place(HS1, r.hs1);
    Place(VS1, r.vs1);
    Place(LFrm, r.lFrm);
    LayoutLabelPreview();
}

void MF::LayoutMainForm() {
    if (!layoutDesign_)
        layoutDesign_ = std::make_shared<const MainFormRects>(DesignRects(*this));
    PlaceMainForm(0);
    SST->setCurrentIndex(0);
    platform::CenterForm(this);
    if (store::GetRegValue(kRegApp, kWindowSection, kMaximizedKey, QString()) == QLatin1String("1"))
        showMaximized();
    else
        show();
}

void MF::SaveWindowState() {
    store::SetRegValue(kRegApp, kWindowSection, kMaximizedKey, isMaximized() ? QStringLiteral("1") : QStringLiteral("0"));
}

// The table gives the window the screen less the task bar, but the window
// manager adds its title bar and border to that: the frame passed the
// screen's foot by their height, with the status line and the canvas's
// lower scroll bar below it (and a maximized window, framed within the
// work area, cut them off). Its frame is known once it is framed; the
// panels are then placed for the height that fits, the widths kept, so
// the canvas keeps the width the printing measures on.
void MF::FitFrameToScreen() {
    const QRect frame = frameGeometry();
    if (frameFitted_ || !layoutDesign_ || frame.size() == size() || platform::ScreenIsFixed())
        return;
    frameFitted_ = true;
    const double decorations = platform::PixelsToTwips(frame.height() - height());
    const double fits =
        platform::CurrentScreen().workAreaTwips.bottom() - platform::PixelsToTwips(frame.y()) - decorations;
    const double loss = placedHeight_ - fits;
    if (loss <= 0)
        return;
    PlaceMainForm(loss);
    if (!isMaximized())
        platform::CenterForm(this);
}

void MF::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    FitFrameToScreen();
}

}  // namespace mainwin
