/*
 * Translates between box widgets and the plain values the designer calculates with. A caller reads
 * a box with PlainBoxOf, has the numbers changed, and hands them to PlaceBox for the same box;
 * CanvasExtentOf supplies the limits.
 */
#include "boxes/plain_box.h"

#include "boxes/box_arrays.h"
#include "boxes/box_face.h"
#include "boxes/get_ctl_clas.h"
#include "boxes/line_box.h"
#include "boxes/page_canvas.h"
#include "designer/selected_look.h"

#include <stdexcept>

namespace boxes {

designer::PlainBox PlainBoxOf(const QWidget* box) {
    designer::PlainBox plain;
    // A line fills only its end points; the rectangle fields keep their defaults, and the reverse
    // holds for the other kinds.
    if (const auto* line = qobject_cast<const LineBox*>(box)) {
        plain.kind = designer::kKindLine;
        plain.x1 = line->X1();
        plain.y1 = line->Y1();
        plain.x2 = line->X2();
        plain.y2 = line->Y2();
    } else if (const auto* face = AsBoxFace(box)) {
        plain.kind = GetCtlClas(box);
        plain.left = face->Left();
        plain.top = face->Top();
        plain.width = face->Width();
        plain.height = face->Height();
    } else {
        throw std::invalid_argument("not a box control");
    }
    plain.boxIndex = AsBoxControl(box)->Index();
    plain.selected = designer::IsCtlSelected(box);
    return plain;
}

void PlaceBox(QWidget* box, const designer::PlainBox& plain) {
    // The widget's own type decides which fields are read, and plain.kind is not consulted, so
    // plain must describe the same sort of box.
    if (auto* line = qobject_cast<LineBox*>(box))
        line->SetEnds(plain.x1, plain.y1, plain.x2, plain.y2);
    else if (auto* face = AsBoxFace(box))
        face->Move(plain.left, plain.top, plain.width, plain.height);
    else
        throw std::invalid_argument("not a box control");
}

designer::CanvasExtent CanvasExtentOf(const BoxArrays& boxes) {
    const auto* canvas = qobject_cast<const PageCanvas*>(boxes.Canvas());
    // The cast gives null both for no canvas and for a widget of another class.
    if (!canvas)
        throw std::logic_error("the boxes stand on no page canvas");
    const TwipsRect& rect = canvas->Geometry().Canvas();
    return {rect.width, rect.height};
}

}  // namespace boxes
