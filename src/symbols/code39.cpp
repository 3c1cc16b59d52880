#include "symbols/code39.h"

#include "platform/printing/drawing_surface.h"
#include "platform/runtime/vb_runtime.h"
#include "symbols/kept_symbols.h"

#include <QStringList>
#include <QVarLengthArray>

#include <array>
#include <cmath>
#include <vector>

namespace symbols {

const QString kCode39InvalidMessage = QStringLiteral(
    "要打印的条形码字符串中包含无效字符！当前版本只支持字符0-9,A-Z,-,%,$和*");

namespace {

// ISO/IEC 16388, bars 1-5 then spaces 1-4. The four families of ten share
// their bars and differ in the one wide space; "%" and "$" have three wide
// spaces and narrow bars.
constexpr std::array<const char*, 40> kPatterns = {
    "001100100", "100010100", "010010100", "110000100", "001010100",  // 0-4
    "101000100", "011000100", "000110100", "100100100", "010100100",  // 5-9
    "100010010", "010010010", "110000010", "001010010", "101000010",  // A-E
    "011000010", "000110010", "100100010", "010100010", "001100010",  // F-J
    "100010001", "010010001", "110000001", "001010001", "101000001",  // K-O
    "011000001", "000110001", "100100001", "010100001", "001100001",  // P-T
    "100011000", "010011000", "110001000", "001011000", "101001000",  // U-Y
    "011001000", "000111000", "000000111", "000001110", "001101000",  // Z - % $ *
};

constexpr char kStartStop = '*';

// Positions are whole twips, halves to even. Fitted narrow widths are
// whole already, and the fit measures often: those skip the conversion.
double Round(double v) {
    if (v == std::trunc(v)) return v;
    const auto rounded = platform::TryCLng(v);
    return rounded ? *rounded : v;
}

// Lays out one character at x, handing each bar to onBar(x, width), and
// returns the position after its gap.
template <typename OnBar>
double LayOutCharacter(const char* pattern, double x, double n, double w, OnBar&& onBar) {
    for (int k = 0; k < 5; ++k) {
        const bool wideBar = pattern[k] == '1';
        onBar(x, wideBar ? w : n);
        x = wideBar ? x + w : Round(x + n);
        if (k < 4) {
            const bool wideSpace = pattern[k + 5] == '1';
            x = wideSpace ? x + w : Round(x + n);
        }
    }
    return Round(x + n);  // the gap between characters is one narrow element
}

// The prepared text as patterns, up to its first invalid character.
struct Prepared {
    QString text;
    QVarLengthArray<const char*, 64> patterns;
    std::optional<int> invalidAt;
};

Prepared Prepare(const QString& text) {
    Prepared prepared{PrepareCode39Text(text), {}, std::nullopt};
    for (int i = 0; i < prepared.text.size(); ++i) {
        const int index = Code39Index(prepared.text.at(i));
        if (index < 0) {
            prepared.invalidAt = i;
            break;
        }
        prepared.patterns.append(kPatterns[static_cast<size_t>(index)]);
    }
    return prepared;
}

// The fit measures a text some twenty times: no bars are kept here.
double Measure(const Prepared& prepared, double narrow) {
    const double w = Round(narrow * 3);
    double x = 0.0;
    for (const char* pattern : prepared.patterns)
        x = LayOutCharacter(pattern, x, narrow, w, [](double, double) {});
    return x;
}

}  // namespace

QString Code39Pattern(int index) {
    if (index < 0 || index >= static_cast<int>(kPatterns.size())) return {};
    return QString::fromLatin1(kPatterns[static_cast<size_t>(index)]);
}

int Code39Index(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'Z') return u - u'A' + 10;
    switch (u) {
    case u'-': return 36;
    case u'%': return 37;
    case u'$': return 38;
    case u'*': return 39;
    default: return -1;
    }
}

QString PrepareCode39Text(const QString& text) {
    if (text.isEmpty()) return {};
    QString s = text.toUpper();
    if (!s.startsWith(QLatin1Char(kStartStop))) s.prepend(QLatin1Char(kStartStop));
    if (!s.endsWith(QLatin1Char(kStartStop))) s.append(QLatin1Char(kStartStop));
    return s;
}

SymbolError ValidateCode39Text(const QString& text) {
    for (const QChar c : text.toUpper())
        if (Code39Index(c) < 0) return kCode39InvalidMessage;
    return std::nullopt;
}

Code39Layout LayoutCode39(const QString& text, double narrow) {
    const Prepared prepared = Prepare(text);
    Code39Layout layout;
    layout.text = prepared.text;
    layout.invalidAt = prepared.invalidAt;
    layout.bars.reserve(prepared.patterns.size() * 5);
    layout.charX.reserve(prepared.patterns.size());
    const double w = Round(narrow * 3);
    double x = 0.0;
    for (const char* pattern : prepared.patterns) {
        layout.charX.append(x);
        x = LayOutCharacter(pattern, x, narrow, w, [&layout](double barX, double width) {
            layout.bars.append({barX, width});
        });
    }
    layout.width = x;
    return layout;
}

double MeasureCode39(const QString& text, double narrow) {
    return Measure(Prepare(text), narrow);
}

double FitCode39Width(const QString& text, double targetWidth) {
    if (text.isEmpty()) return 0.0;
    const Prepared prepared = Prepare(text);
    // Double from 5 until the symbol reaches the target (10 to 5120)...
    double b = 5.0;
    for (int tries = 0; tries < 10; ++tries) {
        b *= 2.0;
        if (Measure(prepared, b) >= targetWidth) break;
    }
    // ...then the largest whole width below it that fits, 0 when none does.
    // Stepping down a twip at a time finds the same width; the width grows
    // with the narrow width, so halving the range finds it in a dozen
    // measurements instead of up to 5120.
    double fits = 0.0;
    double above = Round(b);  // the first width not tried, as it never fits here
    while (above - fits > 1.0) {
        const double middle = std::floor((fits + above) / 2);
        if (Measure(prepared, middle) <= targetWidth)
            fits = middle;
        else
            above = middle;
    }
    return fits;
}

SymbolError DrawCode39(platform::DrawingSurface& surface, const QString& text, double x,
                       double y, double h, double narrow, double fontSize, bool showText,
                       const QString& fontName) {
    using namespace platform;
    if (text.isEmpty()) return std::nullopt;
    SurfaceStateKeeper keep(surface);
    surface.SetScaleMode(kScaleTwips);
    surface.SetDrawWidth(1);
    if (!fontName.isEmpty()) surface.SetFontName(fontName);
    surface.SetFontSize(fontSize);  // a refused size (0) keeps the old one
    surface.SetDrawMode(kDrawModeCopyPen);
    surface.SetDrawStyle(kDrawStyleSolid);

    const bool withText = fontSize > 0 && showText;
    const double x0 = Round(surface.ScaleX(x, kScaleMillimeters, kScaleTwips));
    const double y0 = Round(surface.ScaleY(y, kScaleMillimeters, kScaleTwips));
    double h0 = Round(surface.ScaleY(h, kScaleMillimeters, kScaleTwips));
    if (withText) h0 = Round(h0 - surface.TextHeight(text.toUpper()));

    const std::shared_ptr<const Code39Layout> kept = KeptCode39Layout(text, narrow);
    const Code39Layout& layout = *kept;
    bool drawn = true;
    for (const Code39Bar& bar : layout.bars) {
        if (bar.width <= 0) continue;  // narrow width 0 draws no bars
        drawn &= surface.Line(x0 + bar.x, y0, x0 + bar.x + bar.width, y0 + h0, 0, true, true);
    }
    if (withText) {  // each character over its own bars
        QStringList characters;
        std::vector<double> lefts;
        for (int i = 0; i < layout.charX.size(); ++i) {
            characters.append(layout.text.mid(i, 1));
            lefts.push_back(x0 + layout.charX.at(i));
        }
        surface.SetCurrentY(y0 + h0);
        drawn &= surface.PrintCharactersAt(characters, lefts);
    }
    if (layout.invalidAt) return kCode39InvalidMessage;
    if (!drawn) return surface.LastError();
    return std::nullopt;
}

}  // namespace symbols
