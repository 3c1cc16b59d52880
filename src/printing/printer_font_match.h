#pragma once
// `MatchPrinterFontSize`: the printer font size at which text takes the
// same share of the bill's width on paper as it does on screen at zoom 1,
// whatever the printer's resolution and font rendering. A fixed test text
// is measured on screen in the box's font; its width, scaled from the
// canvas to the bill's width in twips, is the target the printer size is
// searched for (font_size_search.h).
//
// A search costs up to 512 printer measurements, and a bill asks for the
// same few fonts box after box, page after page: results are kept per
// printer, printer font, screen font and size, and bill width.
#include "platform/printing/drawing_surface.h"

#include <QFont>
#include <QHash>
#include <QString>

#include <functional>

namespace printing {

// Twelve full-width characters; measured on screen and on the printer,
// never printed.
extern const QString kFontMatchTestText;

// The bill as the canvas shows it at zoom 1 on the reference desk: the
// screen at scale 1 (platform::ReferenceScreen), whatever scale the
// desktop shows the window at. A scaled desktop lays the window out on
// fewer logical pixels and shows the fonts smaller; their widths, rounded
// to whole pixels, do not shrink in step, and the paper would follow the
// scale.
struct ScreenBill {
    double billWidthMm = 0.0;       // the bill's width ("Wid")
    double canvasWidthTwips = 0.0;  // the canvas's width on the reference desk
    // The box fonts' sizes there over those the window shows (1 at 100 %).
    double fontScale = 1.0;
};

// The width of text on screen in font, in twips (15 to a logical pixel).
using ScreenTextWidth = std::function<double(const QString& text, const QFont& font)>;

// The default: QFontMetricsF of the font on a 96 DPI surface of scale 1,
// which no desktop setting (font DPI, scale) changes.
double ScreenTextWidthAt96Dpi(const QString& text, const QFont& font);

// A box's font size as the window shows it, taken to the reference desk:
// rounded to hundredths as the format's loader rounds the sizes it
// scales, so that the size measured is the one that desk would show.
double ReferenceFontSize(double shownSize, double fontScale);

// The width on paper, in twips, that text measured screenWidthTwips wide
// on screen must have.
double FontMatchTarget(double screenWidthTwips, const ScreenBill& bill);

class PrinterFontMatcher {
public:
    explicit PrinterFontMatcher(ScreenTextWidth screenWidth = ScreenTextWidthAt96Dpi);

    // `MatchPrinterFontSize`(size, fontName, bold, factor) on printer, known
    // to the cache as printerName. size is the box's font size as the
    // window shows it; on the reference desk, × factor, it is the screen
    // size of the box's font fontName. The caller has set the printer's font name (and
    // italic, underline, strikethrough); the printer is left at the size
    // found, with bold set, in the scale mode it had. A bill without a
    // width on screen has no target: the printer then takes size as it is.
    double MatchPrinterFontSize(platform::DrawingSurface& printer, const QString& printerName,
                                const ScreenBill& bill, double size, const QString& fontName,
                                bool bold, double factor);

    // Measurements taken so far (the cost the cache saves).
    int PrinterMeasurements() const { return printerMeasurements_; }
    int ScreenMeasurements() const { return screenMeasurements_; }
    void ClearCache() { cache_.clear(); }

private:
    // What a match depends on: the printer and its resolution, the
    // printer font (the size aside, which the match sets), the screen font
    // and size, and the bill on screen. Kept as values: a key is looked up
    // for every box of every bill.
    struct Key {
        QString printerName;
        double dpi;
        QString family;
        bool italic, underline, strikeOut;
        QString fontName;
        bool bold;
        double screenSize;
        double billWidthMm;
        double canvasWidthTwips;
        bool operator==(const Key& other) const;
    };
    friend size_t qHash(const Key& key, size_t seed);

    double Search(platform::DrawingSurface& printer, double target);

    ScreenTextWidth screenWidth_;
    QHash<Key, double> cache_;
    int printerMeasurements_ = 0;
    int screenMeasurements_ = 0;
};

// The program's one matcher, measuring the real screen.
PrinterFontMatcher& SharedPrinterFontMatcher();

}  // namespace printing
