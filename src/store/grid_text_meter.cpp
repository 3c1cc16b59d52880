#include "store/grid_text_meter.h"

#include "platform/geometry/screen_metrics.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <algorithm>
#include <memory>

namespace store {
namespace {

// Without a window system there are no font metrics; a rough size of a
// 9-point character keeps fitting meaningful (wide characters twice as
// wide).
double GuessedAdvance(char32_t c) { return c >= 0x2E80 ? 180.0 : 90.0; }

bool HasFonts() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

std::unique_ptr<FontTextMeter>& MainMeter() {
    static std::unique_ptr<FontTextMeter> meter;
    return meter;
}

}  // namespace

FontTextMeter::FontTextMeter(const QFont& font) : font_(font), advance_(new float[0x10000]) {
    std::fill_n(advance_.get(), 0x10000, -1.0f);
}

double FontTextMeter::Measure(char16_t c) const {
    const float width = HasFonts() ? float(platform::PixelsToTwips(QFontMetricsF(font_).horizontalAdvance(QChar(c))))
                                   : float(GuessedAdvance(c));
    // A lone surrogate is measured each time, so that the fast path never
    // meets half of a pair.
    if (!QChar::isSurrogate(c))
        advance_[c] = width;
    return width;
}

// A character outside the BMP (a surrogate pair) is measured whole.
double FontTextMeter::ClusterAdvance(const QString& cluster) const {
    auto it = clusters_.constFind(cluster);
    if (it != clusters_.constEnd())
        return *it;
    const double width = HasFonts() ? platform::PixelsToTwips(QFontMetricsF(font_).horizontalAdvance(cluster))
                                    : GuessedAdvance(cluster.toUcs4().value(0));
    clusters_.insert(cluster, width);
    return width;
}

double FontTextMeter::TextWidth(const QString& text) const {
    // Most texts are one line of characters measured before: their
    // advances added in one pass without a test on each. A line break or a
    // character not yet measured (advance below zero) takes the full walk.
    const qsizetype n = text.size();
    const char16_t* s = reinterpret_cast<const char16_t*>(text.constData());
    double sum = 0;
    float least = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const float known = advance_[s[i]];
        sum += known;
        least = std::min(least, known);
    }
    return least >= 0 ? sum : MeasureLines(text);
}

double FontTextMeter::MeasureLines(const QString& text) const {
    double widest = 0;
    double line = 0;
    const qsizetype n = text.size();
    const char16_t* s = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        const float known = advance_[c];
        if (known >= 0) {
            line += known;
        } else if (c == u'\n' || c == u'\r') {
            widest = std::max(widest, line);
            line = 0;
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
            line += ClusterAdvance(text.mid(i, 2));
            ++i;
        } else {
            line += Measure(c);
        }
    }
    return std::max(widest, line);
}

const GridTextMeter& MainFormTextMeter() {
    if (!MainMeter()) {
        const QFont font = HasFonts() ? QGuiApplication::font() : QFont();
        MainMeter() = std::make_unique<FontTextMeter>(font);
    }
    return *MainMeter();
}

void SetMainFormFont(const QFont& font) { MainMeter() = std::make_unique<FontTextMeter>(font); }

}  // namespace store
