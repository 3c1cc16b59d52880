/*
 * Stands in for a printer: a paint device whose engine stores drawing calls in lists instead of
 * rendering them. QPainter asks the page for its metrics and engine, announces pen changes through
 * `updateState`, then calls the draw functions, which append to the public vectors in drawing
 * order. Nothing empties those vectors, so a test that wants a fresh record makes a new page.
 */
#pragma once
// A page at 1440 dpi (one device pixel per twip) that records what is
// drawn on it: each text with its top-left corner, each line with its pen,
// each picture with its target rectangle. Layout tests read positions in
// twips straight off it.
#include <QColor>
#include <QFontMetricsF>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QTextItem>

#include <climits>
#include <vector>

namespace printing_test {

struct DrawnText {
    QString text;
    double left;  // twips
    // Worked out so that tests can compare the top of the line box, while Qt hands over the
    // baseline.
    double top;   // twips: baseline less the font's ascent
};

struct DrawnLine {
    QLineF line;
    double penWidth;
    QColor colour;
};

class RecordingEngine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating them, which could turn lines or text
    // into paths that are not recorded here.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
        // The state's pen counts only when its dirty flag is set; otherwise the last pen stays in
        // force for the lines that follow.
        if (state.state() & QPaintEngine::DirtyPen) pen_ = state.pen();
    }
    void drawTextItem(const QPointF& baseline, const QTextItem& item) override {
        // Metrics must be taken for this device: at 1440 dpi a 12-point font is 240 pixels high,
        // far more than at screen resolution.
        const QFontMetricsF fm(item.font(), paintDevice());
        texts.push_back({item.text(), baseline.x(), baseline.y() - fm.ascent()});
    }
    void drawLines(const QLineF* lines, int count) override {
        // `this->` is needed because the parameter hides the member of the same name.
        for (int i = 0; i < count; ++i) this->lines.push_back({lines[i], pen_.widthF(), pen_.color()});
    }
    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i)
            this->lines.push_back({QLineF(lines[i]), pen_.widthF(), pen_.color()});
    }
    // Pixmaps and images share one list; only the target rectangle is kept, not the source part or
    // the pixels.
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { pictures.push_back(r); }
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
        pictures.push_back(r);
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<DrawnText> texts;
    std::vector<DrawnLine> lines;
    std::vector<QRectF> pictures;

private:
    QPen pen_;
};

// widthMm × heightMm of paper.
class RecordingPage : public QPaintDevice {
public:
    RecordingPage(double widthMm = 210, double heightMm = 297)
        : widthMm_(widthMm), heightMm_(heightMm) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    // Mutable because `paintEngine()` is const yet must return a pointer through which QPainter
    // can draw.
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        // Rounded to the nearest pixel: 210 mm is 11905.51, so 11906; a height of 297 mm gives
        // 16838.
        case PdmWidth: return int(widthMm_ * 1440 / 25.4 + 0.5);
        case PdmHeight: return int(heightMm_ * 1440 / 25.4 + 0.5);
        // Whole millimetres, cut off: 100.6 reports 100, so the pixel width is the more exact
        // measure of the paper.
        case PdmWidthMM: return int(widthMm_);
        case PdmHeightMM: return int(heightMm_);
        // Logical and physical resolution agree, so font sizes and lengths both come out in twips.
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 1440;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    double widthMm_;
    double heightMm_;
};

}  // namespace printing_test
