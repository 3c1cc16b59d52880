// The relation highlight of a text box being entered, and single-choice
// rings of check boxes.
#include "mainwin/mf.h"

namespace mainwin {

void MF::TT_GotFocus(qint16) {}
void MF::HideRelationColor() {}
void MF::CC_Click(qint16) {}
void MF::SetCheckBoxRCtl(QWidget*) {}

}  // namespace mainwin
