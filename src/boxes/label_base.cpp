#include "boxes/label_base.h"

#include "boxes/shown_text.h"

#include <qdrawutil.h>
#include <QFontMetrics>
#include <QPainter>

namespace boxes {

LabelBase::LabelBase(QWidget* parent) : QWidget(parent), BoxFace(this) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void LabelBase::SetCaption(const QString& caption) {
    if (caption != caption_) {
        caption_ = caption;
        update();
    }
    CaptionChanged();
}

Qt::Alignment LabelBase::alignment() const {
    switch (alignment_) {
    case 1: return Qt::AlignRight | Qt::AlignTop;
    case 2: return Qt::AlignHCenter | Qt::AlignTop;
    default: return Qt::AlignLeft | Qt::AlignTop;
    }
}

void LabelBase::SetAlignment(int alignment) {
    if (alignment < 0 || alignment > 2)
        return;
    alignment_ = alignment;
    update();
}

void LabelBase::SetBorderStyle(int style) {
    if (style != 0 && style != 1)
        return;
    borderStyle_ = style;
    update();
}

void LabelBase::setWordWrap(bool on) {
    wordWrap_ = on;
    update();
}

QSize LabelBase::sizeHint() const {
    const int frame = 2 * frameWidth();
    return QFontMetrics(font()).size(Qt::TextExpandTabs, ShownText(caption_)) + QSize(frame, frame);
}

void LabelBase::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int frame = frameWidth();
    if (frame)
        qDrawPlainRect(&painter, rect(), palette().color(QPalette::WindowText), frame);
    if (caption_.isEmpty())
        return;
    const QRect inside = rect().adjusted(frame, frame, -frame, -frame);
    painter.setClipRect(inside);
    painter.setPen(palette().color(QPalette::WindowText));
    const int flags = int(alignment()) | Qt::TextExpandTabs | (wordWrap_ ? Qt::TextWordWrap : 0);
    painter.drawText(inside, flags, ShownText(caption_));
}

}  // namespace boxes
