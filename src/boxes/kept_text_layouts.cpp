#include "boxes/kept_text_layouts.h"

#include "platform/memory/memo_cache.h"

#include <QFont>
#include <QHash>
#include <QPaintDevice>
#include <QTextLayout>

namespace boxes {

namespace {

// A canvas of a thousand boxes holds some two thousand texts: all of them
// fit, and the lot is dropped together once more are kept.
constexpr qsizetype kMaxKeptLayouts = 4096;
// A long text is laid out each time: few boxes hold one, and its layout
// would hold its weight in memory.
constexpr qsizetype kMaxKeptChars = 512;

struct Key {
    QString text;
    QFont font;
    int dpiX = 0;
    int dpiY = 0;
    double lineWidth = 0;
    LayoutWay way = LayoutWay::kTextBoxParagraph;
    int variant = 0;

    bool operator==(const Key& other) const {
        return dpiX == other.dpiX && dpiY == other.dpiY && lineWidth == other.lineWidth && way == other.way &&
               variant == other.variant && text == other.text && font == other.font;
    }
};

size_t qHash(const Key& key, size_t seed = 0) {
    return qHashMulti(seed, key.text, key.font, key.dpiX, key.dpiY, key.lineWidth, int(key.way), key.variant);
}

using KeptLayouts = platform::MemoCache<Key, std::shared_ptr<QTextLayout>, platform::WhenFull::DropAll>;

KeptLayouts& Kept() {
    static KeptLayouts kept(kMaxKeptLayouts);
    return kept;
}

std::shared_ptr<QTextLayout> Made(const QString& text, const QFont& font, const QPaintDevice* device,
                                  const LayOut& layOut) {
    // The device gives the font its size in pixels, as a painter on it does.
    auto layout = std::make_shared<QTextLayout>(text, font, device);
    // Else the layout lets its glyphs go at endLayout and shapes the text
    // again at every draw.
    layout->setCacheEnabled(true);
    layOut(*layout);
    return layout;
}

}  // namespace

std::shared_ptr<const QTextLayout> KeptLayout(const QString& text, const QFont& font, const QPaintDevice* device,
                                              double lineWidth, LayoutWay way, int variant, const LayOut& layOut) {
    if (text.size() > kMaxKeptChars || !device)
        return Made(text, font, device, layOut);
    return Kept().Get(Key{text, font, device->logicalDpiX(), device->logicalDpiY(), lineWidth, way, variant},
                      [&] { return Made(text, font, device, layOut); });
}

}  // namespace boxes
