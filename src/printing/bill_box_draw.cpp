#include "printing/bill_box_draw.h"

#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "platform/runtime/vb_runtime.h"
#include "printing/cell_text.h"
#include "printing/spacing_align.h"
#include "printing/wrapped_text.h"
#include "symbols/barcode_standard.h"

#include <QStringList>

namespace printing {
namespace {

constexpr double kTpm = platform::kTwipsPerMm;
constexpr double kMinShrinkPoints = 2.0;

QString Cell(const BillBox& box, int col) { return box.cells.value(col); }
double Number(const BillBox& box, int col) { return platform::CDbl(Cell(box, col)); }
bool Flag(const BillBox& box, int col) { return !Cell(box, col).isEmpty(); }

// Position of a stored point, in twips on the paper.
QPointF Place(const BoxDrawContext& c, double xMm, double yMm) {
    const QPointF shifted(xMm * kTpm - c.shiftTwips.x(), yMm * kTpm - c.shiftTwips.y());
    return ShiftForPaperFeed(shifted, c.billTwips, c.printerTwips, c.page.options.feed);
}

// Font name, bold, colour, style, then the size: check boxes print the
// tick at the stored size, every other kind at the size that takes the
// same share of the bill as on screen.
void SetBoxFont(const BoxDrawContext& c, const BillBox& box) {
    platform::DrawingSurface& s = c.surface;
    s.SetFontName(Cell(box, boxes::kColFName));
    s.SetFontBold(Flag(box, boxes::kColFBold));
    s.SetForeColor(box.color);
    s.SetFontItalic(Flag(box, boxes::kColFItalic));
    s.SetFontUnderline(Flag(box, boxes::kColFUnderline));
    s.SetFontStrikethru(Flag(box, boxes::kColFStrikethru));
    const double stored = Number(box, boxes::kColFSize);
    if (box.kind == boxes::kCheckBox) {
        s.SetFontSize(platform::CSng(Cell(box, boxes::kColFSize)));
        return;
    }
    SharedPrinterFontMatcher().MatchPrinterFontSize(s, c.printerName, c.page.screen, stored,
                                                   s.FontName(), s.Font().bold(), 1.0);
}

void DrawText(const BoxDrawContext& c, const BillBox& box, QPointF at, double w, double s,
              double lineSpacing, qint16 alignment) {
    // A type beyond a Long (a damaged store) is read as a cell with no number.
    const BoxRouting routing =
        RouteOfDataType(platform::TryCLng(platform::Fix(platform::Val(Cell(box, boxes::kColCash)))).value_or(0));
    switch (routing.route) {
    case BoxRoute::kNothing:
        return;
    case BoxRoute::kDigitCells:
        PrintDigitCells(c.surface, box.content, at.x(), at.y(), w, routing.cells);
        return;
    case BoxRoute::kCellText:
        PrintCellText(c.surface, box.content, at.x(), at.y(), w, routing.cells, alignment);
        return;
    case BoxRoute::kWrapped:
        PrintWrappedText(c.surface, box.content, at.x(), at.y(), w, s, lineSpacing, alignment);
        return;
    }
}

// A ".jpg" content is the picture the box loaded, stretched over the box;
// anything else a symbol of the format's standard, its caption at the
// stored size matched to the printer (the box's zoomed size would make the
// paper depend on the zoom).
void DrawPicture(const BoxDrawContext& c, const BillBox& box, QPointF at, double w, double h) {
    if (symbols::IsPictureContent(box.content)) {
        c.surface.PaintPicture(box.picture, at.x(), at.y(), w, h);
        return;
    }
    symbols::SymbolBox where;
    where.x = at.x() / kTpm;
    where.y = at.y() / kTpm;
    where.w = w / kTpm;
    where.h = h / kTpm;
    where.fontSize = symbols::SymbolFontSize(Number(box, boxes::kColFSize), c.surface.FontSize());
    where.fontName = Cell(box, boxes::kColFName);
    symbols::DrawSymbol(c.surface, c.page.options.barcodeStandard, box.content, where);
}

void DrawLine(const BoxDrawContext& c, const BillBox& box) {
    const QPointF from = Place(c, Number(box, boxes::kColX), Number(box, boxes::kColY));
    const QPointF to = Place(c, Number(box, boxes::kColW), Number(box, boxes::kColH));
    platform::DrawingSurface& s = c.surface;
    s.SetScaleMode(platform::kScaleTwips);
    s.SetDrawStyle(platform::CInt(Number(box, boxes::kColCash)) - 1);
    s.SetDrawWidth(platform::CInt(Number(box, boxes::kColFSize)));
    s.Line(from.x(), from.y(), to.x(), to.y(), box.color);
}

}  // namespace

BoxRouting RouteOfDataType(qint32 f) {
    if (f >= 1 && f <= 99) return {BoxRoute::kDigitCells, f};
    if (f >= 301 && f <= 399) return {BoxRoute::kDigitCells, f};
    if (f == 109) return {BoxRoute::kCellText, 6};  // postcode
    if (f >= 201 && f <= 299) return {BoxRoute::kCellText, f - 200};
    if ((f >= 134 && f <= 200) || f == 300 || f >= 400) return {BoxRoute::kNothing, 0};
    return {BoxRoute::kWrapped, 0};
}

void ShrinkFontToFit(platform::DrawingSurface& surface, const QString& text, double width,
                     double charSpacing) {
    QString widest;
    double widestWidth = 0.0;
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        const double lineWidth = SpacedLineWidth(surface, line, charSpacing);
        if (lineWidth > widestWidth) {
            widest = line;
            widestWidth = lineWidth;
        }
    }
    if (widestWidth <= 0.0) return;
    double size = platform::RoundHalfEven(surface.FontSize(), 1);
    for (int round = 0; round < 101; ++round) {
        if (SpacedLineWidth(surface, widest, charSpacing) <= width) return;
        // A printer may round a size to one it has: walk down until a
        // smaller size takes effect.
        for (int step = 0; step < 31 && size > kMinShrinkPoints; ++step) {
            size = platform::RoundHalfEven(size - 0.1, 1);
            surface.SetFontSize(size);
            if (size >= surface.FontSize()) break;
        }
        surface.SetFontSize(size);
        if (size <= kMinShrinkPoints) return;
    }
}

void DrawBillBox(const BoxDrawContext& c, const BillBox& box) {
    if (box.kind == boxes::kLineBox) {
        DrawLine(c, box);
        return;
    }
    if (box.content.isEmpty()) return;  // sets no font: the next box is not affected
    const QPointF at = Place(c, Number(box, boxes::kColX), Number(box, boxes::kColY));
    SetBoxFont(c, box);
    const double w = Number(box, boxes::kColW) * kTpm;
    const double h = Number(box, boxes::kColH) * kTpm;
    const double s = Number(box, boxes::kColS) * kTpm;
    const double l = Number(box, boxes::kColL);
    qint16 alignment = GetTextAlignment(l);
    const double lineSpacing = GetLineSpacing(l) * kTpm;
    if (c.page.options.autoShrink && (box.kind == boxes::kTextBox || box.kind == boxes::kLabelBox))
        ShrinkFontToFit(c.surface, box.content, w, s);
    const double f = platform::Fix(platform::Val(Cell(box, boxes::kColCash)));
    if (f == 114 || f == 121) alignment = kAlignRight;  // capital amounts in digits
    if (box.kind == boxes::kPictureBox)
        DrawPicture(c, box, at, w, h);
    else
        DrawText(c, box, at, w, s, lineSpacing, alignment);
}

}  // namespace printing
