/*
 * A canvas label that starts with its caption wrapping at its width.
 */
#include "boxes/label_box.h"

namespace boxes {

LabelBox::LabelBox(QWidget* parent) : LabelBase(parent) { setWordWrap(true); }

}  // namespace boxes
