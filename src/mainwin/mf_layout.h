#pragma once
// `LayoutMainForm`'s placement table as arithmetic in twips, free of
// widgets: what the window's layout computes from the screen and the
// controls' design rectangles.
#include "mainwin/designer/mf_control_factory.h"

namespace platform {
struct ScreenMetrics;
}

namespace mainwin {

class MF;

// The tab strip's height: the pages begin this far below the tab
// control's top edge.
constexpr double kTabStripHeight = 330;

// The rectangles `LayoutMainForm` places, in twips: `form` on the screen,
// `sst` and `lbl` in the window's client area, `page` (every `Pic`(i)) in
// `SST`, `settingsView` in `Frm`(3), the others in their tab page.
struct MainFormRects {
    ctl::Rect form;
    ctl::Rect sst;
    ctl::Rect page;
    ctl::Rect pFrm;
    ctl::Rect hs;
    ctl::Rect phs;
    ctl::Rect vs;
    ctl::Rect lbl;
    ctl::Rect frm1;
    ctl::Rect frm3;
    ctl::Rect settingsView;
    ctl::Rect hs1;
    ctl::Rect vs1;
    ctl::Rect lFrm;
};

// The placement table for a screen screenWidth x screenHeight with a task
// bar taskbarHeight high along its foot. Whatever the table does not set
// keeps its value in design; a width or height that would come out
// negative keeps its earlier value, as a placement that fails is skipped.
MainFormRects PlanMainForm(const MainFormRects& design, double screenWidth, double screenHeight,
                           double taskbarHeight);

// The width in twips `LayoutMainForm` gives the canvas frame `PFrm` of mf
// on screen: the bill's width at zoom 1 there.
double CanvasFrameWidthOn(const MF& mf, const platform::ScreenMetrics& screen);

}  // namespace mainwin
