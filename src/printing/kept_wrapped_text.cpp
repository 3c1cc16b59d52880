#include "printing/kept_wrapped_text.h"

#include "platform/memory/memo_cache.h"
#include "printing/wrap_units.h"
#include "printing/wrapped_text.h"

#include <QFont>
#include <QHash>

namespace printing {
namespace {

// A bill holds a few dozen texts; a batch repeats them over a few bills.
constexpr qsizetype kKeptLayouts = 1024;

const QString kLineHeightSample = QStringLiteral("钟");

// Everything the measurements depend on: the surface measures with the
// font's metrics at the device's resolution, in its scale.
struct LayoutKey {
    QString text;
    QFont font;
    double dpiX, dpiY;
    int scaleMode;
    double width, charSpacing;
    bool operator==(const LayoutKey& o) const {
        return width == o.width && charSpacing == o.charSpacing && scaleMode == o.scaleMode && dpiX == o.dpiX &&
               dpiY == o.dpiY && text == o.text && font == o.font;
    }
};

size_t qHash(const LayoutKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.text, key.font, key.width, key.charSpacing, key.scaleMode, key.dpiX, key.dpiY);
}

long long made = 0;

WrappedLayout LayOut(const platform::DrawingSurface& surface, const QString& text, double width,
                     double charSpacing) {
    ++made;
    WrappedLayout layout;
    layout.lineHeight = surface.TextHeight(kLineHeightSample);
    for (const QString& text : WrapTextLines(surface, text, width, charSpacing)) {
        WrappedLine line;
        line.text = text;
        line.characters = SplitCharacters(text);
        line.advances.reserve(size_t(line.characters.size()));
        for (const QString& ch : line.characters) line.advances.push_back(surface.TextWidth(ch));
        line.width = surface.TextWidth(text);
        line.count = CharacterCount(text);
        layout.lines.push_back(std::move(line));
    }
    return layout;
}

}  // namespace

std::shared_ptr<const WrappedLayout> KeptWrappedLayout(const platform::DrawingSurface& surface,
                                                       const QString& text, double width,
                                                       double charSpacing) {
    static platform::MemoCache<LayoutKey, std::shared_ptr<const WrappedLayout>, platform::WhenFull::DropAll> kept(
        kKeptLayouts);
    // A surface that cannot draw measures nothing: its lines are no one else's.
    if (!surface.IsActive())
        return std::make_shared<const WrappedLayout>(LayOut(surface, text, width, charSpacing));
    LayoutKey key{text, surface.Font(), surface.DpiX(), surface.DpiY(), surface.ScaleMode(), width, charSpacing};
    return kept.Get(std::move(key), [&] {
        return std::make_shared<const WrappedLayout>(LayOut(surface, text, width, charSpacing));
    });
}

long long WrappedLayoutsMade() { return made; }

}  // namespace printing
