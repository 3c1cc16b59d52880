// The selection and the line hit test on the main window's boxes.
#include "mainwin/designer/mf_designer_calls.h"

#include "boxes/box_kind.h"
#include "boxes/pic_box_content.h"
#include "boxes/picture_box.h"
#include "designer/box_selection.h"
#include "designer/line_hit_test.h"
#include "designer/selected_look.h"
#include "mainwin/mf.h"

#include <QCheckBox>

#include <vector>

namespace mainwin::calls {
namespace {

designer::RubberBand band;

// The looks follow a ticked "锁定格式" (value 1)...
bool Locked() {
    const MF* mf = MainForm();
    return mf && FormatLockValue() == 1;
}
// ...while the line hit test stops at any value but 0, the grey one too.
bool LinesLocked() { return FormatLockValue() != 0; }

designer::SelectionContext Context() {
    return {.locked = Locked(), .redrawPicture = [](QObject* box) {
                if (auto* picture = qobject_cast<boxes::PictureBox*>(box))
                    boxes::SetPicBoxContent(*picture, picture->LinkItem());
            }};
}

// The live boxes of kinds first to last, in `BoxIndex` order.
std::vector<QObject*> BoxesOf(const MF& mf, int first, int last) {
    std::vector<QObject*> list;
    for (int kind = first; kind <= last; ++kind)
        for (int index = kind * 1000 + 1; index <= mf.Boxes.LastCtlIndex(kind); ++index)
            if (QWidget* box = mf.Boxes.GetCtlByIndex(index))
                list.push_back(box);
    return list;
}

}  // namespace

Band GetRubberBand() { return {band.x1, band.y1, band.x2, band.y2}; }

void SetRubberBand(qint32 x1, qint32 y1, qint32 x2, qint32 y2) { band = {x1, y1, x2, y2}; }

void SelectCtlsInRect(MF& mf, int mode) {
    designer::SelectCtlsInRect(BoxesOf(mf, boxes::kTextBox, boxes::kLabelBox), band, mode, Context());
}

void SelectOnlyCtlsInRect(MF& mf) {
    designer::SelectOnlyCtlsInRect(BoxesOf(mf, boxes::kTextBox, boxes::kLabelBox), band, Context());
}

void SetCtlLook(QObject* box, bool normal) { designer::SetCtlLook(box, normal, Context()); }

bool IsCtlSelected(const QObject* box) { return designer::IsCtlSelected(box); }

QWidget* HitTestLines(MF& mf, int button, double x, double y) {
    designer::LineHoverState state{mf.PGMousePointer, DragStart(), mf.PG->toolTip()};
    int part = designer::kNoLinePart;
    QObject* line = designer::HitTestLines(BoxesOf(mf, boxes::kLineBox, boxes::kLineBox), button, x, y, part,
                                           LinesLocked(), state);
    mf.SetPGMousePointer(state.mousePointer);
    mf.PG->setToolTip(state.toolTip);
    if (line)
        SetDragStart(state.dragStart);
    return qobject_cast<QWidget*>(line);
}

}  // namespace mainwin::calls
