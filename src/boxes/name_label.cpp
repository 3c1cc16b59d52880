#include "boxes/name_label.h"

#include "platform/screen_metrics.h"

#include <QFontMetricsF>
#include <cmath>

namespace boxes {

NameLabel::NameLabel(QWidget* parent) : LabelBase(parent) {}

void NameLabel::SetAutoSize(bool on) {
    autoSize_ = on;
    FitCaption();
}

void NameLabel::CaptionChanged() { FitCaption(); }

void NameLabel::FitCaption() {
    if (!autoSize_)
        return;
    const QSizeF pixels = QFontMetricsF(font()).size(Qt::TextExpandTabs, text());
    const double frame = 2.0 * frameWidth();
    // Whole pixels, so the widget never cuts the caption's last column.
    Move(Left(), Top(), platform::PixelsToTwips(std::ceil(pixels.width()) + frame),
         platform::PixelsToTwips(std::ceil(pixels.height()) + frame));
}

}  // namespace boxes
