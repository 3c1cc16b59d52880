// The statistics chart drawn on a recording paint engine: what is written
// where (texts with their position, turn, pixel height and colour), the
// lines and the dots.
#include "history/stat_chart.h"
#include "platform/grid/grid_model.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStringList>
#include <QTextItem>
#include <QtMath>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct TextRec {
    QString text;
    QPointF topLeft;  // device pixels
    double angle;     // degrees, counter-clockwise on the screen
    int pixelSize;
    QColor color;
};

struct LineRec {
    QLineF line;
    QColor color;
    Qt::PenStyle style;
};

class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyTransform)
            transform_ = state.transform();
        if (state.state() & DirtyPen)
            pen_ = state.pen();
        if (state.state() & DirtyBrush)
            brush_ = state.brush();
        if (state.state() & DirtyFont)
            font_ = state.font();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QPointF top = transform_.map(QPointF(p.x(), p.y() - item.ascent()));
        const double angle = -qRadiansToDegrees(std::atan2(transform_.m12(), transform_.m11()));
        texts.push_back({item.text(), top, angle + 0.0, item.font().pixelSize(), pen_.color()});
    }
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i)
            this->lines.push_back({transform_.map(lines[i]), pen_.color(), pen_.style()});
    }
    void drawEllipse(const QRectF& r) override { dots.push_back(transform_.mapRect(r).center()); }
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i)
            boxes.push_back(transform_.mapRect(rects[i]));
    }

    std::vector<TextRec> texts;
    std::vector<LineRec> lines;
    std::vector<QPointF> dots;
    std::vector<QRectF> boxes;

private:
    QTransform transform_;
    QPen pen_;
    QBrush brush_;
    QFont font_;
};

class RecordingDevice : public QPaintDevice {
public:
    explicit RecordingDevice(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    QSize size_;
};

// Captions are in one script: a text of Chinese and Latin characters
// reaches the engine as two items.
// A grid shaped as the statistics leave theirs: two fixed rows, three fixed
// columns, labels in column 2 and one value column per series.
std::unique_ptr<platform::GridModel> StatShaped(const std::vector<std::vector<QString>>& series) {
    auto made = std::make_unique<platform::GridModel>();
    platform::GridModel& grid = *made;
    const int rows = int(series.front().size());
    grid.SetCols(3 + int(series.size()));
    grid.SetRows(2 + rows);
    grid.SetFixedRows(2);
    grid.SetFixedCols(3);
    grid.SetTag(QStringLiteral("标题\r\n第二行"));
    for (int r = 0; r < rows; ++r)
        grid.SetTextMatrix(2 + r, 2, QStringLiteral("2024-03-%1").arg(r + 1, 2, 10, QLatin1Char('0')));
    for (int c = 0; c < int(series.size()); ++c) {
        grid.SetTextMatrix(1, 3 + c, QString(QStringLiteral("甲乙丙丁").at(c)) + QStringLiteral("列"));
        for (int r = 0; r < rows; ++r)
            grid.SetTextMatrix(2 + r, 3 + c, series[c][r]);
    }
    return made;
}

struct Drawn {
    std::vector<TextRec> texts;
    std::vector<LineRec> lines;
    std::vector<QPointF> dots;
    std::vector<QRectF> boxes;
};

Drawn Draw(const platform::GridModel& grid, QSize pixels, bool allowSecondScale = true) {
    RecordingDevice device(pixels);
    {
        QPainter painter(&device);
        int first = -1;
        int last = -1;
        history::DrawStatChart(painter, pixels, grid, first, last, allowSecondScale);
    }
    return {device.engine.texts, device.engine.lines, device.engine.dots, device.engine.boxes};
}

// The texts of one kind, by pixel height and colour, in drawing order.
QString Texts(const Drawn& d, int pixelSize, const QColor& color, double angle = 0) {
    QStringList out;
    for (const TextRec& t : d.texts) {
        if (t.pixelSize == pixelSize && t.color == color && qAbs(t.angle - angle) < 0.01)
            out << t.text;
    }
    return out.join(QLatin1Char(' '));
}

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

struct ScaleCase {
    const char* what;
    std::vector<std::vector<QString>> series;
    bool allowSecondScale;
    const char* valueLabels;   // blue, 12 px, level: left of the value axis
    const char* secondLabels;  // red, 12 px: the right-hand scale
};

TEST(StatChart, ValueScales) {
    const std::vector<ScaleCase> cases = {
        {"largest value 100", {{"50", "100", "30"}}, true, "11 22 33 44 55 66 77 88 99 110", ""},
        {"largest value 1", {{"1", "0.5"}}, true, "0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1", ""},
        {"a negative value: 20 steps with 0 in the middle",
         {{"-5", "10"}},
         true,
         "-18 -16 -14 -12 -10 -8 -6 -4 -2 0 2 4 6 8 10 12 14 16 18 20",
         ""},
        {"a column ten times larger goes on the red scale",
         {{"10", "5"}, {"1000", "20"}},
         true,
         "2 4 6 8 10 12 14 16 18 20",
         "110 220 330 440 550 660 770 880 990 1100"},
        {"without the second scale both share the left one",
         {{"10", "5"}, {"1000", "20"}},
         false,
         "110 220 330 440 550 660 770 880 990 1100",
         ""},
        {"every value 0: no axes, no labels", {{"0", "0"}}, true, "", ""},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Drawn d = Draw(*StatShaped(c.series), QSize(800, 400), c.allowSecondScale);
        EXPECT_EQ(Texts(d, 12, kBlue), QString::fromUtf8(c.valueLabels));
        EXPECT_EQ(Texts(d, 12, kRed), QString::fromUtf8(c.secondLabels));
    }
}

// Every value label of the left scale ends 20 twips left of the axis (at
// x = 1180 twips), on its grid line; the category labels run downwards.
TEST(StatChart, AxisLabelsPlacement) {
    const Drawn d = Draw(*StatShaped({{"50", "100", "30"}}), QSize(800, 400));
    const double yB = (400 * 15 - 1600) / 15.0;
    int k = 0;
    for (const TextRec& t : d.texts) {
        if (t.pixelSize != 12 || t.color != kBlue)
            continue;
        if (t.angle == 0) {
            ++k;
            EXPECT_NEAR(t.topLeft.y(), qRound((400 * 15 - 1600 - k * (400 * 15 - 2800) / 10.0) / 15), 0.01);
            EXPECT_LT(t.topLeft.x(), 1180 / 15.0);
        } else {
            EXPECT_NEAR(t.angle, -90, 0.01) << t.text.toStdString();
            EXPECT_NEAR(t.topLeft.y(), qRound((yB * 15 + 20) / 15), 0.01);
        }
    }
    EXPECT_EQ(k, 10);
    EXPECT_EQ(Texts(d, 12, kBlue, -90), QStringLiteral("2024-03-01 2024-03-02 2024-03-03"));
}

// Dots for the points above the X axis only; a 0 still gets its label.
// The first label of a series starts at its point, the others end there.
TEST(StatChart, DotsAndValueLabels) {
    const Drawn d = Draw(*StatShaped({{"0", "5", "0"}}), QSize(800, 400));
    ASSERT_EQ(d.dots.size(), 1u);
    const double dx = (800 * 15 - 1200 - 1800) / 2.0;
    EXPECT_NEAR(d.dots[0].x(), (1200 + dx) / 15, 0.01);
    std::vector<TextRec> labels;
    for (const TextRec& t : d.texts) {
        if (t.pixelSize == 11)
            labels.push_back(t);
    }
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].text, QStringLiteral("0"));
    EXPECT_NEAR(labels[0].topLeft.x(), 1200 / 15, 0.01);  // starts at the axis
    EXPECT_LT(labels[1].topLeft.x(), (1200 + dx) / 15);   // ends at its point
    EXPECT_LT(labels[2].topLeft.x(), (1200 + 2 * dx) / 15);
    EXPECT_GT(labels[2].topLeft.x(), (1200 + 1.5 * dx) / 15);
    // No segment runs along the X axis: only the two that leave it.
    int segments = 0;
    for (const LineRec& l : d.lines)
        segments += l.color == history::SeriesColor(3, 3) ? 1 : 0;
    EXPECT_EQ(segments, 2);
}

// The StatGrid shape's legend of one column in a picture 3000 twips high:
// entries of 600, the block from y = 300.
TEST(StatChart, LegendPlacement) {
    const Drawn d = Draw(*StatShaped({{"1", "2"}}), QSize(600, 200));
    const TextRec* caption = nullptr;
    for (const TextRec& t : d.texts) {
        if (t.pixelSize == 13)
            caption = &t;
    }
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, QStringLiteral("甲列"));
    EXPECT_EQ(caption->color, kBlack);
    const double half = (600 - 200) / 2;
    // Within the pixel: the engine reports the item's own ascent.
    EXPECT_NEAR(caption->topLeft.y(), qRound((300 + half) / 15), 1);
    EXPECT_NEAR(caption->topLeft.x(), qRound((600 * 15 - 1500 + 200) / 15.0), 0.01);
    ASSERT_FALSE(d.boxes.empty());
    const QRectF box = d.boxes.back();
    EXPECT_NEAR(box.top(), (300 + half + 200) / 15, 0.01);
    EXPECT_NEAR(box.bottom(), (300 + 600) / 15.0, 0.01);
}

TEST(StatChart, SeriesColors) {
    struct Case {
        int col, last;
        QColor color;
    };
    const Case cases[] = {{3, 3, QColor(0, 255, 0)}, {3, 6, QColor(128, 127, 128)}, {5, 4, QColor(0, 255, 0)}};
    for (const Case& c : cases)
        EXPECT_EQ(history::SeriesColor(c.col, c.last), c.color) << c.col << "/" << c.last;
}

}  // namespace
