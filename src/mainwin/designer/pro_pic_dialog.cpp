#include "mainwin/designer/pro_pic_dialog.h"
#include "mainwin/mf.h"

#include "boxes/box_kind.h"
#include "boxes/pic_box_content.h"
#include "boxes/picture_box.h"
#include "platform/windows/center_form.h"
#include "platform/windows/single_dialog.h"

namespace mainwin {

ProPic::ProPic(boxes::BoxArrays& boxes)
    : LabelledBoxDialog(boxes, boxes::kPictureBox, QStringLiteral("添加/修改图像框"), true) {
    setObjectName(QStringLiteral("ProPic"));
}

// The box's own content drawn again at its new size: a picture stretched
// over it, a barcode drawn anew.
void ProPic::AfterApply(QWidget* box) {
    if (auto* picture = qobject_cast<boxes::PictureBox*>(box))
        boxes::SetPicBoxContent(*picture, picture->LinkItem());
}

ProPic* OpenProPic(boxes::BoxArrays& boxes, int row) {
    ProPic* dialog = platform::ShowSingleDialog<ProPic>([&boxes] {
        auto* made = new ProPic(boxes);
        platform::CenterForm(made);
        return made;
    }, MainForm());
    dialog->OpenOnRow(row);
    return dialog;
}

}  // namespace mainwin
