#pragma once
// `DrawPageGrid`: what the page canvas shows beneath the input boxes — the
// scanned blank bill stretched over the page, the millimetre ruler grid
// with its centimetre numbers, both or neither.
//
// The ruler is first planned as a list of lines and numbers in canvas
// twips (`PlanRulerGrid`), then painted in pixels by `PageBackdrop`; the
// printer can paint the same plan on paper.
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

class QPainter;

namespace boxes {

// Colours of the ruler, &HBBGGRR: orange at whole centimetres, light
// orange for the other lines every 2 mm.
constexpr qint32 kRulerCentimetreColor = 0x72FF;
constexpr qint32 kRulerMillimetreColor = 0x8DC0FF;
// The numbers are written in a font 15 pixels high (its whole text cell).
constexpr int kRulerTextCellPixels = 15;

struct RulerLine {
    bool vertical = true;
    double at = 0;  // twips from the canvas's left edge (vertical) or top
    bool centimetre = false;
    bool operator==(const RulerLine&) const = default;
};

// A centimetre number; (x, y) in whole twips is the top-left of its text.
struct RulerNumber {
    qint32 x = 0;
    qint32 y = 0;
    QString text;
    bool operator==(const RulerNumber&) const = default;
};

struct RulerGrid {
    std::vector<RulerLine> lines;  // vertical lines first, then horizontal
    std::vector<RulerNumber> numbers;
    bool operator==(const RulerGrid&) const = default;
};

// The ruler of a canvas canvasWidth x canvasHeight twips showing a page
// widthMm wide: a line every 2 mm up to the page width and height taken as
// whole millimetres, the centimetre numbers along the top and bottom (0
// included) and along the left and right (from 1). A canvas or page
// without width has no ruler.
RulerGrid PlanRulerGrid(double canvasWidth, double canvasHeight, double widthMm);

// Pixels of the canvas at the widget boundary: the screen's whole pixels.
int CanvasPixels(double twips);

// The painted backdrop of one canvas: its size in pixels, the background
// picture (null for none) and the ruler (none when off). Painting a part
// of it gives the same pixels as painting it whole, so the canvas can keep
// it in tiles.
class PageBackdrop {
public:
    PageBackdrop() = default;
    PageBackdrop(QSize pixels, QImage background, std::optional<RulerGrid> ruler);

    QSize Size() const { return size_; }
    bool ShowsBackground() const { return !background_.isNull(); }
    const std::optional<RulerGrid>& Ruler() const { return ruler_; }
    const QImage& Background() const { return background_; }

    // Paints the part `area` (pixels of the canvas) with the painter's
    // origin at the canvas's top-left corner. Nothing is drawn outside
    // the canvas.
    void Paint(QPainter& painter, const QRect& area) const;

private:
    void PaintBackground(QPainter& painter) const;
    void PaintLines(QPainter& painter, const QRect& area) const;
    void PaintNumbers(QPainter& painter) const;
    int LinePixel(double twips, int extent) const;

    QSize size_;
    QImage background_;
    std::optional<RulerGrid> ruler_;
};

}  // namespace boxes
