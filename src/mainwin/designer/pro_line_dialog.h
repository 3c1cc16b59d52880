#pragma once
// `ProLine` ("线条属性修改"): the property dialog of the lines (`BoxKind`
// 3): width, start and end points in mm, line style and colour, with a
// sample line. The common protocol is property_dialog_base.h.
#include "mainwin/designer/property_dialog_base.h"

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace mainwin {

class LineSample;

class ProLine : public PropertyDialogBase {
    Q_OBJECT
public:
    explicit ProLine(boxes::BoxArrays& boxes);

    // TT(0) "粗细：" (column 12), TT(1)-TT(4) "起点X：" "起点Y：" "终点X："
    // "终点Y：" (columns 4-7).
    std::array<QLineEdit*, 5> TT{};
    // "1 - 实线" ... "5 - 点点虚线"; its mark is the style's.
    QComboBox* CMB = nullptr;
    // COM(0) "颜色设置" (its mark is the colour's), COM(1) OK, COM(2) Cancel.
    std::array<QPushButton*, 3> COM{};
    // `Picture1`: the sample line.
    LineSample* Picture1 = nullptr;

    // The width field made whole: its numeric value, or "1" for a value of
    // 0 or below. Run when the field is left and at OK, never while typing
    // (typing "2.5" must not lose its point).
    void NormaliseWidth();

protected:
    void LoadRow(int row) override;
    QString CheckMarkedFields() const override;
    void WriteMarkedFields(int row) override;

private:
    void TT_Change(int index);
    void CMB_Click();
    void COM_Click(int index);
};

// Shows the one line dialog on row.
void OpenProLine(boxes::BoxArrays& boxes, int row);

// The sample line: drawn horizontally with its colour, width and style.
class LineSample : public QWidget {
    Q_OBJECT
public:
    explicit LineSample(QWidget* parent);
    qint32 Color() const { return color_; }
    void SetColor(qint32 color);
    int LineWidth() const { return width_; }
    void SetLineWidth(int width);
    int LineStyle() const { return style_; }
    void SetLineStyle(int style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint32 color_ = 0;
    int width_ = 1;
    int style_ = 1;
};

}  // namespace mainwin
