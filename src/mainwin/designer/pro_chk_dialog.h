#pragma once
// `ProChk` ("修改可选框属性"): the property dialog of a check box, and the
// form it shares with the picture-box dialog (pro_pic_dialog.h), which is
// the same window with a width and a height besides.
//
// The fields: the `NameLabel` text `TT(0)` and its side `POS(0)`-`POS(3)`
// with a small preview (`Picture1` holding `TXT` "示例" and `LBL` "标签",
// placed by the canvas's own label rule), the position `TT(1)`, `TT(2)`
// (and for pictures the size `TT(3)`, `TT(4)`), in millimetres, and the
// font and colour kept on the sample box `TT(7)`. OK writes only the
// marked fields into the edited box's row and those of the selected boxes
// of the kind (property_dialog_base.h).
#include "mainwin/designer/property_dialog_base.h"

#include <array>
#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace mainwin {

class PropertySampleBox;

// The check-box and picture-box dialog's form and handlers.
class LabelledBoxDialog : public PropertyDialogBase {
    Q_OBJECT
public:
    // `TT(0)`-`TT(4)`: label text, X, Y and, with a size, width and height.
    // A dialog without a size has no `TT(3)`, `TT(4)` (null).
    std::array<QLineEdit*, 5> TT{};
    // `TT(7)`: the sample, the dialog's working copy of the box's font.
    PropertySampleBox* Sample = nullptr;
    std::array<QRadioButton*, 4> POS{};
    QFrame* Picture1 = nullptr;
    QLineEdit* TXT = nullptr;
    QLabel* LBL = nullptr;
    // `COM(0)` OK, `COM(1)` Cancel, `COM(2)` "字体设置", `COM(4)` "字体",
    // `COM(5)` "颜色"; `COM(3)` does not exist.
    std::array<QPushButton*, 6> COM{};

    // `COM_Click`.
    void COM_Click(int index);
    // The side chosen among `POS`, or 0 when none is.
    int ChosenSide() const;

protected:
    LabelledBoxDialog(boxes::BoxArrays& boxes, int kind, const QString& caption, bool withSize);

    void LoadRow(int row) override;
    QString CheckMarkedFields() const override;
    void WriteMarkedFields(int row) override;

private:
    void BuildLabelGroup();
    void BuildPlaceGroup();
    void BuildFontGroup();
    void BuildButtons();
    void TT_Change(int index);
    void POS_Click(int side);
    // Puts the preview's `LBL` beside `TXT` on side, as the canvas places a
    // box's `NameLabel`.
    void PlacePreviewLabel(int side);
    void ChooseFont();
    void ChooseFontNameOfSample();
    void ChooseColorOfSample();

    bool withSize_;
    int formHeight_ = 0;
};

class ProChk : public LabelledBoxDialog {
    Q_OBJECT
public:
    explicit ProChk(boxes::BoxArrays& boxes);
};

// "设置内容框" on a check box: the one `ProChk` (made when none is open),
// shown modeless, then row written into its `CtlRow`.
ProChk* OpenProChk(boxes::BoxArrays& boxes, int row);

}  // namespace mainwin
