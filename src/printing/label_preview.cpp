#include "printing/label_preview.h"

#include "platform/grid/grid_model.h"

#include <exception>

namespace printing {
namespace {

constexpr qint32 kPaperWhite = 0xFFFFFF;
// Light grey dots: visible as a guide, too faint to pass for the labels' own lines.
constexpr qint32 kSeparatorColor = 0xAAAAAA;
constexpr int kDrawStyleDot = 2;

void ClearSurface(platform::DrawingSurface& surface, QSizeF size) {
    surface.Line(0, 0, size.width(), size.height(), kPaperWhite, true, true);
}

void DrawSeparators(platform::DrawingSurface& surface, const LabelPreviewPage& sheet) {
    surface.SetDrawWidth(1);
    surface.SetDrawStyle(kDrawStyleDot);
    for (const QLineF& line : PreviewSeparatorLines(sheet.size, sheet.counts))
        surface.Line(line.x1(), line.y1(), line.x2(), line.y2(), kSeparatorColor);
}

}  // namespace

void DrawLabelSheet(platform::DrawingSurface& surface, const LabelPreviewPage& sheet,
                    const LabelTemplate& format, const LabelOptions& options,
                    const platform::GridModel& batch) {
    platform::SurfaceStateKeeper keep(surface);
    surface.SetScaleMode(platform::kScaleTwips);
    ClearSurface(surface, sheet.size);
    if (sheet.separators)
        DrawSeparators(surface, sheet);
    // The labels draw with their own pens; they start from a solid one.
    surface.SetDrawStyle(platform::kDrawStyleSolid);
    DrawLabelPage(surface, sheet, format, options, batch);
}

void DrawLabelPage(platform::DrawingSurface& surface, const LabelPreviewPage& sheet,
                   const LabelTemplate& format, const LabelOptions& options,
                   const platform::GridModel& batch) {
    const QSizeF cellSize = LabelCellSize(sheet.size, sheet.counts);
    const std::vector<LabelCell> cells =
        LabelPageCells(sheet.page, sheet.counts, batch.Rows(), batch.FixedRows(), QPointF(0, 0), sheet.size);
    for (const LabelCell& cell : cells) {
        // One record that cannot be drawn must not blank the rest of the page.
        try {
            DrawLabelCell(surface, format, options, batch, QRectF(cell.corner, cellSize), cell.gridRow,
                          sheet.reduction);
        } catch (const std::exception&) {
        }
    }
}

}  // namespace printing
