// Typing into the text boxes: the key filter, the hand-over of keys to the
// designer, the tick of "只打√" boxes, leaving a box, and the completion
// from earlier bills.
#include "mainwin/mf.h"

#include "automation/auto_calc.h"
#include "automation/convert_box_text.h"

#include <QTimer>

namespace mainwin {

void MF::WireTyping() {}
void MF::AttachTypingFilter(boxes::TextBox*, QWidget*) {}
void MF::TT_KeyPress(qint16, int&) {}
void MF::TT_KeyDown(qint16, int, int) {}
void MF::TT_Click(qint16) {}
void MF::AutoFind_Timer() {}

void MF::TT_LostFocus(qint16 index) {
    boxes::TextBox* box = TT(index);
    if (!box)
        return;
    box->SetText(automation::ConvertBoxText(*box, box->Text()));
    automation::AutoCalc(BoxParamGrid.GetCtlID(box), BoxParamGrid);
}

}  // namespace mainwin
