#pragma once
// A label (`BoxKind` 4, array `LB`): fixed text printed on every bill,
// wrapped at the label's width.
#include "boxes/box_kind.h"
#include "boxes/label_base.h"

namespace boxes {

class LabelBox : public LabelBase {
    Q_OBJECT
    Q_PROPERTY(int BoxKind READ Kind CONSTANT)
public:
    explicit LabelBox(QWidget* parent = nullptr);

    int Kind() const { return kLabelBox; }
};

}  // namespace boxes
