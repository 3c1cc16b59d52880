#include "boxes/move_boxes_onto_page.h"

#include "boxes/box_arrays.h"
#include "boxes/box_face.h"
#include "boxes/box_index.h"
#include "boxes/box_kind.h"
#include "boxes/line_box.h"
#include "boxes/page_canvas.h"
#include "boxes/save_ctl_to_row.h"
#include "store/progress.h"

#include <algorithm>
#include <stdexcept>

namespace boxes {
namespace {

// Where a box stood above and to the left of the page: it comes back just
// below the top edge, clear of a prompt label placed above it.
constexpr double kBackOnPageTop = 300;

// Both ends of a line within the page; true when one moved.
bool ClampLine(LineBox& line, double width, double height) {
    const double x1 = std::clamp(line.X1(), 0.0, width), y1 = std::clamp(line.Y1(), 0.0, height);
    const double x2 = std::clamp(line.X2(), 0.0, width), y2 = std::clamp(line.Y2(), 0.0, height);
    if (x1 == line.X1() && y1 == line.Y1() && x2 == line.X2() && y2 == line.Y2())
        return false;
    line.SetEnds(x1, y1, x2, y2);
    return true;
}

// The checks one after the other, as the tool has always made them: a
// later one may undo an earlier (a box wider than the page).
bool ClampBox(BoxFace& face, double width, double height) {
    double left = face.Left(), top = face.Top();
    if (left < 0 && top < 0) {
        left = 0;
        top = kBackOnPageTop;
    }
    if (left < 0)
        left = 0;
    if (left > width - face.Width())
        left = width - face.Width();
    if (top < 0)
        top = 0;
    if (top > height - face.Height())
        top = height - face.Height();
    if (left == face.Left() && top == face.Top())
        return false;
    face.Move(left, top, face.Width(), face.Height());
    return true;
}

bool MoveOntoPage(BoxArrays& boxes, QWidget* box, double width, double height) {
    if (auto* line = qobject_cast<LineBox*>(box))
        return ClampLine(*line, width, height);
    auto* face = AsBoxFace(box);
    if (!face || !ClampBox(*face, width, height))
        return false;
    boxes.SetCtlLabelPos(box);
    return true;
}

// Closes the progress window however the check ends.
struct ProgressShown {
    ProgressShown() { store::ShowProgress(QString::fromUtf8(kMoveOntoPageCaption), kBoxKindCount, 0); }
    ~ProgressShown() { store::CloseProgress(); }
};

}  // namespace

void MoveBoxesOntoPage(BoxArrays& boxes) {
    const auto* canvas = qobject_cast<const PageCanvas*>(boxes.Canvas());
    if (!canvas)
        throw std::logic_error("the boxes stand on no page canvas");
    const TwipsRect page = canvas->Geometry().Canvas();
    ProgressShown progress;
    for (int kind = 0; kind < kBoxKindCount; ++kind) {
        for (int index = FirstCtlIndex(kind); index <= boxes.LastCtlIndex(kind); ++index) {
            QWidget* box = boxes.GetCtlByIndex(index);
            if (box && MoveOntoPage(boxes, box, page.width, page.height))
                SaveCtlToRow(boxes, box);
        }
        store::StepProgress(1, QStringLiteral("pages"));
    }
}

}  // namespace boxes
