#pragma once
// `ProLBL` ("标签属性修改"): the property dialog of the labels (`BoxKind`
// 4): text, place and size in mm, character and line spacing, alignment,
// font and colour. The common protocol is property_dialog_base.h.
#include "mainwin/designer/property_dialog_base.h"

#include <array>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace mainwin {

class PropertySampleBox;

class ProLBL : public PropertyDialogBase {
    Q_OBJECT
public:
    explicit ProLBL(boxes::BoxArrays& boxes);

    // TT(0) "内容：" (column 2), multi-line.
    QPlainTextEdit* TT0 = nullptr;
    // TT(1)-TT(6): "横向坐标：" "纵向坐标：" "宽：" "高：" (columns 4-7),
    // "字间距：" (8), "行间距：" (9 with the alignment); TT[0] is unused.
    std::array<QLineEdit*, 7> TT{};
    // TT(7): the sample, which also shows the alignment.
    PropertySampleBox* Sample = nullptr;
    // "居左", "居右", "居中"; the group's mark sits on OpA(0).
    std::array<QRadioButton*, 3> OpA{};
    // COM(0) "字体设置", COM(1) OK, COM(2) Cancel, COM(4) "字体", COM(5)
    // "颜色"; COM[3] is unused.
    std::array<QPushButton*, 6> COM{};

    // `SaveChang` is the common apply loop with this dialog's fields.

protected:
    void LoadRow(int row) override;
    QString CheckMarkedFields() const override;
    void WriteMarkedFields(int row) override;

private:
    void OpA_Click(int index);
    void COM_Click(int index);
};

// Shows the one label dialog on row.
void OpenProLBL(boxes::BoxArrays& boxes, int row);

}  // namespace mainwin
