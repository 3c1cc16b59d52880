#pragma once
// A picture box (`BoxKind` 2, array `II`): shows a picture file or a code
// (bar code, QR code) drawn on it. Its content, the value the rest of the
// program reads, is `LinkItem`: the picture's path or the code's text.
//
// What is drawn on the box goes onto a persistent surface of the box's own
// size, shown on every repaint, so a drawing stays until it is cleared
// (`Cls`) whether the box is covered, hidden or moved. The surface is a
// picture of 15 twips per pixel, so a `DrawingSurface` on it draws in the
// canvas's own twips. A resize keeps what was drawn at the top-left.
#include "boxes/box_face.h"
#include "boxes/box_kind.h"

#include <QImage>
#include <QWidget>

namespace boxes {

class PictureBox : public QWidget, public BoxFace {
    Q_OBJECT
    Q_CLASSINFO("ControlType", "PictureBox")
    Q_PROPERTY(int BoxKind READ Kind CONSTANT)
    Q_PROPERTY(int Index READ Index)
    Q_PROPERTY(QString Tag READ Tag WRITE SetTag)
    Q_PROPERTY(double Left READ Left WRITE SetLeft)
    Q_PROPERTY(double Top READ Top WRITE SetTop)
    Q_PROPERTY(double Width READ Width WRITE SetWidth)
    Q_PROPERTY(double Height READ Height WRITE SetHeight)
    Q_PROPERTY(QString LinkItem READ LinkItem WRITE SetLinkItem)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(QString FontName READ FontName WRITE SetFontName)
    Q_PROPERTY(double FontSize READ FontSize WRITE SetFontSize)
    Q_PROPERTY(bool FontBold READ FontBold WRITE SetFontBold)
    Q_PROPERTY(bool FontItalic READ FontItalic WRITE SetFontItalic)
    Q_PROPERTY(bool FontUnderline READ FontUnderline WRITE SetFontUnderline)
    Q_PROPERTY(bool FontStrikethru READ FontStrikethru WRITE SetFontStrikethru)
    Q_PROPERTY(int ForeColor READ ForeColor WRITE SetForeColor)
    Q_PROPERTY(int BackColor READ BackColor WRITE SetBackColor)
public:
    explicit PictureBox(QWidget* parent = nullptr);

    int Kind() const { return kPictureBox; }

    // The content: a picture path or a code text; empty for an empty box.
    QString LinkItem() const { return linkItem_; }
    void SetLinkItem(const QString& content) { linkItem_ = content; }

    // `Picture`: the picture loaded for the content; null when none.
    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture) { picture_ = picture; }

    // 0 none, 1 a single-line frame; any other value is refused.
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style);

    // The persistent surface. Draw on it, then Refresh to show it.
    QImage& Surface() { return surface_; }
    const QImage& Surface() const { return surface_; }
    // `Cls`: clears the surface to the back colour.
    void Cls();
    // Shows what was drawn on the surface.
    void Refresh() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void GeometryChanged() override;

private:
    void FitSurface();

    QString linkItem_;
    QImage picture_;
    QImage surface_;
    int borderStyle_ = 0;
};

}  // namespace boxes
