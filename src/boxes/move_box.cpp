#include "boxes/move_box.h"

#include "boxes/box_arrays.h"
#include "boxes/box_face.h"
#include "boxes/line_box.h"
#include "boxes/page_canvas.h"
#include "boxes/save_ctl_to_row.h"
#include "platform/vb_runtime.h"

#include <stdexcept>

namespace boxes {
namespace {

// Fractional twips become whole ones the way the rest of the canvas rounds.
double WholeTwips(double twips) { return platform::RoundHalfEven(twips); }

const TwipsRect& CanvasRect(const BoxArrays& boxes) {
    const auto* canvas = qobject_cast<const PageCanvas*>(boxes.Canvas());
    if (!canvas)
        throw std::logic_error("the boxes stand on no page canvas");
    return canvas->Geometry().Canvas();
}

void MoveLine(LineBox& line, qint32 dx, qint32 dy, int canvasPointer) {
    const bool start = canvasPointer != kPointerLineEnd;
    const bool end = canvasPointer != kPointerLineStart;
    line.SetEnds(line.X1() + (start ? dx : 0), line.Y1() + (start ? dy : 0), line.X2() + (end ? dx : 0),
                 line.Y2() + (end ? dy : 0));
}

// Step 2: inside the canvas, the lower bound first.
void MoveInside(BoxFace& face, qint32 dx, qint32 dy, const TwipsRect& canvas) {
    double left = WholeTwips(face.Left() + dx);
    double top = WholeTwips(face.Top() + dy);
    if (left < 0)
        left = 0;
    if (top < 0)
        top = 0;
    if (left + face.Width() > canvas.width)
        left = WholeTwips(canvas.width - face.Width());
    if (top + face.Height() > canvas.height)
        top = WholeTwips(canvas.height - face.Height());
    face.Move(left, top, face.Width(), face.Height());
}

}  // namespace

void MoveBox(BoxArrays& boxes, qint32 dx, qint32 dy, QWidget* box, int canvasPointer) {
    if (auto* line = qobject_cast<LineBox*>(box)) {
        MoveLine(*line, dx, dy, canvasPointer);
    } else if (auto* face = dynamic_cast<BoxFace*>(box)) {
        MoveInside(*face, dx, dy, CanvasRect(boxes));
        boxes.SetCtlLabelPos(box);
    } else {
        throw std::invalid_argument("MoveBox: not a box control");
    }
    SaveCtlToRow(boxes, box);
}

}  // namespace boxes
