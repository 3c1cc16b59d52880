/*
 * Plans a millimetre ruler in twips and paints it, over an optional background picture, in pixels.
 * PlanRulerGrid fills a RulerGrid with lines and centimetre numbers; PageBackdrop holds that plan
 * with the picture and canvas size, and Paint draws any requested part in the order picture,
 * lines, numbers. Painting works in whole-canvas coordinates and leaves the cutting to the clip,
 * which is what makes separately painted parts join without seams.
 */
#include "boxes/page_grid.h"

#include "platform/geometry/screen_metrics.h"
#include "platform/runtime/vb_color.h"
#include "platform/runtime/vb_runtime.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>
#include <utility>

namespace boxes {
namespace {

constexpr int kLineSpacingMm = 2;
constexpr int kMmPerCm = 10;
// The numbers keep this far from the bottom and right edges, so that they
// stand inside the page; two-digit numbers need twice the room.
constexpr double kBottomNumberRise = 260;
constexpr double kRightNumberInsetOneDigit = 130;
constexpr double kRightNumberInsetTwoDigits = 260;

bool IsWholeCentimetre(qint32 mm) { return mm % kMmPerCm == 0; }

QString CentimetreText(qint32 mm) { return platform::NumText(mm / kMmPerCm); }

// Each position is multiplied out from i rather than summed, so rounding errors do not build up
// across the page. An odd size ends one short: 211 mm has its last line at 210.
void PlanLines(RulerGrid& grid, bool vertical, qint32 wholeMm, double twipsPerMm) {
    for (qint32 i = 0; i <= wholeMm; i += kLineSpacingMm)
        grid.lines.push_back({vertical, i * twipsPerMm, IsWholeCentimetre(i)});
}

void PlanTopAndBottomNumbers(RulerGrid& grid, qint32 wholeWidthMm, double twipsPerMm, double canvasHeight) {
    const qint32 bottom = platform::CLng(canvasHeight - kBottomNumberRise);
    // The step of 2 mm divides 10, so the loop meets every whole centimetre.
    for (qint32 i = 0; i <= wholeWidthMm; i += kLineSpacingMm) {
        if (!IsWholeCentimetre(i))
            continue;
        const qint32 x = platform::CLng(i * twipsPerMm);
        grid.numbers.push_back({x, 0, CentimetreText(i)});
        grid.numbers.push_back({x, bottom, CentimetreText(i)});
    }
}

void PlanSideNumbers(RulerGrid& grid, qint32 wholeHeightMm, double twipsPerMm, double canvasWidth) {
    // Starts past 0 because the top and bottom rows have already written the 0 in the left
    // corners.
    for (qint32 i = kLineSpacingMm; i <= wholeHeightMm; i += kLineSpacingMm) {
        if (!IsWholeCentimetre(i))
            continue;
        const qint32 y = platform::CLng(i * twipsPerMm);
        // At 90 mm the text is 9 and the inset 130; from 100 mm the text is 10 and the inset 260.
        // On a canvas 12000 wide the numbers start at 11870 and 11740.
        const double inset = i / kMmPerCm < 10 ? kRightNumberInsetOneDigit : kRightNumberInsetTwoDigits;
        grid.numbers.push_back({0, y, CentimetreText(i)});
        grid.numbers.push_back({platform::CLng(canvasWidth - inset), y, CentimetreText(i)});
    }
}

// The font description of the numbers gives only a cell height; Qt sizes
// fonts by their em, so take the largest size whose cell still fits.
const QFont& RulerFont() {
    // Built once, on first use; font metrics need the running GUI application, so do not call this
    // during static initialisation.
    static const QFont font = [] {
        QFont f;
        int pixels = kRulerTextCellPixels;
        f.setPixelSize(pixels);
        while (pixels > 1 && QFontMetrics(f).height() > kRulerTextCellPixels)
            f.setPixelSize(--pixels);
        return f;
    }();
    return font;
}

int TextPixels(qint32 twips) { return platform::CLng(platform::TwipsToPixels(twips)); }

}  // namespace

RulerGrid PlanRulerGrid(double canvasWidth, double canvasHeight, double widthMm) {
    RulerGrid grid;
    // Written as negated comparisons so that a NaN is turned away too.
    if (!(canvasWidth > 0) || !(widthMm > 0))
        return grid;
    const double twipsPerMm = canvasWidth / widthMm;
    const qint32 wholeWidthMm = platform::CLng(widthMm);
    // The page height is not passed in, so it follows from the canvas's shape: 12000 x 6000 twips
    // for 240 mm gives 120 mm. CLng throws when the result is beyond 32 bits, and the caller has
    // to handle that.
    const qint32 wholeHeightMm = platform::CLng(canvasHeight / canvasWidth * widthMm);
    PlanLines(grid, true, wholeWidthMm, twipsPerMm);
    PlanLines(grid, false, wholeHeightMm, twipsPerMm);
    PlanTopAndBottomNumbers(grid, wholeWidthMm, twipsPerMm, canvasHeight);
    PlanSideNumbers(grid, wholeHeightMm, twipsPerMm, canvasWidth);
    return grid;
}

int CanvasPixels(double twips) { return platform::TwipsToWholePixels(twips); }

PageBackdrop::PageBackdrop(QSize pixels, QImage background, std::optional<RulerGrid> ruler)
    : size_(pixels), background_(std::move(background)), ruler_(std::move(ruler)) {}

void PageBackdrop::Paint(QPainter& painter, const QRect& area) const {
    const QRect part = area & QRect(QPoint(0, 0), size_);
    if (part.isEmpty())
        return;
    painter.save();
    // The picture and the numbers are drawn without regard to the area, so this clip alone keeps
    // them inside it.
    painter.setClipRect(part);
    PaintBackground(painter);
    if (ruler_) {
        PaintLines(painter, part);
        PaintNumbers(painter);
    }
    painter.restore();
}

void PageBackdrop::PaintBackground(QPainter& painter) const {
    if (background_.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The target is the whole canvas even for a small part; scaling each part by itself would
    // sample the picture differently at the joins.
    painter.drawImage(QRect(QPoint(0, 0), size_), background_);
}

// The line at the page's far edge falls on the first pixel past the canvas;
// it is drawn on the last one instead, so that the page's edge shows.
int PageBackdrop::LinePixel(double twips, int extent) const {
    const int pixel = CanvasPixels(twips);
    // On a canvas 800 pixels wide, pixel 800 becomes 799; other pixels stay as they are.
    return pixel == extent ? extent - 1 : pixel;
}

void PageBackdrop::PaintLines(QPainter& painter, const QRect& area) const {
    const QColor centimetre = platform::VbColorToQColor(kRulerCentimetreColor);
    const QColor millimetre = platform::VbColorToQColor(kRulerMillimetreColor);
    for (const RulerLine& line : ruler_->lines) {
        const QColor& colour = line.centimetre ? centimetre : millimetre;
        if (line.vertical) {
            const int x = LinePixel(line.at, size_.width());
            // Lines outside the area are skipped for speed only, as the clip would hide them
            // anyway.
            if (x >= area.left() && x <= area.right())
                painter.fillRect(QRect(x, 0, 1, size_.height()), colour);
        } else {
            const int y = LinePixel(line.at, size_.height());
            if (y >= area.top() && y <= area.bottom())
                painter.fillRect(QRect(0, y, size_.width(), 1), colour);
        }
    }
}

void PageBackdrop::PaintNumbers(QPainter& painter) const {
    painter.setFont(RulerFont());
    painter.setPen(Qt::black);
    // drawText takes the baseline, while a planned number gives the top of its text, so the ascent
    // is added.
    const int ascent = QFontMetrics(RulerFont()).ascent();
    // No number is skipped by its position: one that straddles two tiles has to be drawn in both.
    for (const RulerNumber& number : ruler_->numbers)
        painter.drawText(QPoint(TextPixels(number.x), TextPixels(number.y) + ascent), number.text);
}

}  // namespace boxes
