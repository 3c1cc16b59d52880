#include "boxes/label_base.h"

namespace boxes {

namespace {

Qt::Alignment QtAlignment(int alignment) {
    switch (alignment) {
    case 1: return Qt::AlignRight | Qt::AlignTop;
    case 2: return Qt::AlignHCenter | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

}  // namespace

LabelBase::LabelBase(QWidget* parent) : QLabel(parent), BoxFace(this) {
    setAlignment(QtAlignment(0));
    setTextFormat(Qt::PlainText);
}

void LabelBase::SetCaption(const QString& caption) {
    setText(caption);
    CaptionChanged();
}

void LabelBase::SetAlignment(int alignment) {
    if (alignment < 0 || alignment > 2)
        return;
    alignment_ = alignment;
    setAlignment(QtAlignment(alignment));
}

void LabelBase::SetBorderStyle(int style) {
    if (style != 0 && style != 1)
        return;
    borderStyle_ = style;
    setFrameStyle((style == 1 ? QFrame::Box : QFrame::NoFrame) | QFrame::Plain);
}

}  // namespace boxes
