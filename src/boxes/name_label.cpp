#include "boxes/name_label.h"

#include "platform/screen_metrics.h"

#include <QFontMetricsF>
#include <QHash>
#include <cmath>

namespace boxes {

NameLabel::NameLabel(QWidget* parent) : LabelBase(parent) {}

void NameLabel::SetAutoSize(bool on) {
    autoSize_ = on;
    FitCaption();
}

void NameLabel::CaptionChanged() { FitCaption(); }

namespace {

// The size of a caption in a font, in pixels. Every rebuild measures each
// label twice (the template's caption, then its own), and mostly the same
// captions as the last one: the sizes are kept.
QSizeF CaptionSize(const QFont& font, const QString& caption) {
    constexpr qsizetype kKeptSizes = 4096;
    static QHash<QString, QSizeF> sizes;
    const QString key = font.key() + QChar(0x1F) + caption;
    if (const auto found = sizes.constFind(key); found != sizes.constEnd())
        return *found;
    if (sizes.size() >= kKeptSizes)
        sizes.clear();
    return *sizes.insert(key, QFontMetricsF(font).size(Qt::TextExpandTabs, caption));
}

}  // namespace

void NameLabel::FitCaption() {
    if (!autoSize_)
        return;
    const QSizeF pixels = CaptionSize(font(), Caption());
    const double frame = 2.0 * frameWidth();
    // Whole pixels, so the widget never cuts the caption's last column.
    Move(Left(), Top(), platform::PixelsToTwips(std::ceil(pixels.width()) + frame),
         platform::PixelsToTwips(std::ceil(pixels.height()) + frame));
}

}  // namespace boxes
