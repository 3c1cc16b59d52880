/*
 * Exports a widget's picture as a JPEG: grabs the widget, asks for a name, confirms a replacement
 * and hands the image to the installed save command. Without a command the export stops before
 * grabbing anything.
 */
#include "designer/output_picture.h"

#include "platform/tell/message_box.h"

#include <QFileInfo>
#include <QPixmap>

namespace designer {
namespace {

SavePictureCommand& TheSavePictureCommand() {
    static SavePictureCommand command;
    return command;
}

}  // namespace

void SetSavePictureCommand(SavePictureCommand command) { TheSavePictureCommand() = std::move(command); }

QImage CaptureWindowPicture(QWidget* pic) {
    return pic ? pic->grab().toImage() : QImage();
}

QString JpegFileName(const QString& chosen) {
    return chosen.endsWith(QStringLiteral(".jpg"), Qt::CaseSensitive) ? chosen : chosen + QStringLiteral(".jpg");
}

void OutputPicture(QWidget* pic, platform::CommonDialog& cmd, QImage& captured) {
    // A copy: the save may pump events, and the window that installed the
    // command may close meanwhile.
    const SavePictureCommand save = TheSavePictureCommand();
    if (!pic || !save)
        return;
    // Grabbed before the dialog opens, so captured already holds the new picture even when the
    // user then cancels.
    captured = CaptureWindowPicture(pic);
    cmd.Filter = QStringLiteral("*.jpg|*.jpg");
    cmd.FilterIndex = 1;
    try {
        if (!cmd.ShowSave())
            return;
    } catch (const platform::DialogCancelled&) {
        return;
    }
    // The existence check needs the completed name: for "a" it asks about "a.jpg", the path the
    // save receives.
    const QString name = JpegFileName(cmd.FileName);
    if (QFileInfo::exists(name) &&
        !platform::AskYesNo(QStringLiteral("文件“%1”已存在，是否覆盖？").arg(name)))
        return;
    if (!save(captured, name))
        platform::MsgBox(QStringLiteral("保存图片出错！"));
}

}  // namespace designer
