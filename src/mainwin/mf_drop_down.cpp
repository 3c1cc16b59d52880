// The drop-down of earlier values over a text box.
#include "mainwin/mf.h"

namespace mainwin {

void MF::WireDropDown() {}
void MF::TT_DblClick(qint16) {}
void MF::COMB_Change() {}
void MF::COMB_Click() {}
void MF::COMB_LostFocus() {}

}  // namespace mainwin
