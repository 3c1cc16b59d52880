#include "symbols/qr_draw.h"

#include "platform/printing/drawing_surface.h"
#include "symbols/kept_symbols.h"
#include "symbols/qr_text.h"

namespace symbols {

namespace {

constexpr qint32 kBlack = 0x000000;
constexpr qint32 kWhite = 0xFFFFFF;

// The box in twips, with each module edge computed from its whole module
// index, so neighbouring modules share their edge exactly.
struct ModuleGrid {
    double left, top, width, height;
    int size;
    double X(int column) const { return left + width * column / size; }
    double Y(int row) const { return top + height * row / size; }
};

// Light modules are painted white as well: the symbol is opaque, like the
// picture it stands for, whatever lies beneath it. False when a box did not
// reach the surface.
bool PaintModules(platform::DrawingSurface& surface, const QrSymbol& symbol,
                  const ModuleGrid& grid) {
    bool drawn = surface.Line(grid.X(0), grid.Y(0), grid.X(symbol.size),
                              grid.Y(symbol.size), kWhite, true, true);
    // One box per run of dark modules in a row.
    for (int y = 0; y < symbol.size; ++y) {
        int x = 0;
        while (x < symbol.size) {
            if (!symbol.Dark(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < symbol.size && symbol.Dark(x, y))
                ++x;
            drawn &= surface.Line(grid.X(start), grid.Y(y), grid.X(x), grid.Y(y + 1),
                                  kBlack, true, true);
        }
    }
    return drawn;
}

}  // namespace

SymbolError DrawQRCode(platform::DrawingSurface& surface, const QString& text,
                       double x, double y, double w, double h) {
    if (text.isEmpty())
        return std::nullopt;
    platform::SurfaceState saved = surface.SaveState();
    surface.SetScaleMode(platform::kScaleTwips);
    surface.SetDrawWidth(1);
    surface.SetFontName(QStringLiteral("宋体"));
    surface.SetDrawMode(platform::kDrawModeCopyPen);
    surface.SetDrawStyle(platform::kDrawStyleSolid);

    using platform::kScaleMillimeters;
    using platform::kScaleTwips;
    const double left = surface.ScaleX(x, kScaleMillimeters, kScaleTwips);
    const double top = surface.ScaleY(y, kScaleMillimeters, kScaleTwips);
    const double width = surface.ScaleX(w, kScaleMillimeters, kScaleTwips);
    const double height = surface.ScaleY(h, kScaleMillimeters, kScaleTwips);

    // The canvas and the page draw a record's code alike: encoded once.
    const std::shared_ptr<const KeptQr> kept = KeptQrSymbol(text);
    const std::optional<QrSymbol>& symbol = kept->symbol;
    const bool drawn =
        symbol ? PaintModules(surface, *symbol, {left, top, width, height, symbol->size})
               : surface.Line(left, top, left + width, top + height, kWhite, true, true);

    saved.font = surface.Font();  // the font name stays "宋体"
    surface.RestoreState(saved);
    if (!symbol)
        return kQrTooLongMessage;
    if (!drawn)
        return surface.LastError();
    return std::nullopt;
}

}  // namespace symbols
