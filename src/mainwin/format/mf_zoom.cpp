// `ZoomPage`: the zoom buttons scale the page canvas and rebuild every box
// at the new scale; the rows are not touched and the boxes keep what they
// hold.
#include "mainwin/mf.h"

#include "mainwin/run_alone.h"

#include <QtGlobal>

namespace mainwin {

// Each step stands alone: one that fails leaves the next to run.
void MF::ZoomPage(double factor) {
    // Hidden while it is rebuilt: the user sees neither a half-built set of
    // boxes nor their contents missing.
    PG->hide();
    RunAlone("ZoomPage", [&] {
        const boxes::TwipsRect canvas = PG->Geometry().Canvas();
        const double frameWidth = PG->Geometry().FrameWidth();
        if (canvas.width <= 0 || frameWidth <= 0)
            return;
        // Bounded, as the conversions and the stretched background grow
        // without end with the zoom; a factor of -1 or less would leave no
        // page at all.
        const double ratio = qBound(kMinZoomRatio, canvas.width * (1 + factor) / frameWidth, kMaxZoomRatio);
        const double width = ratio * frameWidth;
        PG->SetCanvasSize(width, canvas.height * width / canvas.width);
    });
    RunAlone("ZoomPage", [&] { SetPageScrollBars(); });
    // The rebuild applies the rows at the new `ScreenScale` and `ZoomRatio`
    // and gives every box back what it held, pictures and codes drawn at
    // the box's new size.
    RunAlone("ZoomPage", [&] { ReloadFormatCtls(); });
    RunAlone("ZoomPage", [&] { O2_Click(0); });
    RunAlone("ZoomPage", [&] { O2_Click(4); });
    PG->show();
}

}  // namespace mainwin
