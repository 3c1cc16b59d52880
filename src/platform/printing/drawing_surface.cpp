#include "platform/printing/drawing_surface.h"

#include "platform/runtime/vb_color.h"

#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QRawFont>
#include <QStaticText>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

const QString kNoPainter = QStringLiteral("无法在绘图设备上绘图。");
const QString kBadScaleMode = QStringLiteral("不支持的坐标单位。");
const QString kBadPicture = QStringLiteral("图片无效，无法绘制。");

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

QStringList LinesOf(const QString& text) {
    if (!text.contains(QLatin1Char('\n'))) return {text};
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return plain.split(QLatin1Char('\n'));
}

}  // namespace

DrawingSurface::DrawingSurface(QPaintDevice& device)
    : ownPainter_(std::make_unique<QPainter>()), device_(&device) {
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
    return painter_ != nullptr && painter_->isActive();
}

bool DrawingSurface::End() {
    if (!ownPainter_) return true;
    const bool ok = ownPainter_->end();
    ownPainter_.reset();
    painter_ = nullptr;
    return ok || Fail(kNoPainter);
}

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
    return value * to / from;
}

double DrawingSurface::ScaleY(double value, int fromScale, int toScale) const {
    // Units are physical lengths, so both axes convert alike; the device's
    // own difference between them lies in PixelsPerUnitX/Y.
    return ScaleX(value, fromScale, toScale);
}

double DrawingSurface::PixelsPerUnitX() const {
    return dpiX_ / UnitsPerInch(state_.scaleMode);
}

double DrawingSurface::PixelsPerUnitY() const {
    return dpiY_ / UnitsPerInch(state_.scaleMode);
}

double DrawingSurface::ScaleWidth() const { return deviceWidth_ / PixelsPerUnitX(); }
double DrawingSurface::ScaleHeight() const { return deviceHeight_ / PixelsPerUnitY(); }

QSizeF DrawingSurface::PaperTwips() const {
    if (paperTwips_) return *paperTwips_;
    return {deviceWidth_ / dpiX_ * kTwipsPerInch, deviceHeight_ / dpiY_ * kTwipsPerInch};
}

// ---- Pen -----------------------------------------------------------------

bool DrawingSurface::SetDrawWidth(int pixels) {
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
    if (painterTextPen_ == foreColor_) return;
    painter_->setPen(VbColorToQColor(foreColor_));
    painterTextPen_ = foreColor_;
}

void DrawingSurface::UseCompositionOnPainter(int drawMode) {
    if (painterDrawMode_ == drawMode) return;
    painter_->setCompositionMode(drawMode == kDrawModeXorPen
                                     ? QPainter::RasterOp_SourceXorDestination
                                     : QPainter::CompositionMode_SourceOver);
    painterDrawMode_ = drawMode;
}

// ---- Font ----------------------------------------------------------------

namespace {

// The code point of a text that is one character (a surrogate pair
// whole); none for any other text. Characters are looked up by it: a bill
// measures and draws thousands a page.
std::optional<char32_t> SingleCharacter(const QString& text) {
    if (text.size() == 1) return text.at(0).unicode();
    if (text.size() == 2 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate())
        return QChar::surrogateToUcs4(text.at(0), text.at(1));
    return std::nullopt;
}

// The glyphs one character takes in one of the fonts that draw it (the
// font asked for, or the one the system falls back to), placed from the
// top-left corner of the character's text cell.
struct CharacterGlyphs {
    QRawFont font;
    QList<quint32> glyphs;
    QList<QPointF> offsets;
};
using ShapedCharacter = std::vector<CharacterGlyphs>;

// A character shaped alone, as Print shapes it (a short text is laid out
// on its own line from the cell's corner). Alone matters: shaped within its
// line, a digit after Latin letters takes a glyph of the CJK fonts that
// maps back to no character, and leaves the PDF's text layer.
ShapedCharacter ShapeAlone(const QString& character, const QFont& font, QPaintDevice* device) {
    QTextLayout layout(character, font, device);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    ShapedCharacter shaped;
    for (const QGlyphRun& run : line.glyphRuns())
        shaped.push_back({run.rawFont(), run.glyphIndexes(), run.positions()});
    return shaped;
}

}  // namespace

struct DrawingSurface::FontCache {
    FontCache(const QFont& f, double x, double y, const QPaintDevice* device)
        : font(f), dpiX(x), dpiY(y), metrics(f, device) {}
    QFont font;
    double dpiX, dpiY;
    QFontMetricsF metrics;
    QHash<QString, QStaticText> texts;
    QHash<char32_t, qreal> characterAdvances;
    QHash<QString, qreal> advances;      // other short texts: numbers, codes
    QHash<QString, qreal> lineAdvances;  // longer ones: a line measured again
    QHash<char32_t, ShapedCharacter> characters;
    quint64 lastUse = 0;
};

namespace {
// A bill's boxes use a few fonts each in regular and bold, at the sizes
// matched for the printer, and its symbols' captions more, on paper and on
// screen.
constexpr size_t kCachedFonts = 24;
constexpr qsizetype kStaticTextLength = 8;  // digits and bar code characters
constexpr qsizetype kStaticTextsPerFont = 256;
// A line is measured while it is wrapped, shrunk and aligned, all within
// one box: a few hundred lines hold a bill.
constexpr qsizetype kLineAdvancesPerFont = 512;
// Chinese text brings thousands of characters; a bill a few hundred.
constexpr qsizetype kCharactersPerFont = 4096;
}  // namespace

std::vector<std::shared_ptr<DrawingSurface::FontCache>>& DrawingSurface::SharedFontCaches() {
    static std::vector<std::shared_ptr<FontCache>> caches;
    return caches;
}

void DrawingSurface::FontChanged() {
    currentFontCache_.reset();
    painterFontStale_ = true;
}

// The device's resolution decides the metrics: a surface shares the fonts
// of every other surface of its resolution. One dropped while a surface
// still draws with it lives on there until the font changes.
DrawingSurface::FontCache& DrawingSurface::CurrentFontCache() const {
    static quint64 uses = 0;
    if (currentFontCache_) return *currentFontCache_;
    auto& caches = SharedFontCaches();
    const auto found = std::find_if(caches.begin(), caches.end(), [this](const auto& cache) {
        return cache->dpiX == dpiX_ && cache->dpiY == dpiY_ && cache->font == state_.font;
    });
    if (found != caches.end()) {
        currentFontCache_ = *found;
    } else {
        if (caches.size() == kCachedFonts) {
            const auto oldest = std::min_element(
                caches.begin(), caches.end(),
                [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; });
            caches.erase(oldest);
        }
        caches.push_back(std::make_shared<FontCache>(state_.font, dpiX_, dpiY_, device_));
        currentFontCache_ = caches.back();
    }
    currentFontCache_->lastUse = ++uses;
    return *currentFontCache_;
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

qreal DrawingSurface::Advance(const QString& line) const {
    FontCache& cache = CurrentFontCache();
    if (const std::optional<char32_t> character = SingleCharacter(line)) {
        auto& advances = cache.characterAdvances;
        auto found = advances.constFind(*character);
        if (found != advances.constEnd()) return *found;
        if (advances.size() >= kCharactersPerFont) advances.clear();
        return *advances.insert(*character, cache.metrics.horizontalAdvance(line));
    }
    const bool isShort = line.size() <= kStaticTextLength;
    auto& advances = isShort ? cache.advances : cache.lineAdvances;
    auto found = advances.constFind(line);
    if (found != advances.constEnd()) return *found;
    if (advances.size() >= (isShort ? kStaticTextsPerFont : kLineAdvancesPerFont)) advances.clear();
    return *advances.insert(line, cache.metrics.horizontalAdvance(line));
}

double DrawingSurface::TextWidth(const QString& text) const {
    if (!device_) return 0.0;
    if (!text.contains(QLatin1Char('\n'))) return Advance(text) / PixelsPerUnitX();
    double widest = 0.0;
    for (const QString& line : LinesOf(text)) widest = std::max(widest, Advance(line));
    return widest / PixelsPerUnitX();
}

double DrawingSurface::TextHeight(const QString& text) const {
    if (!device_) return 0.0;
    const auto lines = static_cast<double>(text.count(QLatin1Char('\n')) + 1);
    return lines * Metrics().height() / PixelsPerUnitY();
}

// Short texts (the characters under a bar code) are laid out once per
// font and drawn from the cache; shaping them anew for every symbol would
// cost more than the bars.
void DrawingSurface::DrawTextLine(const QString& line, const QPointF& topLeft) {
    if (line.size() > kStaticTextLength) {
        painter_->drawText(QPointF(topLeft.x(), topLeft.y() + Metrics().ascent()), line);
        return;
    }
    auto& texts = CurrentFontCache().texts;
    auto found = texts.find(line);
    if (found == texts.end()) {
        if (texts.size() >= kStaticTextsPerFont) texts.clear();
        QStaticText prepared(line);
        prepared.setTextFormat(Qt::PlainText);
        prepared.setPerformanceHint(QStaticText::AggressiveCaching);
        found = texts.insert(line, prepared);
    }
    painter_->drawStaticText(topLeft, *found);
}

bool DrawingSurface::Print(const QString& text, bool newLine) {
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
    if (newLine) {
        currentX_ = 0.0;
        currentY_ = top / PixelsPerUnitY();
    } else {
        currentX_ = (left + lastWidth) / PixelsPerUnitX();
        currentY_ = (top - fm.height()) / PixelsPerUnitY();
    }
    return true;
}

// A PDF page takes a glyph run as one text object: a line of characters
// costs what one character costs. Other devices spend their time on the
// pixels of each glyph, which a run does not save, and a device that reads
// the text back item by item keeps its items.
bool DrawingSurface::DrawsGlyphRuns() const {
    const QPaintEngine* engine = painter_->paintEngine();
    return engine != nullptr && engine->type() == QPaintEngine::Pdf;
}

namespace {

// The glyphs of character in font, shaped on first use and kept in shaped;
// a text that is not one character is shaped into uncached every time.
const ShapedCharacter& Shaped(QHash<char32_t, ShapedCharacter>& shaped, const QFont& font,
                              QPaintDevice* device, const QString& character,
                              ShapedCharacter& uncached) {
    const std::optional<char32_t> key = SingleCharacter(character);
    if (!key) return uncached = ShapeAlone(character, font, device);
    auto found = shaped.constFind(*key);
    if (found != shaped.constEnd()) return *found;
    if (shaped.size() >= kCharactersPerFont) shaped.clear();
    return *shaped.insert(*key, ShapeAlone(character, font, device));
}

}  // namespace

// One run per stretch of characters drawn by the same font, each glyph at
// its character's place.
void DrawingSurface::DrawGlyphLine(const QStringList& characters, const std::vector<double>& lefts) {
    FontCache& cache = CurrentFontCache();
    const double top = ToDeviceY(currentY_);
    ShapedCharacter uncached;
    QGlyphRun run;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    const auto flush = [&] {
        if (glyphs.isEmpty()) return;
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        painter_->drawGlyphRun(QPointF(0, 0), run);
        glyphs.clear();
        positions.clear();
    };
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const ShapedCharacter& glyphsOf =
            Shaped(cache.characters, cache.font, device_, characters[i], uncached);
        const QPointF corner(ToDeviceX(lefts[size_t(i)]), top);
        for (const CharacterGlyphs& part : glyphsOf) {
            if (!(part.font == run.rawFont())) {
                flush();
                run.setRawFont(part.font);
            }
            glyphs += part.glyphs;
            for (const QPointF& offset : part.offsets) positions.append(corner + offset);
        }
    }
    flush();
}

bool DrawingSurface::PrintCharactersAt(const QStringList& characters,
                                       const std::vector<double>& lefts) {
    if (!CheckActive()) return false;
    if (lefts.size() != size_t(characters.size()))
        return Fail(QStringLiteral("字符与位置的个数不同。"));
    if (characters.isEmpty()) return true;
    const QFont& font = state_.font;
    // Underline and strikeout are drawn under each character's own width,
    // leaving the spacing between them bare: only the items do that.
    if (!DrawsGlyphRuns() || font.underline() || font.strikeOut() || font.overline()) {
        // A character that cannot be drawn leaves its place empty; the rest
        // of the line is still drawn.
        bool drawn = true;
        for (qsizetype i = 0; i < characters.size(); ++i) {
            currentX_ = lefts[size_t(i)];
            drawn = Print(characters[i], false) && drawn;
        }
        return drawn;
    }
    UseFontOnPainter();
    UseCompositionOnPainter(kDrawModeCopyPen);
    UseTextPenOnPainter();
    DrawGlyphLine(characters, lefts);
    currentX_ = lefts.back() + Advance(characters.back()) / PixelsPerUnitX();
    return true;
}

// ---- Pages ---------------------------------------------------------------

void DrawingSurface::PageBegun() {
    if (device_) {  // same device, same resolution: the measured fonts hold
        deviceWidth_ = device_->width();
        deviceHeight_ = device_->height();
    }
    painterFontStale_ = true;
    painterDrawMode_ = -1;
    painterTextPen_.reset();
    currentX_ = 0.0;
    currentY_ = 0.0;
}

// ---- Lines, boxes, pictures ---------------------------------------------

bool DrawingSurface::Line(double x1, double y1, double x2, double y2, qint32 color,
                          bool box, bool filled) {
    if (!CheckActive()) return false;
    currentX_ = x2;
    currentY_ = y2;
    UseCompositionOnPainter(state_.drawMode);
    const QColor qcolor = VbColorToQColor(color);
    const double dx1 = ToDeviceX(x1), dy1 = ToDeviceY(y1);
    const double dx2 = ToDeviceX(x2), dy2 = ToDeviceY(y2);
    if (box && filled) {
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
