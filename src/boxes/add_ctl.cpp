#include "boxes/add_ctl.h"

#include "boxes/box_arrays.h"
#include "boxes/box_face.h"
#include "boxes/box_kind.h"
#include "boxes/line_box.h"
#include "boxes/move_box.h"
#include "platform/runtime/vb_runtime.h"
#include "store/chooser_list.h"
#include "store/ask_sel_format.h"

#include <QPointF>

namespace boxes {
namespace {

// The corner a point of the canvas names: a line's start point, any other
// box's top-left corner.
QPointF Anchor(const QWidget* box) {
    if (const auto* line = qobject_cast<const LineBox*>(box))
        return {line->X1(), line->Y1()};
    const auto* face = AsBoxFace(box);
    return face ? QPointF(face->Left(), face->Top()) : QPointF();
}

// Any pointer value that names neither end moves a whole line.
constexpr int kWholeLine = 0;

}  // namespace

QString AskCtlClas() {
    return store::AskSelFormat(store::kSelBoxKinds, false, QString());
}

QWidget* AddCtl(BoxArrays& boxes, qint16& kind, qint32 x, qint32 y) {
    // Step 1: the chooser; nothing is made before it has closed.
    if (kind == -1) {
        const QString choice = AskCtlClas();
        if (choice.isEmpty())
            return nullptr;
        kind = platform::CInt(platform::Val(choice));
    }
    // Step 2: a new box with a new row.
    qint32 row = 0;
    QWidget* box = boxes.LoadNewCtl(kind, row);
    if (!box)
        return nullptr;
    // Step 3: to the point, which also writes the row.
    if (x != 0 || y != 0) {
        const QPointF anchor = Anchor(box);
        MoveBox(boxes, platform::CLng(x - anchor.x()), platform::CLng(y - anchor.y()), box, kWholeLine);
    }
    // Step 4: the prompt label by the row's side.
    if (HasNameLabel(kind))
        boxes.SetCtlLabelPos(box);
    return box;
}

}  // namespace boxes
