#include "boxes/label_base.h"

#include "boxes/kept_text_layouts.h"
#include "boxes/shown_text.h"

#include <qdrawutil.h>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

namespace boxes {

namespace {

// The width drawText lays an unwrapped text out in.
constexpr int kUnwrappedWidth = 0x01000000;

// A caption of one line from a kept layout, drawn where and as the
// painter's drawText would draw it: laid out from the left, the whole width
// given when it wraps, trailing spaces counted when it does not, moved
// right or to the centre by its own advance. A caption of several lines,
// with tabs or from the right is left to drawText (false), which spaces
// lines and tabs its own way.
bool DrawOneLine(QPainter& painter, const QWidget& label, const QRect& inside, const QString& shown, bool wordWrap,
                 int alignment) {
    const Qt::LayoutDirection direction = painter.layoutDirection();
    if (direction == Qt::RightToLeft)
        return false;
    for (const QChar c : shown)
        if (c.unicode() < 0x20)
            return false;
    const double lineWidth = wordWrap ? qMax(0, inside.width()) : double(kUnwrappedWidth);
    const LayOut layOut = [&](QTextLayout& layout) {
        QTextOption option;
        option.setTextDirection(direction);
        if (!wordWrap)
            option.setFlags(option.flags() | QTextOption::IncludeTrailingSpaces);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(0, 0));
        }
        layout.endLayout();
    };
    const std::shared_ptr<const QTextLayout> layout =
        KeptLayout(shown, label.font(), &label, lineWidth, LayoutWay::kCaption, wordWrap ? 1 : 0, layOut);
    if (layout->lineCount() != 1)
        return false;
    const QTextLine line = layout->lineAt(0);
    double left = 0;
    if (alignment == 1)
        left = inside.width() - line.horizontalAdvance();
    else if (alignment == 2)
        left = (inside.width() - line.horizontalAdvance()) / 2;
    line.draw(&painter, QPointF(inside.x() + left, inside.y()));
    return true;
}

}  // namespace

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
    const QString shown = ShownText(caption_);
    if (!DrawOneLine(painter, *this, inside, shown, wordWrap_, alignment_)) {
        const int flags = int(alignment()) | Qt::TextExpandTabs | (wordWrap_ ? Qt::TextWordWrap : 0);
        painter.drawText(inside, flags, shown);
    }
}

}  // namespace boxes
