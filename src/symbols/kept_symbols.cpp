#include "symbols/kept_symbols.h"

#include "platform/memory/memo_cache.h"
#include "symbols/qr_text.h"

namespace symbols {
namespace {

// A format's picture boxes, each on the canvas and on the page: a bill
// holds a few symbols, a crowded one a few dozen.
constexpr qsizetype kKeptPerKind = 64;

SymbolsMade& Made() {
    static SymbolsMade made;
    return made;
}

// The symbols of one kind, by key; the one used longest ago makes room.
template <typename Key, typename Value>
using Kept = platform::MemoCache<Key, Value, platform::WhenFull::DropLeastRecent>;

// A text and the width it is made for; the width compared exactly, as the
// making reads it.
struct TextAtWidth {
    QString text;
    double width;
    bool operator==(const TextAtWidth& other) const { return width == other.width && text == other.text; }
};

QRCode& Encoder() {
    static QRCode encoder;
    return encoder;
}

}  // namespace

std::shared_ptr<const KeptQr> KeptQrSymbol(const QString& text) {
    static Kept<QString, std::shared_ptr<const KeptQr>> kept(kKeptPerKind);
    return kept.Get(text, [&text] {
        ++Made().qr;
        auto made = std::make_shared<KeptQr>();
        made->symbol = EncodeQRText(Encoder(), text).symbol;
        made->tooLong = ValidateQRText(text).has_value();
        return std::shared_ptr<const KeptQr>(std::move(made));
    });
}

double KeptCode39Fit(const QString& text, double targetWidth) {
    static Kept<TextAtWidth, double> kept(kKeptPerKind);
    return kept.Get({text, targetWidth}, [&] {
        ++Made().code39Fits;
        return FitCode39Width(text, targetWidth);
    });
}

std::shared_ptr<const Code39Layout> KeptCode39Layout(const QString& text, double narrow) {
    static Kept<TextAtWidth, std::shared_ptr<const Code39Layout>> kept(kKeptPerKind);
    return kept.Get({text, narrow}, [&] {
        ++Made().code39Layouts;
        return std::make_shared<const Code39Layout>(LayoutCode39(text, narrow));
    });
}

SymbolsMade SymbolsMadeSoFar() { return Made(); }

}  // namespace symbols
