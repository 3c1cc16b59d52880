#pragma once
// `FillBoxDropDown`: the combo's list for one box of the open format.
#include <QtGlobal>

class QComboBox;

namespace mainwin {

// Fills combo's list for the box of that ID on the main window's canvas:
// its custom list or the gender pair, then its earlier contents. The combo
// keeps its text, except that an empty box of a list type gets the first
// item; that change, and no other, reaches the combo's change handler.
void FillBoxDropDown(QComboBox* combo, qint32 boxId);

}  // namespace mainwin
