#pragma once
// The drawing state of the chart's picture, in twips: fore colour, draw
// style, font and the print position, with the few strokes the chart makes
// (lines, filled boxes, dots, text). Internal to the chart.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>

namespace history::detail {

class ChartCanvas {
public:
    ChartCanvas(QPainter& painter, QSize pixels);

    double Width() const { return width_; }
    double Height() const { return height_; }

    void Clear();
    void SetForeColor(const QColor& color) { fore_ = color; }
    void SetDrawStyle(Qt::PenStyle style) { drawStyle_ = style; }
    void SetFontName(const QString& family);
    void SetFontSize(double points);
    void SetFontBold(bool bold);

    // A line in the draw style, in color (the fore colour when invalid).
    void Line(double x1, double y1, double x2, double y2, const QColor& color = QColor());
    // A box filled with the fore colour.
    void FilledBox(double x1, double y1, double x2, double y2);
    // A dot of radius r, outlined and filled in color.
    void Dot(double x, double y, double r, const QColor& color);

    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;
    // Prints text at (x, y), its top left corner, in the font and fore colour.
    void Print(double x, double y, const QString& text);
    // `PrintText`: one line in a font of the given pixel height, turned by
    // angle degrees counter-clockwise. Unless noOffset, a level text ends at
    // x and a turned one stands one line of the current font left of x.
    void PrintText(double x, double y, const QString& text, int angle, bool noOffset, int height, int weight);

private:
    QPointF Px(double x, double y) const;
    void UsePen(const QColor& color, Qt::PenStyle style);

    QPainter& painter_;
    double width_;
    double height_;
    QColor fore_ = Qt::black;
    Qt::PenStyle drawStyle_ = Qt::SolidLine;
    QFont font_;
    double points_ = 9;
};

}  // namespace history::detail
