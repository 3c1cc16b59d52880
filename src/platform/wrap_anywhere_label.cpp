#include "platform/wrap_anywhere_label.h"

#include <QPainter>

#include <climits>

namespace platform {

namespace {

constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere;
// The width it asks for, in average characters: enough for a short line,
// never enough to widen a window.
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

QSize WrapAnywhereLabel::minimumSizeHint() const {
    const int width = fontMetrics().averageCharWidth() * kAskedChars;
    return QSize(width, heightForWidth(width));
}

QSize WrapAnywhereLabel::sizeHint() const { return minimumSizeHint(); }

void WrapAnywhereLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), kFlags, text());
}

}  // namespace platform
