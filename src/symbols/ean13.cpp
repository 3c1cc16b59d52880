#include "symbols/ean13.h"

#include "platform/printing/drawing_surface.h"
#include "platform/runtime/vb_runtime.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <vector>

namespace symbols {

namespace {

// ISO/IEC 15420: the right-hand (R) codes of the digits; the left-hand
// codes are their inverses (L) and their mirror images (G).
constexpr std::array<const char*, 10> kRCodes = {
    "1110010", "1100110", "1101100", "1000010", "1011100",
    "1001110", "1010000", "1000100", "1001000", "1110100",
};

// The code sets of digits 2-7 chosen by the first digit: "1" L, "0" G.
constexpr std::array<const char*, 10> kParity = {
    "111111", "110100", "110010", "110001", "101100",
    "100110", "100011", "101010", "101001", "100101",
};

const QString kDigitFont = QStringLiteral("宋体");
constexpr double kFirstDigitGap = 15.0;  // twips between first digit and bars
constexpr double kBarsAboveDigits = 30.0;  // twips the data bars end above them

// Positions are whole twips, halves to even.
double Round(double v) {
    const auto rounded = platform::TryCLng(v);
    return rounded ? *rounded : v;
}

int DigitAt(const QString& digits, int i) { return digits.at(i).unicode() - u'0'; }

QString RCode(int digit) { return QString::fromLatin1(kRCodes[static_cast<size_t>(digit)]); }
QString LCode(int digit) { return InvertBits(RCode(digit)); }
QString GCode(int digit) {
    QString g = RCode(digit);
    std::reverse(g.begin(), g.end());
    return g;
}

bool IsGuardRun(int i, int last) {
    return i <= 2 || i >= last - 2 || i == 28 || i == 30;
}

}  // namespace

int EAN13CheckDigit(const QString& twelveDigits) {
    int sum = 0;
    int weight = 3;  // the rightmost digit weighs 3, then 1, 3, ...
    for (int i = twelveDigits.size() - 1; i >= 0; --i) {
        sum += weight * DigitAt(twelveDigits, i);
        weight = 4 - weight;
    }
    return sum % 10 == 0 ? 0 : 10 - sum % 10;
}

QString NormalizeEAN13(const QString& text) {
    QString digits;
    for (const QChar c : text.left(13))
        if (c >= u'0' && c <= u'9') digits.append(c);
    digits = digits.rightJustified(12, u'0').left(12);
    return digits + QString::number(EAN13CheckDigit(digits));
}

QString InvertBits(const QString& bits) {
    QString inverted = bits;
    for (QChar& c : inverted) {
        if (c == u'0') c = u'1';
        else if (c == u'1') c = u'0';
    }
    return inverted;
}

QString EncodeEAN13(const QString& text) {
    const QString digits = NormalizeEAN13(text);
    const char* parity = kParity[static_cast<size_t>(DigitAt(digits, 0))];
    QString modules = QStringLiteral("101");
    for (int i = 1; i <= 6; ++i)
        modules += parity[i - 1] == '1' ? LCode(DigitAt(digits, i)) : GCode(DigitAt(digits, i));
    modules += QStringLiteral("01010");
    for (int i = 7; i <= 12; ++i) modules += RCode(DigitAt(digits, i));
    modules += QStringLiteral("101");
    return modules;
}

QVector<qint16> EAN13Runs(const QString& modules) {
    QVector<qint16> runs;
    for (int i = 0; i < modules.size();) {
        int j = i;
        while (j < modules.size() && modules.at(j) == modules.at(i)) ++j;
        const auto length = static_cast<qint16>(j - i);
        runs.append(modules.at(i) == u'1' ? static_cast<qint16>(10 + length) : length);
        i = j;
    }
    return runs;
}

SymbolError DrawEAN13(platform::DrawingSurface& surface, const QString& text, double x,
                      double y, double h, double w, double fontSize, bool showText) {
    using namespace platform;
    if (text.isEmpty()) return std::nullopt;
    SurfaceStateKeeper keep(surface);
    surface.SetScaleMode(kScaleTwips);
    surface.SetDrawWidth(1);
    surface.SetFontName(kDigitFont);
    surface.SetFontSize(fontSize);  // a refused size (0) keeps the old one
    surface.SetDrawMode(kDrawModeCopyPen);
    surface.SetDrawStyle(kDrawStyleSolid);

    const QString digits = NormalizeEAN13(text);
    const QString modules = EncodeEAN13(digits);
    const double widthTwips = surface.ScaleX(w, kScaleMillimeters, kScaleTwips);
    const double digitWidth = surface.TextWidth(QStringLiteral("9"));
    const double module = (widthTwips - digitWidth - kFirstDigitGap) / 95;
    const double x0 = Round(surface.ScaleX(x, kScaleMillimeters, kScaleTwips));
    const double y0 = Round(surface.ScaleY(y, kScaleMillimeters, kScaleTwips));
    double h0 = Round(surface.ScaleY(h, kScaleMillimeters, kScaleTwips));
    const bool withTextRow = fontSize > 0 && showText;
    if (withTextRow) h0 = Round(h0 - surface.TextHeight(digits));
    const bool printDigits = fontSize >= 2 && showText;

    bool drawn = true;
    if (printDigits) {
        surface.SetCurrentX(x0);
        surface.SetCurrentY(y0 + h0);
        drawn &= surface.Print(digits.left(1), false);
    }

    const QVector<qint16> runs = EAN13Runs(modules);
    const int last = static_cast<int>(runs.size()) - 1;
    const double start = Round(x0 + digitWidth + kFirstDigitGap);
    // Guard bars reach half a digit into the text row; without a row they
    // stop at the box's bottom rather than run below it.
    const double guardBottom =
        withTextRow ? y0 + h0 + surface.TextHeight(QStringLiteral("0")) / 2 : y0 + h0;
    const double barBottom = y0 + h0 - kBarsAboveDigits;
    // Each run begins at its own exact place, rounded once. Rounded from
    // the rounded start of the run before, the half twips added up over
    // the 59 runs, and with some fonts' digit width the end guard ran past
    // the box by a few pixels.
    int modulesBefore = 0;
    for (int i = 0; i <= last; ++i) {
        const int length = runs.at(i) % 10;
        const double xb = Round(start + module * modulesBefore);
        if (runs.at(i) > 10)
            drawn &= surface.Line(xb, y0, xb + module * length,
                                  IsGuardRun(i, last) ? guardBottom : barBottom, 0, true, true);
        modulesBefore += length;
    }

    if (printDigits) {
        // Twelve digits share the 86 modules between the guards.
        const double pitch = (widthTwips - digitWidth - kFirstDigitGap - 9 * module) / 12;
        double pos = start + 3 * module + (pitch - surface.TextWidth(QStringLiteral("0"))) / 2;
        QStringList characters;
        std::vector<double> lefts;
        for (int i = 1; i <= 12; ++i) {
            characters.append(digits.mid(i, 1));
            lefts.push_back(pos);
            pos += pitch;
            if (i == 6) pos += 3 * module;  // across the centre guard
        }
        surface.SetCurrentY(y0 + h0);
        drawn &= surface.PrintCharactersAt(characters, lefts);
    }
    if (!drawn) return surface.LastError();
    return std::nullopt;
}

}  // namespace symbols
