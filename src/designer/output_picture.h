#pragma once
// "导出图片" of the chart's popup menu: the picture box as it shows itself,
// frame included, saved as a JPEG file under a name the user chooses.
#include "platform/tell/common_dialog.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

namespace designer {

// What writes the picture (the history's JPEG writer at quality 80), which
// the statistics window installs; true when the file was written. Unset,
// the command asks for nothing and saves nothing.
using SavePictureCommand = std::function<bool(const QImage& picture, const QString& path)>;
void SetSavePictureCommand(SavePictureCommand command);

// The picture of pic with its frame, drawn by the widget itself: another
// window lying over it is not in it.
QImage CaptureWindowPicture(QWidget* pic);

// The save dialog's name as the picture is written: ".jpg" added unless it
// ends in ".jpg" exactly ("a.JPG" becomes "a.JPG.jpg").
QString JpegFileName(const QString& chosen);

// The command: captures pic into captured, asks cmd for the file name
// (filter "*.jpg"), asks before replacing a file ("文件“<name>”已存在，是否
// 覆盖？"), and saves; "保存图片出错！" when saving fails. A cancel saves
// nothing.
void OutputPicture(QWidget* pic, platform::CommonDialog& cmd, QImage& captured);

}  // namespace designer
