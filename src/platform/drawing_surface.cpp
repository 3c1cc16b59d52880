/*
 * Draws text, lines, boxes and pictures through a QPainter, in twips or millimetres, with a
 * current point that Print and Line move along. The setters only store values in state_; each
 * drawing call first checks that the painter is active, then brings the painter's font,
 * composition mode and pen up to date. What the painter was last given is remembered, so unchanged
 * settings are not sent again, and code that alters the painter must also update those records.
 * Text is measured with the device's own font metrics, cached per font. A failed call returns
 * false and leaves its reason in lastError_.
 */
#include "platform/drawing_surface.h"

#include "platform/vb_color.h"

#include <QImage>
#include <QPaintDevice>
#include <QHash>
#include <QPen>
#include <QStaticText>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

const QString kNoPainter = QStringLiteral("无法在绘图设备上绘图。");
const QString kBadScaleMode = QStringLiteral("不支持的坐标单位。");
const QString kBadPicture = QStringLiteral("图片无效，无法绘制。");

// Invisible is tested before the width, so it hides wide pens too. A style without a case of its
// own draws solid.
Qt::PenStyle PenStyleOf(int drawStyle, int drawWidth) {
    // Broken styles only exist for one-pixel pens; wider pens draw solid.
    if (drawStyle == kDrawStyleInvisible) return Qt::NoPen;
    if (drawWidth > 1) return Qt::SolidLine;
    switch (drawStyle) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

// Only "\n" and "\r\n" break a line; a lone "\r" stays in the text. A trailing break yields an
// empty last line, so "a\n" is two lines, and empty text is one line.
QStringList LinesOf(const QString& text) {
    if (!text.contains(QLatin1Char('\n'))) return {text};
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return plain.split(QLatin1Char('\n'));
}

}  // namespace

DrawingSurface::DrawingSurface(QPaintDevice& device)
    : ownPainter_(std::make_unique<QPainter>()), device_(&device) {
    // If the painter cannot begin, painter_ is left unset and every drawing call fails, but
    // device_ and the resolution are still set, so text can be measured.
    if (ownPainter_->begin(&device)) {
        painter_ = ownPainter_.get();
    } else {
        ownPainter_.reset();
        Fail(kNoPainter);
    }
    dpiX_ = device.logicalDpiX();
    dpiY_ = device.logicalDpiY();
    deviceWidth_ = device.width();
    deviceHeight_ = device.height();
    if (painter_) state_.font = painter_->font();
}

// Borrows the caller's painter, which must outlive this surface. An inactive painter has no
// device, so measuring text then gives 0.
DrawingSurface::DrawingSurface(QPainter& painter) : device_(painter.device()) {
    if (painter.isActive() && device_) {
        painter_ = &painter;
        state_.font = painter.font();
        dpiX_ = device_->logicalDpiX();
        dpiY_ = device_->logicalDpiY();
        deviceWidth_ = device_->width();
        deviceHeight_ = device_->height();
    } else {
        Fail(kNoPainter);
    }
}

DrawingSurface::~DrawingSurface() { End(); }

bool DrawingSurface::IsActive() const {
    // A borrowed painter can be ended by its owner at any time, so its state is asked afresh on
    // each call.
    return painter_ != nullptr && painter_->isActive();
}

bool DrawingSurface::End() {
    // A borrowed painter is left running for its owner. A second call also ends up here, because
    // the first one released the owned painter.
    if (!ownPainter_) return true;
    const bool ok = ownPainter_->end();
    ownPainter_.reset();
    painter_ = nullptr;
    return ok || Fail(kNoPainter);
}

// Const so that measuring and converting functions can record a reason too; the false return lets
// callers write "return ok || Fail(...)".
bool DrawingSurface::Fail(const QString& reason) const {
    lastError_ = reason;
    return false;
}

bool DrawingSurface::CheckActive() const {
    return IsActive() || Fail(kNoPainter);
}

QPainter* DrawingSurface::Painter() {
    if (!IsActive()) return nullptr;
    // The caller may change the painter's pen, font or mode: set them again
    // before the next drawing of ours.
    painterFontStale_ = true;
    // -1 matches no draw mode and an empty pen matches no colour, so both are set again. This
    // covers only changes made before the next drawing: a caller that draws here and then alters
    // the painter again must call Painter() again.
    painterDrawMode_ = -1;
    painterTextPen_.reset();
    return painter_;
}

// ---- Units ---------------------------------------------------------------

double DrawingSurface::UnitsPerInch(int mode) {
    if (mode == kScaleTwips) return kTwipsPerInch;
    if (mode == kScaleMillimeters) return kMmPerInch;
    return 0.0;
}

bool DrawingSurface::SetScaleMode(int mode) {
    if (UnitsPerInch(mode) == 0.0) return Fail(kBadScaleMode);
    state_.scaleMode = mode;
    return true;
}

double DrawingSurface::ScaleX(double value, int fromScale, int toScale) const {
    const double from = UnitsPerInch(fromScale);
    const double to = UnitsPerInch(toScale);
    if (from == 0.0 || to == 0.0) {
        Fail(kBadScaleMode);
        return value;
    }
    // Goes by way of inches: 2880 twips are 2 inches, which is 50.8 mm. With an unknown unit the
    // value comes back unconverted and only lastError_ tells.
    return value * to / from;
}

double DrawingSurface::ScaleY(double value, int fromScale, int toScale) const {
    // Units are physical lengths, so both axes convert alike; the device's
    // own difference between them lies in PixelsPerUnitX/Y.
    return ScaleX(value, fromScale, toScale);
}

double DrawingSurface::PixelsPerUnitX() const {
    // At 96 dpi in twips this is 96 / 1440, or one pixel for 15 twips.
    return dpiX_ / UnitsPerInch(state_.scaleMode);
}

double DrawingSurface::PixelsPerUnitY() const {
    return dpiY_ / UnitsPerInch(state_.scaleMode);
}

double DrawingSurface::ScaleWidth() const { return deviceWidth_ / PixelsPerUnitX(); }
double DrawingSurface::ScaleHeight() const { return deviceHeight_ / PixelsPerUnitY(); }

// ---- Pen -----------------------------------------------------------------

bool DrawingSurface::SetDrawWidth(int pixels) {
    // The width is in pixels and goes to the pen as it is, whatever the scale mode.
    if (pixels < 1) return Fail(QStringLiteral("线宽必须大于0。"));
    state_.drawWidth = pixels;
    return true;
}

bool DrawingSurface::SetDrawStyle(int style) {
    if (style < 0 || style > 6) return Fail(QStringLiteral("不支持的线型。"));
    state_.drawStyle = style;
    return true;
}

bool DrawingSurface::SetDrawMode(int mode) {
    if (mode != kDrawModeCopyPen && mode != kDrawModeXorPen)
        return Fail(QStringLiteral("不支持的绘图模式。"));
    state_.drawMode = mode;
    return true;
}

void DrawingSurface::UseTextPenOnPainter() {
    // Comparing with foreColor_ here means a colour change needs no flag of its own. Line empties
    // painterTextPen_ because it puts its own pen on the painter.
    if (painterTextPen_ == foreColor_) return;
    painter_->setPen(VbColorToQColor(foreColor_));
    painterTextPen_ = foreColor_;
}

void DrawingSurface::UseCompositionOnPainter(int drawMode) {
    if (painterDrawMode_ == drawMode) return;
    // With XOR, drawing the same shape twice in the same place restores what was there.
    painter_->setCompositionMode(drawMode == kDrawModeXorPen
                                     ? QPainter::RasterOp_SourceXorDestination
                                     : QPainter::CompositionMode_SourceOver);
    painterDrawMode_ = drawMode;
}

// ---- Font ----------------------------------------------------------------

struct DrawingSurface::FontCache {
    FontCache(const QFont& f, const QPaintDevice* device) : font(f), metrics(f, device) {}
    QFont font;
    QFontMetricsF metrics;
    QHash<QString, QStaticText> texts;
    QHash<QString, qreal> advances;
};

namespace {
constexpr size_t kCachedFonts = 4;
constexpr qsizetype kStaticTextLength = 8;  // digits and bar code characters
constexpr qsizetype kStaticTextsPerFont = 256;
}  // namespace

void DrawingSurface::FontChanged() {
    // Only the pointer is dropped; the caches stay, so going back to a recent font finds its entry
    // again.
    currentFontCache_ = nullptr;
    painterFontStale_ = true;
}

DrawingSurface::FontCache& DrawingSurface::CurrentFontCache() const {
    if (currentFontCache_) return *currentFontCache_;
    for (const auto& cache : fontCaches_)
        if (cache->font == state_.font) return *(currentFontCache_ = cache.get());
    // Evicts the font cached earliest, not the one used least recently. References into that entry
    // die with it, so do not hold one across a font change.
    if (fontCaches_.size() == kCachedFonts) fontCaches_.erase(fontCaches_.begin());
    fontCaches_.push_back(std::make_unique<FontCache>(state_.font, device_));
    return *(currentFontCache_ = fontCaches_.back().get());
}

void DrawingSurface::SetFont(const QFont& font) {
    state_.font = font;
    FontChanged();
}

void DrawingSurface::SetFontName(const QString& name) {
    if (state_.font.family() == name) return;
    state_.font.setFamily(name);
    FontChanged();
}

bool DrawingSurface::SetFontSize(double points) {
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(points > 0.0)) return Fail(QStringLiteral("无效的字号。"));
    if (state_.font.pointSizeF() == points) return true;
    state_.font.setPointSizeF(points);
    FontChanged();
    return true;
}

void DrawingSurface::SetFontBold(bool on) {
    state_.font.setBold(on);
    FontChanged();
}

void DrawingSurface::SetFontItalic(bool on) {
    state_.font.setItalic(on);
    FontChanged();
}

void DrawingSurface::SetFontUnderline(bool on) {
    state_.font.setUnderline(on);
    FontChanged();
}

void DrawingSurface::SetFontStrikethru(bool on) {
    state_.font.setStrikeOut(on);
    FontChanged();
}

const QFontMetricsF& DrawingSurface::Metrics() const { return CurrentFontCache().metrics; }

void DrawingSurface::UseFontOnPainter() {
    if (!painterFontStale_) return;
    painter_->setFont(state_.font);
    painterFontStale_ = false;
}

// Width of one line in device pixels. Lines of up to 8 characters are remembered; longer ones are
// measured each time, as they seldom repeat enough to fill a small cache usefully.
qreal DrawingSurface::Advance(const QString& line) const {
    if (line.size() > kStaticTextLength) return Metrics().horizontalAdvance(line);
    auto& advances = CurrentFontCache().advances;
    auto found = advances.constFind(line);
    if (found != advances.constEnd()) return *found;
    // Emptied whole when full, which keeps the table at 256 entries at most without tracking their
    // age.
    if (advances.size() >= kStaticTextsPerFont) advances.clear();
    return *advances.insert(line, Metrics().horizontalAdvance(line));
}

double DrawingSurface::TextWidth(const QString& text) const {
    if (!device_) return 0.0;
    double widest = 0.0;
    for (const QString& line : LinesOf(text)) widest = std::max(widest, Advance(line));
    // The widest line counts: lines of 30 and 45 pixels at 96 dpi give 45 * 15 = 675 twips.
    return widest / PixelsPerUnitX();
}

double DrawingSurface::TextHeight(const QString& text) const {
    if (!device_) return 0.0;
    const auto lines = static_cast<double>(LinesOf(text).size());
    return lines * Metrics().height() / PixelsPerUnitY();
}

// Short texts (the characters under a bar code) are laid out once per
// font and drawn from the cache; shaping them anew for every symbol would
// cost more than the bars.
void DrawingSurface::DrawTextLine(const QString& line, const QPointF& topLeft) {
    // drawText wants the baseline, so the ascent is added; drawStaticText below takes the top left
    // corner itself. Both use the painter's current font and pen, which Print must have set
    // beforehand.
    if (line.size() > kStaticTextLength) {
        painter_->drawText(QPointF(topLeft.x(), topLeft.y() + Metrics().ascent()), line);
        return;
    }
    auto& texts = CurrentFontCache().texts;
    auto found = texts.find(line);
    if (found == texts.end()) {
        if (texts.size() >= kStaticTextsPerFont) texts.clear();
        QStaticText prepared(line);
        // Without this Qt guesses the format, and text that looks like markup would be drawn as
        // rich text.
        prepared.setTextFormat(Qt::PlainText);
        prepared.setPerformanceHint(QStaticText::AggressiveCaching);
        found = texts.insert(line, prepared);
    }
    painter_->drawStaticText(topLeft, *found);
}

bool DrawingSurface::Print(const QString& text, bool newLine) {
    // Text is always drawn in copy mode, whatever draw mode is set for lines.
    if (!CheckActive()) return false;
    UseFontOnPainter();
    UseCompositionOnPainter(kDrawModeCopyPen);
    UseTextPenOnPainter();
    const QFontMetricsF& fm = Metrics();
    const double left = ToDeviceX(currentX_);
    double top = ToDeviceY(currentY_);
    double lastWidth = 0.0;
    const auto printLine = [&](const QString& line) {
        DrawTextLine(line, QPointF(left, top));
        lastWidth = Advance(line);
        top += fm.height();
    };
    if (text.contains(QLatin1Char('\n'))) {
        for (const QString& line : LinesOf(text)) printLine(line);
    } else {
        printLine(text);  // the usual case, without splitting
    }
    // By now top lies one line below the last line drawn. Two lines of 20 pixels starting at 100
    // leave it at 140: a new line starts there at x = 0, while without one the point stays on the
    // last line at 120, just after its text.
    if (newLine) {
        currentX_ = 0.0;
        currentY_ = top / PixelsPerUnitY();
    } else {
        currentX_ = (left + lastWidth) / PixelsPerUnitX();
        currentY_ = (top - fm.height()) / PixelsPerUnitY();
    }
    return true;
}

// ---- Lines, boxes, pictures ---------------------------------------------

bool DrawingSurface::Line(double x1, double y1, double x2, double y2, qint32 color,
                          bool box, bool filled) {
    if (!CheckActive()) return false;
    // The current point moves to the second corner even when the pen is invisible and nothing is
    // drawn.
    currentX_ = x2;
    currentY_ = y2;
    UseCompositionOnPainter(state_.drawMode);
    const QColor qcolor = VbColorToQColor(color);
    const double dx1 = ToDeviceX(x1), dy1 = ToDeviceY(y1);
    const double dx2 = ToDeviceX(x2), dy2 = ToDeviceY(y2);
    if (box && filled) {
        // Edges are rounded, not the width, so boxes that share an edge meet without gap or
        // overlap. From 10.4 to 12.6 fills 10 up to 13, three pixels; a box thinner than a pixel
        // still gets one. Pen width and style play no part.
        const int left = static_cast<int>(std::lround(std::min(dx1, dx2)));
        const int right = static_cast<int>(std::lround(std::max(dx1, dx2)));
        const int top = static_cast<int>(std::lround(std::min(dy1, dy2)));
        const int bottom = static_cast<int>(std::lround(std::max(dy1, dy2)));
        painter_->fillRect(left, top, std::max(1, right - left), std::max(1, bottom - top),
                           qcolor);
        return true;
    }
    const Qt::PenStyle style = PenStyleOf(state_.drawStyle, state_.drawWidth);
    if (style == Qt::NoPen) return true;
    painter_->setPen(QPen(qcolor, state_.drawWidth, style, Qt::SquareCap, Qt::MiterJoin));
    painterTextPen_.reset();
    painter_->setBrush(Qt::NoBrush);
    if (box)
        painter_->drawRect(QRectF(QPointF(dx1, dy1), QPointF(dx2, dy2)).normalized());
    else
        painter_->drawLine(QPointF(dx1, dy1), QPointF(dx2, dy2));
    return true;
}

bool DrawingSurface::Line(double x1, double y1, double x2, double y2) {
    return Line(x1, y1, x2, y2, foreColor_);
}

bool DrawingSurface::PaintPicture(const QImage& picture, double x, double y, double width,
                                  double height) {
    if (!CheckActive()) return false;
    if (picture.isNull()) return Fail(kBadPicture);
    UseCompositionOnPainter(kDrawModeCopyPen);
    // The picture is stretched to the given size, which is in scale units; the current point stays
    // where it is.
    const QRectF target(ToDeviceX(x), ToDeviceY(y), width * PixelsPerUnitX(),
                        height * PixelsPerUnitY());
    painter_->drawImage(target, picture);
    return true;
}

// ---- State ---------------------------------------------------------------

void DrawingSurface::RestoreState(const SurfaceState& state) {
    state_.scaleMode = state.scaleMode;
    state_.drawWidth = state.drawWidth;
    if (!(state_.font == state.font)) SetFont(state.font);
    state_.drawMode = state.drawMode;
    state_.drawStyle = state.drawStyle;
}

}  // namespace platform
