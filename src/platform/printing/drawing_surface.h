#pragma once
// The one drawing object of the program's symbol, bill and label painters:
// a picture (QImage) on screen, the printer on paper. It keeps the drawing
// state those painters were written against (scale mode, current point,
// pen width, style and mode, font, text colour) and maps the logical units
// to the device through the device's own resolution, so the same painter
// gives the same millimetres on a 96 dpi picture and a 600 dpi printer.
//
// Every drawing call says whether it reached the device: a surface whose
// painter could not start, or a picture that cannot be drawn, answers false
// and leaves the reason in LastError(), so the caller can tell the user
// instead of filing a blank bill.
#include "platform/geometry/length_units.h"

#include <QFont>
#include <QFontMetricsF>
#include <QSizeF>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

class QImage;
class QPaintDevice;

namespace platform {

// Scale modes of the surface; the values are the ones stored by callers.
constexpr int kScaleTwips = 1;
constexpr int kScaleMillimeters = 6;

// Draw modes: copy the pen (the default) and XOR with what is there.
constexpr int kDrawModeCopyPen = 13;
constexpr int kDrawModeXorPen = 7;

// Draw styles: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot,
// 5 invisible, 6 inside solid (drawn as solid).
constexpr int kDrawStyleSolid = 0;
constexpr int kDrawStyleInvisible = 5;

// The part of the state a painter changes and must give back afterwards.
struct SurfaceState {
    int scaleMode = kScaleTwips;
    int drawWidth = 1;
    int drawMode = kDrawModeCopyPen;
    int drawStyle = kDrawStyleSolid;
    QFont font;
};

class DrawingSurface {
public:
    // Draws on a device of its own painter, begun here and ended by End()
    // or the destructor. A device that refuses the painter (a null image,
    // a printer without a device) gives an inactive surface.
    explicit DrawingSurface(QPaintDevice& device);
    // Draws through a painter already begun by the caller (a print job that
    // spans pages, a widget's paint event); the painter stays the caller's.
    explicit DrawingSurface(QPainter& painter);
    ~DrawingSurface();

    DrawingSurface(const DrawingSurface&) = delete;
    DrawingSurface& operator=(const DrawingSurface&) = delete;

    // True while drawing reaches the device.
    bool IsActive() const;
    // Why the last failing call failed; empty when nothing failed.
    QString LastError() const { return lastError_; }
    // Ends an owned painter; false when the device reported a failure.
    bool End();

    // ---- Units --------------------------------------------------------
    int ScaleMode() const { return state_.scaleMode; }
    // Only twips and millimetres are known; any other value is refused.
    bool SetScaleMode(int mode);
    // value converted between two scale modes, horizontally / vertically.
    double ScaleX(double value, int fromScale, int toScale) const;
    double ScaleY(double value, int fromScale, int toScale) const;
    // The device's resolution, in device pixels per inch.
    double DpiX() const { return dpiX_; }
    double DpiY() const { return dpiY_; }
    // Device pixels per unit of the current scale mode.
    double PixelsPerUnitX() const;
    double PixelsPerUnitY() const;
    // The device's drawable size in the current scale mode.
    double ScaleWidth() const;
    double ScaleHeight() const;
    // The paper the page lies on, in twips, as it lies. A printer draws only
    // on its printable area, so its drawable size is smaller than the
    // paper; the print job tells the surface the paper. Without that, the
    // drawable size.
    QSizeF PaperTwips() const;
    void SetPaperTwips(QSizeF paper) { paperTwips_ = paper; }
    // Device pixel coordinate of a point given in the current scale mode.
    double ToDeviceX(double x) const { return x * PixelsPerUnitX(); }
    double ToDeviceY(double y) const { return y * PixelsPerUnitY(); }

    // ---- Current point and pen ---------------------------------------
    double CurrentX() const { return currentX_; }
    double CurrentY() const { return currentY_; }
    void SetCurrentX(double x) { currentX_ = x; }
    void SetCurrentY(double y) { currentY_ = y; }

    // Pen width in device pixels, at least 1.
    int DrawWidth() const { return state_.drawWidth; }
    bool SetDrawWidth(int pixels);
    int DrawStyle() const { return state_.drawStyle; }
    bool SetDrawStyle(int style);
    // Only copy pen (13) and XOR pen (7) are known.
    int DrawMode() const { return state_.drawMode; }
    bool SetDrawMode(int mode);

    // Text colour, &HBBGGRR.
    qint32 ForeColor() const { return foreColor_; }
    void SetForeColor(qint32 bgr) { foreColor_ = bgr; }

    // ---- Font ---------------------------------------------------------
    QFont Font() const { return state_.font; }
    void SetFont(const QFont& font);
    QString FontName() const { return state_.font.family(); }
    void SetFontName(const QString& name);
    double FontSize() const { return state_.font.pointSizeF(); }
    // A size of 0 or less is refused and leaves the size as it was.
    bool SetFontSize(double points);
    void SetFontBold(bool on);
    void SetFontItalic(bool on);
    void SetFontUnderline(bool on);
    void SetFontStrikethru(bool on);

    // Size of a text in the current font, measured with the device's own
    // font metrics, in the current scale mode. The height of several lines
    // is one line height per line.
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    // Writes text with the top of its text cell at (CurrentX, CurrentY), in
    // the text colour. With newLine the current point then goes to the
    // start of the next line (x 0, y one line lower); without it, it stays
    // on the line just after the text.
    bool Print(const QString& text, bool newLine = true);
    // Writes the characters of one line (each a character as the layout
    // counts them, a surrogate pair whole), character i with the top of its
    // text cell at (lefts[i], CurrentY), each shaped on its own as Print
    // shapes it; one left per character, or nothing is drawn. The current
    // point then stays on the line just after the last character, as after
    // Print without newLine. On paper (a PDF engine: the PDF printer and
    // every CUPS queue) the line goes out as one glyph run per font instead
    // of an item per character; the text layer keeps every character.
    bool PrintCharactersAt(const QStringList& characters, const std::vector<double>& lefts);

    // ---- Lines, boxes, pictures --------------------------------------
    // A line from (x1, y1) to (x2, y2) in colour (&HBBGGRR), with the pen
    // width and style. box draws the rectangle with those corners; filled
    // fills it with the colour. A filled box covers the device pixels
    // from the rounded left/top edge up to, not including, the rounded
    // right/bottom edge, so boxes that share an edge neither overlap nor
    // leave a gap (bar codes and QR modules depend on it); a box thinner
    // than a pixel still covers one. The current point moves to (x2, y2).
    bool Line(double x1, double y1, double x2, double y2, qint32 color,
              bool box = false, bool filled = false);
    // The same in the text colour.
    bool Line(double x1, double y1, double x2, double y2);

    // Draws picture stretched into the rectangle (x, y, width, height).
    bool PaintPicture(const QImage& picture, double x, double y, double width,
                      double height);

    // ---- Pages ----------------------------------------------------------
    // The device went on to a new page (a print job's page break): its
    // size is read again (the page may lie the other way now), the painter
    // gets pen, font and mode anew, and the current point goes back to the
    // corner. Drawing state and the measured fonts stay.
    void PageBegun();

    // ---- State kept around a painter ---------------------------------
    SurfaceState SaveState() const { return state_; }
    // Gives back scale mode, draw width, font, draw mode and draw style,
    // in that order.
    void RestoreState(const SurfaceState& state);

    // The painter itself, for drawing this class does not cover; null when
    // the surface is inactive. The surface sets its own pen, font and mode
    // again before its next drawing.
    QPainter* Painter();

private:
    bool Fail(const QString& reason) const;
    bool CheckActive() const;
    void FontChanged();
    const QFontMetricsF& Metrics() const;
    qreal Advance(const QString& line) const;
    void UseFontOnPainter();
    void DrawTextLine(const QString& line, const QPointF& topLeft);
    void DrawGlyphLine(const QStringList& characters, const std::vector<double>& lefts);
    bool DrawsGlyphRuns() const;
    void UseCompositionOnPainter(int drawMode);
    void UseTextPenOnPainter();
    static double UnitsPerInch(int mode);

    std::unique_ptr<QPainter> ownPainter_;
    QPainter* painter_ = nullptr;
    QPaintDevice* device_ = nullptr;
    // Font metrics and the painter's font and mode follow the state lazily:
    // a symbol painter switches between its own font and the caller's once
    // per symbol but measures and prints many times. The metrics, measured
    // widths, laid-out short texts and shaped characters of the fonts used
    // lately are kept for every surface of the same resolution: a batch
    // draws the same fonts on a thousand pages, and a picture box's symbol
    // on a new picture for every record.
    struct FontCache;
    FontCache& CurrentFontCache() const;
    static std::vector<std::shared_ptr<FontCache>>& SharedFontCaches();
    mutable std::shared_ptr<FontCache> currentFontCache_;
    bool painterFontStale_ = true;
    int painterDrawMode_ = -1;
    std::optional<qint32> painterTextPen_;  // the text colour the pen holds
    double dpiX_ = 96.0;
    double dpiY_ = 96.0;
    double deviceWidth_ = 0.0;
    double deviceHeight_ = 0.0;
    std::optional<QSizeF> paperTwips_;
    SurfaceState state_;
    double currentX_ = 0.0;
    double currentY_ = 0.0;
    qint32 foreColor_ = 0;
    mutable QString lastError_;
};

// Keeps a surface's state for the lifetime of a painter call and gives it
// back when the call ends, whatever path it takes.
class SurfaceStateKeeper {
public:
    explicit SurfaceStateKeeper(DrawingSurface& surface)
        : surface_(surface), saved_(surface.SaveState()) {}
    ~SurfaceStateKeeper() { surface_.RestoreState(saved_); }
    SurfaceStateKeeper(const SurfaceStateKeeper&) = delete;
    SurfaceStateKeeper& operator=(const SurfaceStateKeeper&) = delete;

private:
    DrawingSurface& surface_;
    SurfaceState saved_;
};

}  // namespace platform
