#include "boxes/check_box.h"

#include "platform/runtime/vb_color.h"

#include <QPainter>
#include <QPainterPath>

namespace boxes {

namespace {

// The flat square, in pixels, as the sunken one of the usual style.
constexpr int kFlatSquare = 13;
constexpr int kCaptionGap = 4;
// Grey of a greyed tick, &HBBGGRR.
constexpr qint32 kGreyedTick = 0x808080;

}  // namespace

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent), BoxFace(this) {
    // Greyed is a value the program sets; the user's click never reaches it
    // (see nextCheckState).
    setTristate(true);
    setAutoFillBackground(true);
}

int CheckBox::Value() const {
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void CheckBox::SetValue(int value) {
    switch (value) {
    case 0: setCheckState(Qt::Unchecked); break;
    case 1: setCheckState(Qt::Checked); break;
    case 2: setCheckState(Qt::PartiallyChecked); break;
    default: return;
    }
    // Its signals may be blocked (a ring's partners are set quietly).
    ContentSet();
}

void CheckBox::SetAlignment(int alignment) {
    if (alignment != 0 && alignment != 1)
        return;
    alignment_ = alignment;
    setLayoutDirection(alignment == 1 ? Qt::RightToLeft : Qt::LeftToRight);
    update();
}

void CheckBox::SetAppearance(int appearance) {
    if (appearance != 0 && appearance != 1)
        return;
    appearance_ = appearance;
    update();
}

void CheckBox::nextCheckState() { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }

// A click anywhere on the box ticks it, caption included.
bool CheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void CheckBox::paintEvent(QPaintEvent* event) {
    if (appearance_ == 1)
        QCheckBox::paintEvent(event);
    else
        PaintFlat();
}

void CheckBox::PaintFlat() {
    QPainter painter(this);
    const int top = (height() - kFlatSquare) / 2;
    const int squareLeft = alignment_ == 1 ? width() - kFlatSquare - 1 : 0;
    const QRect square(squareLeft, top, kFlatSquare, kFlatSquare);
    painter.fillRect(square, Qt::white);
    painter.setPen(platform::VbColorToQColor(ForeColor()));
    painter.drawRect(square.adjusted(0, 0, -1, -1));
    if (checkState() != Qt::Unchecked) {
        const QColor tick = checkState() == Qt::Checked ? platform::VbColorToQColor(ForeColor())
                                                        : platform::VbColorToQColor(kGreyedTick);
        QPainterPath mark;
        mark.moveTo(square.left() + 3, square.top() + 6);
        mark.lineTo(square.left() + 5, square.top() + 9);
        mark.lineTo(square.left() + 10, square.top() + 3);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(tick, 2));
        painter.drawPath(mark);
    }
    QRect caption = rect();
    if (alignment_ == 1)
        caption.setRight(squareLeft - kCaptionGap);
    else
        caption.setLeft(kFlatSquare + kCaptionGap);
    painter.setPen(platform::VbColorToQColor(ForeColor()));
    painter.drawText(caption, Qt::AlignVCenter | (alignment_ == 1 ? Qt::AlignRight : Qt::AlignLeft), text());
}

}  // namespace boxes
