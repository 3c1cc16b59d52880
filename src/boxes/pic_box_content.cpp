#include "boxes/pic_box_content.h"

#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"
#include "boxes/picture_box.h"
#include "document/open_format.h"
#include "platform/printing/drawing_surface.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/tell/message_box.h"
#include "symbols/barcode_standard.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <functional>

namespace boxes {
namespace {

// The picture stretched over the whole surface; the aspect ratio is not
// kept, the box decides the shape.
void PaintPictureOver(PictureBox& box) {
    if (box.Picture().isNull())
        return;
    QPainter painter(&box.Surface());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(box.Surface().rect(), box.Picture());
    painter.end();
    box.Refresh();
}

void EmptyBox(PictureBox& box) {
    box.SetLinkItem(QString());
    box.SetPicture(QImage());
    box.Cls();
}

// The font of the Code 39 text line is the one of the box's row (`fName`);
// a box that is not one of the open format's (or has no row) uses its own,
// which the row gave it.
QString SymbolFontName(const PictureBox& box) {
    const document::OpenFormat& open = document::Open();
    const BoxParamGrid* grid = open.Rows();
    const document::BoxContent* shown = open.Boxes().Find(box.Index());
    if (grid != nullptr && shown != nullptr && !box.Tag().isEmpty()) {
        const int row = int(platform::Val(box.Tag()));
        if (row == shown->row && row >= grid->FixedRows() && row < grid->Rows())
            return grid->TextMatrix(row, kColFName);
    }
    return box.FontName();
}

// The picture of path, read now unless given.
void ShowPicture(PictureBox& box, const QString& path, const QImage* read = nullptr) {
    // A path naming no file is not kept: the box stays empty.
    if (!QFileInfo::exists(path))
        return;
    box.SetLinkItem(path);
    if (read) {
        box.SetPicture(*read);
    } else {
        // A file that is no readable picture is still the content; it shows
        // nothing, as an unreadable scan would on paper.
        QImageReader reader(path);
        reader.setAutoTransform(true);
        box.SetPicture(reader.read());
    }
    PaintPictureOver(box);
    box.setToolTip(QStringLiteral("当前图片：") + path);
}

// The symbol as the box is now: all the drawing depends on is taken along,
// as the drawing is made only when the surface is next needed. Until the
// canvas is painted again (a batch printing record after record) the
// contents set meanwhile draw nothing.
std::function<void(QImage&)> CodeDrawing(const PictureBox& box, int standard, const QString& text) {
    const double widthTwips = box.Width();
    const double heightTwips = box.Height();
    symbols::SymbolBox where;
    where.fontSize = symbols::SymbolFontSize(box.FontSize(), box.FontSize());
    where.fontName = SymbolFontName(box);
    return [=](QImage& image) {
        platform::DrawingSurface surface(image);
        using platform::kScaleMillimeters;
        using platform::kScaleTwips;
        symbols::SymbolBox at = where;
        at.w = surface.ScaleX(widthTwips, kScaleTwips, kScaleMillimeters);
        at.h = surface.ScaleY(heightTwips, kScaleTwips, kScaleMillimeters);
        // A surface that cannot draw only leaves the box blank: the user
        // heard what the text itself lacks when it was set, and a message
        // in the middle of a repaint would come at no moment of theirs.
        symbols::DrawSymbol(surface, standard, text, at);
        surface.End();
    };
}

void DrawCode(PictureBox& box, const QString& text, bool tell) {
    const int standard = document::Open().BarcodeStandard();
    box.OweDrawing(CodeDrawing(box, standard, text));
    box.SetLinkItem(text);
    box.setToolTip(QStringLiteral("当前条码：") + text);
    box.Refresh();
    if (tell) {
        if (const symbols::SymbolError error = symbols::ValidateSymbolText(standard, text))
            platform::MsgBox(*error);
    }
}

}  // namespace

QString EmptyPicBoxTip() {
    return QStringLiteral("点鼠标右键，在弹出菜单选相应的菜单项，可添加/更改图片或输入条码。");
}

void SetPicBoxContent(PictureBox& box, const QString& content, PicContentNotice notice) {
    const QString previous = box.LinkItem();
    const bool isPicture = symbols::IsPictureContent(content);
    // The same picture again (a move, a resize, a new look): the picture
    // read when it became the content is stretched over the box once more.
    // Only pictures take this path: a code is drawn anew at the box's size.
    if (isPicture && content == previous) {
        PaintPictureOver(box);
        return;
    }
    box.setToolTip(EmptyPicBoxTip());
    if (!previous.isEmpty())
        EmptyBox(box);
    if (content.isEmpty())
        return;
    if (isPicture)
        ShowPicture(box, content);
    else
        DrawCode(box, content, notice == PicContentNotice::IfNew && content != previous);
}

void CarryPicBoxContent(PictureBox& box, const QString& content, const QImage& picture) {
    if (picture.isNull() || content == box.LinkItem() || !symbols::IsPictureContent(content)) {
        SetPicBoxContent(box, content, PicContentNotice::Never);
        return;
    }
    box.setToolTip(EmptyPicBoxTip());
    if (!box.LinkItem().isEmpty())
        EmptyBox(box);
    ShowPicture(box, content, &picture);
}

}  // namespace boxes
