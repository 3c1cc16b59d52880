// "添加  图片" and "输入条形码" of the box menu on a picture box.
#include "mainwin/designer/box_menu_commands.h"

#include "boxes/pic_box_content.h"
#include "boxes/picture_box.h"
#include "platform/tell/input_box.h"
#include "platform/tell/message_box.h"
#include "store/file_dialog.h"
#include "symbols/barcode_standard.h"

#include <QFileInfo>

namespace mainwin {
namespace {

// A picture box shows JPEG files only; any other path would be drawn as a
// barcode of its letters. So only JPEG files are offered.
const QString kJpegFilter = QStringLiteral("JPEG格式(*.jpg)|*.jpg");

}  // namespace

void AddPicToBox(QObject* ctl) {
    auto* box = qobject_cast<boxes::PictureBox*>(ctl);
    if (!box)
        return;
    const QString path = store::FileDialog(kJpegFilter, false, QString());
    if (path.isEmpty())
        return;
    if (!QFileInfo::exists(path)) {
        platform::MsgBox(QStringLiteral("图片文件“%1”不存在！").arg(path));
        return;
    }
    // A name typed past the filter may still be another kind of file.
    if (!symbols::IsPictureContent(path)) {
        platform::MsgBox(QStringLiteral("只能添加JPG格式的图片文件！"));
        return;
    }
    boxes::SetPicBoxContent(*box, path);
}

void InputBarCode(QObject* ctl) {
    auto* box = qobject_cast<boxes::PictureBox*>(ctl);
    if (!box)
        return;
    const std::optional<QString> answer =
        platform::InputBoxOrCancel(QStringLiteral("请输入条形码（数字串）："), QString(), box->LinkItem());
    // Cancel keeps what the box holds; an empty answer clears it.
    if (!answer)
        return;
    boxes::SetPicBoxContent(*box, answer->trimmed());
}

}  // namespace mainwin
