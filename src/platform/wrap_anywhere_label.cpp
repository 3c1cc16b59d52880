#include "platform/wrap_anywhere_label.h"

#include <QPainter>

#include <climits>

namespace platform {

namespace {

constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere;
// The least width it asks for, in average characters: enough for a short
// line, never enough to widen a window.
constexpr int kAskedChars = 12;

}  // namespace

QRect WrapAnywhereLabel::TextRect(int width) const {
    const QMargins m = contentsMargins();
    const int inner = qMax(1, width - m.left() - m.right());
    return fontMetrics().boundingRect(QRect(0, 0, inner, INT_MAX), kFlags, text());
}

int WrapAnywhereLabel::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    return TextRect(width).height() + m.top() + m.bottom();
}

// One line high: the height its lines need comes from heightForWidth at
// the width the layout gives, never from this narrowest width, which
// would hold the window that tall whatever its width.
QSize WrapAnywhereLabel::minimumSizeHint() const {
    const QMargins m = contentsMargins();
    return QSize(fontMetrics().averageCharWidth() * kAskedChars + m.left() + m.right(),
                 fontMetrics().height() + m.top() + m.bottom());
}

void WrapAnywhereLabel::SetWidestLine(int pixels) {
    widestLine_ = pixels;
    updateGeometry();
}

QSize WrapAnywhereLabel::sizeHint() const {
    const QSize least = minimumSizeHint();
    const QMargins m = contentsMargins();
    const int oneLine = fontMetrics().horizontalAdvance(text()) + m.left() + m.right();
    const int width = qMax(least.width(), qMin(oneLine, widestLine_));
    return QSize(width, heightForWidth(width));
}

void WrapAnywhereLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), kFlags, text());
}

}  // namespace platform
