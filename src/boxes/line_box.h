#pragma once
// A line (`BoxKind` 3, array `LN`): a straight line between two end points
// (X1, Y1) and (X2, Y2), in twips of the canvas, drawn BorderWidth pixels
// wide in BorderColor and BorderStyle. The widget spans the two points
// with room for the pointer; only a band along the line takes the mouse.
#include "boxes/box_control.h"
#include "boxes/box_kind.h"

#include <QPointF>
#include <QWidget>
#include <QtGlobal>

namespace boxes {

class LineBox : public QWidget, public BoxControl {
    Q_OBJECT
    Q_CLASSINFO("ControlType", "Line")
    Q_PROPERTY(int BoxKind READ Kind CONSTANT)
    Q_PROPERTY(int Index READ Index)
    Q_PROPERTY(QString Tag READ Tag WRITE SetTag)
    Q_PROPERTY(double X1 READ X1 WRITE SetX1)
    Q_PROPERTY(double Y1 READ Y1 WRITE SetY1)
    Q_PROPERTY(double X2 READ X2 WRITE SetX2)
    Q_PROPERTY(double Y2 READ Y2 WRITE SetY2)
    Q_PROPERTY(int BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(bool Selected READ Selected WRITE SetSelected)
public:
    // How far from the line, in pixels, the pointer still takes hold of it.
    static constexpr int kPointerReach = 3;

    explicit LineBox(QWidget* parent = nullptr);

    int Kind() const { return kLineBox; }

    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }
    void SetX1(double x) { SetEnds(x, y1_, x2_, y2_); }
    void SetY1(double y) { SetEnds(x1_, y, x2_, y2_); }
    void SetX2(double x) { SetEnds(x1_, y1_, x, y2_); }
    void SetY2(double y) { SetEnds(x1_, y1_, x2_, y); }
    // Both end points at once, one placement of the widget.
    void SetEnds(double x1, double y1, double x2, double y2);

    // &HBBGGRR.
    qint32 BorderColor() const { return borderColor_; }
    void SetBorderColor(qint32 color);
    // Pixels, at least 1; less is refused.
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    // 0 invisible, 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot,
    // 6 inside solid (drawn solid); any other value is refused.
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style);

    // The line's selected look: drawn in the selection grey while its
    // BorderColor stays its own colour. The selection is this flag alone,
    // so a line coloured like the grey is not selected.
    bool Selected() const { return selected_; }
    void SetSelected(bool selected);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double Reach() const;
    void Replace();

    double x1_ = 0;
    double y1_ = 0;
    double x2_ = 0;
    double y2_ = 0;
    qint32 borderColor_ = 0;
    int borderWidth_ = 1;
    int borderStyle_ = 1;
    bool selected_ = false;
    // The widget's top-left corner on the canvas, in pixels.
    QPointF origin_;
};

}  // namespace boxes
