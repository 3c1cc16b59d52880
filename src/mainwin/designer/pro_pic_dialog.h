#pragma once
// `ProPic` ("添加/修改图像框"): the property dialog of a picture box. The
// check-box dialog's form (pro_chk_dialog.h) with the box's width `TT(3)`
// "宽：" and height `TT(4)` "高："; after a box is written its content is
// drawn again at its new size (a picture stretched, a barcode redrawn).
#include "mainwin/designer/pro_chk_dialog.h"

namespace mainwin {

class ProPic : public LabelledBoxDialog {
    Q_OBJECT
public:
    explicit ProPic(boxes::BoxArrays& boxes);

protected:
    void AfterApply(QWidget* box) override;
};

// "设置内容框" on a picture box: the one `ProPic`, shown modeless, then row
// written into its `CtlRow`.
ProPic* OpenProPic(boxes::BoxArrays& boxes, int row);

}  // namespace mainwin
