#include "platform/windows/wrap_anywhere_label.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>


namespace platform {

namespace {

// The least width it asks for, in average characters: enough for a short
// line, never enough to widen a window.
constexpr int kAskedChars = 12;

}  // namespace

int WrapAnywhereLabel::Layout(QTextLayout& layout, int width) const {
    const QMargins m = contentsMargins();
    const int inner = qMax(1, width - m.left() - m.right());
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setText(text());
    layout.setFont(font());
    layout.setTextOption(option);
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(inner);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return int(std::ceil(y));
}

QStringList WrapAnywhereLabel::Lines(int width) const {
    QTextLayout layout;
    Layout(layout, width);
    QStringList lines;
    for (int i = 0; i < layout.lineCount(); ++i)
        lines << text().mid(layout.lineAt(i).textStart(), layout.lineAt(i).textLength());
    return lines;
}

int WrapAnywhereLabel::heightForWidth(int width) const {
    const QMargins m = contentsMargins();
    QTextLayout layout;
    return Layout(layout, width) + m.top() + m.bottom();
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
    QTextLayout layout;
    Layout(layout, width());
    layout.draw(&painter, contentsRect().topLeft());
}

}  // namespace platform
