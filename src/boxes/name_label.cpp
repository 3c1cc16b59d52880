#include "boxes/name_label.h"

#include "boxes/shown_text.h"
#include "platform/geometry/screen_metrics.h"
#include "platform/memory/memo_cache.h"

#include <QFontMetricsF>
#include <QHash>
#include <cmath>

namespace boxes {

NameLabel::NameLabel(QWidget* parent) : LabelBase(parent) {}

void NameLabel::SetAutoSize(bool on) {
    autoSize_ = on;
    FitCaption();
}

void NameLabel::CaptionChanged() {
    FitCaption();
    emit CaptionSet();
}

namespace {

// A caption in a font: QFont hashes and compares the font it asks for,
// which costs a fraction of spelling the font out as text.
struct CaptionInFont {
    QFont font;
    QString caption;
    bool operator==(const CaptionInFont& other) const { return caption == other.caption && font == other.font; }
};

size_t qHash(const CaptionInFont& key, size_t seed = 0) { return qHashMulti(seed, key.font, key.caption); }

// The size of a caption in a font, in pixels. Every rebuild measures each
// label twice (the template's caption, then its own), and mostly the same
// captions as the last one: the sizes are kept.
QSizeF CaptionSize(const QFont& font, const QString& caption) {
    constexpr qsizetype kKeptSizes = 4096;
    static platform::MemoCache<CaptionInFont, QSizeF, platform::WhenFull::DropAll> sizes(kKeptSizes);
    return sizes.Get({font, caption}, [&] { return QFontMetricsF(font).size(Qt::TextExpandTabs, caption); });
}

}  // namespace

// The same caption, font and frame, and a size nobody changed since: the
// fit would set the size it already has. Position plays no part, a fit
// keeps it.
bool NameLabel::FitsAlready(const QFont& font) const {
    return fitted_ && fitted_->caption == Caption() && fitted_->frame == frameWidth() &&
           fitted_->width == Width() && fitted_->height == Height() && fitted_->font == font;
}

void NameLabel::FitCaption() {
    if (!autoSize_)
        return;
    const QFont labelFont = font();
    if (FitsAlready(labelFont))
        return;
    const QSizeF pixels = CaptionSize(labelFont, ShownText(Caption()));
    const double frame = 2.0 * frameWidth();
    // Whole pixels, so the widget never cuts the caption's last column.
    Move(Left(), Top(), platform::PixelsToTwips(std::ceil(pixels.width()) + frame),
         platform::PixelsToTwips(std::ceil(pixels.height()) + frame));
    fitted_ = Fitted{Caption(), labelFont, frameWidth(), Width(), Height()};
}

}  // namespace boxes
