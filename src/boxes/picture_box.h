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
//
// A drawing may also be owed to the surface (`OweDrawing`): it is made the
// first time the surface is needed - painted, read or resized - so a box
// whose content changes many times before the canvas is shown again (a
// batch printing record after record) draws only the last one.
#include "boxes/box_face.h"
#include "boxes/box_kind.h"

#include <QImage>
#include <QWidget>

#include <functional>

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
    // Tells the content watcher when the content differs.
    void SetLinkItem(const QString& content);

    // `Picture`: the picture loaded for the content; null when none.
    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture) { picture_ = picture; }

    // 0 none, 1 a single-line frame; any other value is refused.
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style);

    // The persistent surface, with any owed drawing made. Draw on it, then
    // Refresh to show it.
    QImage& Surface();
    const QImage& Surface() const;
    // Owes draw to the surface, in place of any drawing owed before (a new
    // content is drawn on a cleared surface): what reads the surface
    // afterwards finds it drawn, as if draw had run now. draw must take all
    // it depends on with it, as it runs later.
    void OweDrawing(std::function<void(QImage&)> draw);
    // `Cls`: clears the surface to the back colour; a drawing owed is
    // dropped.
    void Cls();
    // Shows what was drawn on the surface.
    void Refresh() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void GeometryChanged() override;

private:
    void FitSurface();
    // Makes the owed drawing, if any; the surface is logically unchanged,
    // hence const.
    void MakeOwedDrawing() const;

    QString linkItem_;
    QImage picture_;
    mutable QImage surface_;
    mutable std::function<void(QImage&)> owedDrawing_;
    int borderStyle_ = 0;
};

}  // namespace boxes
