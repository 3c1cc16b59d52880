#include "printing/label_cell.h"

#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "platform/grid/grid_model.h"
#include "platform/runtime/vb_runtime.h"
#include "printing/label_box_text.h"
#include "printing/label_picture_file.h"
#include "printing/label_text.h"
#include "symbols/barcode_standard.h"

#include <algorithm>
#include <exception>

namespace printing {
namespace {

constexpr double kTpm = platform::kTwipsPerMm;
// The paper path of a centring feeder is this wide: the sheet sits in its
// middle.
constexpr double kFeedPathMm = 210.0;
// A screen pixel is this many printer pixels when a line's width goes to
// paper: the printed lines keep the weight they have on screen.
constexpr double kPrinterPixelsPerScreenPixel = 8.0;

// One cell as both surfaces draw it, in twips of the surface: the corner,
// the twips of cell per millimetre of the bill (the format stretched to
// the cell's shape), and the cell's width over the bill's, which scales
// line widths. The bill is the canvas at zoom 1, so the screen's zoom
// changes nothing here.
struct CellFrame {
    double x = 0, y = 0;
    double sx = 0, sy = 0;
    double ratio = 0;
};

// How the surface takes sizes: the preview divides font sizes by r, paper
// matches them to the printer.
struct SurfaceKind {
    bool paper = false;
    double reduction = 1.0;
    LabelPaperFont font;
};

double Column(const LabelBox& box, int col) { return platform::Val(box.bill.cells.value(col)); }

bool FrameOf(const LabelTemplate& format, QRectF cellTwips, CellFrame& frame) {
    if (!(format.widthMm > 0) || !(format.heightMm > 0)) return false;
    frame.x = cellTwips.x();
    frame.y = cellTwips.y();
    frame.sx = cellTwips.width() / format.widthMm;
    frame.sy = cellTwips.height() / format.heightMm;
    frame.ratio = frame.sx / kTpm;
    return true;
}

// A picture block transfer on the preview lands on whole pixels.
QRectF OnWholePixels(const platform::DrawingSurface& surface, QRectF twips) {
    const double px = surface.PixelsPerUnitX();
    const double py = surface.PixelsPerUnitY();
    if (!(px > 0) || !(py > 0)) return twips;
    const auto snap = [](double v, double per) { return platform::RoundHalfEven(v * per) / per; };
    return QRectF(snap(twips.x(), px), snap(twips.y(), py), snap(twips.width(), px),
                  snap(twips.height(), py));
}

void DrawBackground(platform::DrawingSurface& surface, const LabelTemplate& format,
                    const SurfaceKind& kind, QRectF cellTwips) {
    if (format.background.isNull()) return;
    const QRectF at = kind.paper ? cellTwips : OnWholePixels(surface, cellTwips);
    surface.PaintPicture(format.background, at.x(), at.y(), at.width(), at.height());
}

void DrawLine(platform::DrawingSurface& surface, const LabelBox& box, const SurfaceKind& kind,
              const CellFrame& f) {
    const double width = Column(box, boxes::kColFSize) * f.ratio;
    surface.SetDrawStyle(platform::CInt(Column(box, boxes::kColCash) - 1));
    surface.SetDrawWidth(std::max<int>(
        1, platform::CInt(kind.paper ? width * kPrinterPixelsPerScreenPixel : width)));
    if (kind.paper) surface.SetDrawMode(platform::kDrawModeCopyPen);
    surface.Line(f.x + f.sx * Column(box, boxes::kColX), f.y + f.sy * Column(box, boxes::kColY),
                 f.x + f.sx * Column(box, boxes::kColW), f.y + f.sy * Column(box, boxes::kColH),
                 box.bill.color);
}

// A ".JPG" is the file itself, stretched over the box; a file that is not
// there draws nothing. Paper takes whole millimetres.
void DrawPictureFile(platform::DrawingSurface& surface, const QString& path,
                     const SurfaceKind& kind, QRectF boxTwips) {
    const QImage* picture = LabelPictureFile(path);
    if (picture == nullptr) return;
    QRectF at = boxTwips;
    if (kind.paper) {
        at.setWidth(platform::RoundHalfEven(boxTwips.width() / kTpm) * kTpm);
        at.setHeight(platform::RoundHalfEven(boxTwips.height() / kTpm) * kTpm);
    } else {
        at = OnWholePixels(surface, boxTwips);
    }
    surface.PaintPicture(*picture, at.x(), at.y(), at.width(), at.height());
}

// The caption of a symbol follows column 12 (the size at zoom 1), never
// the box's size on the zoomed canvas.
double SymbolCaptionSize(platform::DrawingSurface& surface, const LabelBox& box,
                         const SurfaceKind& kind) {
    const double stored = Column(box, boxes::kColFSize);
    if (stored <= 2) return 0.0;
    // The caption takes the box's colour and font styles on both surfaces,
    // not what the box drawn before left behind.
    SetLabelFont(surface, box);
    if (!kind.paper) return kind.reduction > 0 ? stored / kind.reduction : 0.0;
    const double matched = SharedPrinterFontMatcher().MatchPrinterFontSize(
        surface, kind.font.printerName, kind.font.screen, stored,
        box.bill.cells.value(boxes::kColFName), surface.Font().bold(), kind.font.fontFactor);
    return symbols::SymbolFontSize(stored, matched);
}

void DrawPicture(platform::DrawingSurface& surface, const LabelTemplate& format,
                 const LabelBox& box, const SurfaceKind& kind, const QString& text,
                 QRectF boxTwips) {
    if (symbols::IsPictureContent(text)) {
        DrawPictureFile(surface, text, kind, boxTwips);
        return;
    }
    symbols::SymbolBox where;
    where.x = boxTwips.x() / kTpm;
    where.y = boxTwips.y() / kTpm;
    where.w = boxTwips.width() / kTpm;
    where.h = boxTwips.height() / kTpm;
    where.fontSize = SymbolCaptionSize(surface, box, kind);
    where.fontName = box.bill.cells.value(boxes::kColFName);
    symbols::DrawSymbol(surface, format.barcodeStandard, text, where);
    surface.SetScaleMode(platform::kScaleTwips);
}

void DrawText(platform::DrawingSurface& surface, const LabelBox& box, const SurfaceKind& kind,
              const QString& text, QRectF boxTwips) {
    if (kind.paper) {
        PrintLabelText(surface, kind.font, text, box, boxTwips.width(), boxTwips.x(),
                       boxTwips.y());
        return;
    }
    surface.SetCurrentX(boxTwips.x());
    surface.SetCurrentY(boxTwips.y());
    DrawLabelText(surface, text, box, boxTwips.width(), kind.reduction);
}

void DrawBox(platform::DrawingSurface& surface, const LabelTemplate& format, const LabelBox& box,
             const SurfaceKind& kind, const CellFrame& f, const QString& text) {
    if (box.bill.kind == boxes::kLineBox) {
        DrawLine(surface, box, kind, f);
        return;
    }
    if (text.isEmpty()) return;
    const QRectF at(f.x + f.sx * Column(box, boxes::kColX), f.y + f.sy * Column(box, boxes::kColY),
                    f.sx * Column(box, boxes::kColW), f.sy * Column(box, boxes::kColH));
    if (box.bill.kind == boxes::kPictureBox)
        DrawPicture(surface, format, box, kind, text, at);
    else
        DrawText(surface, box, kind, text, at);
}

// Step 5: every box in the template's order, so later kinds paint over
// earlier ones. A box that fails (a row holding no number where one
// belongs) is left out; the rest of the label still draws.
void DrawBoxes(platform::DrawingSurface& surface, const LabelTemplate& format,
               const SurfaceKind& kind, const CellFrame& f, const platform::GridModel& batch,
               int row) {
    const LabelColumns columns(batch);
    for (std::size_t at = 0; at < format.boxes.size(); ++at) {
        const LabelBox& box = format.boxes[at];
        try {
            const QString text =
                box.bill.kind == boxes::kLineBox
                    ? QString()
                    : LabelBoxText(box, OwnContent(format, at, row), batch, row, columns.ColumnOf(box.boxIndex));
            DrawBox(surface, format, box, kind, f, text);
        } catch (const std::exception&) {
        }
    }
}

void DrawCell(platform::DrawingSurface& surface, const LabelTemplate& format,
              const LabelOptions& options, const SurfaceKind& kind,
              const platform::GridModel& batch, QRectF cellTwips, int row) {
    CellFrame frame;
    if (!surface.IsActive() || !FrameOf(format, cellTwips, frame)) return;
    surface.SetScaleMode(platform::kScaleTwips);
    if (options.background) DrawBackground(surface, format, kind, cellTwips);
    DrawBoxes(surface, format, kind, frame, batch, row);
}

}  // namespace

void DrawLabelCell(platform::DrawingSurface& surface, const LabelTemplate& format,
                   const LabelOptions& options, const platform::GridModel& batch, QRectF cell,
                   int row, double reduction) {
    SurfaceKind kind;
    kind.reduction = reduction;
    DrawCell(surface, format, options, kind, batch, cell, row);
}

void PrintLabelCell(platform::DrawingSurface& printer, const QString& printerName,
                    const LabelTemplate& format, const LabelOptions& options,
                    const platform::GridModel& batch, QRectF cell, int row, double sheetWidthMm,
                    double fontFactor) {
    // Step 2: a centring feeder takes the sheet in the middle of its path;
    // sideways the sheet runs along the path, and nothing moves.
    if (options.centredFeed && !options.landscape)
        cell.translate((kFeedPathMm - sheetWidthMm) / 2, 0);
    SurfaceKind kind;
    kind.paper = true;
    kind.font = {printerName, format.screen, fontFactor};
    const QRectF twips(cell.x() * kTpm, cell.y() * kTpm, cell.width() * kTpm,
                       cell.height() * kTpm);
    DrawCell(printer, format, options, kind, batch, twips, row);
}

}  // namespace printing
