/*
 * Keeps a widget's drawing in an off-screen image and copies that image to the screen on each
 * paint. A drawing may also wait as a stored function; reading, painting and a change of size all
 * go through MakeOwedDrawing first, so none of them works on a surface that lacks it. New content
 * is only recorded here and announced through ContentSet.
 */
#include "boxes/picture_box.h"

#include "boxes/box_placement.h"
#include "platform/geometry/screen_metrics.h"
#include "platform/runtime/vb_color.h"

#include <QPainter>

#include <utility>

namespace boxes {

namespace {

QImage BlankSurface(QSize size, qint32 backColor) {
    // At least 1 by 1, because a QImage of zero width or height is null and cannot be painted on.
    QImage surface(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    surface.setDotsPerMeterX(platform::kPixelsPerMetre);
    surface.setDotsPerMeterY(platform::kPixelsPerMetre);
    surface.fill(platform::VbColorToQColor(backColor));
    return surface;
}

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), BoxFace(this) {
    surface_ = BlankSurface(QSize(1, 1), BackColor());
}

void PictureBox::SetBorderStyle(int style) {
    if (style != 0 && style != 1)
        return;
    borderStyle_ = style;
    update();
}

QImage& PictureBox::Surface() {
    MakeOwedDrawing();
    return surface_;
}

const QImage& PictureBox::Surface() const {
    MakeOwedDrawing();
    return surface_;
}

void PictureBox::OweDrawing(std::function<void(QImage&)> draw) {
    owedDrawing_ = std::move(draw);
}

void PictureBox::MakeOwedDrawing() const {
    if (!owedDrawing_)
        return;
    // Taken out first: the drawing is owed once, whatever it reads.
    const std::function<void(QImage&)> draw = std::exchange(owedDrawing_, nullptr);
    draw(surface_);
}

void PictureBox::Cls() {
    // Dropped as well, or the next paint would put the old drawing onto the cleared surface.
    owedDrawing_ = nullptr;
    surface_.fill(platform::VbColorToQColor(BackColor()));
    update();
}

void PictureBox::GeometryChanged() {
    BoxFace::GeometryChanged();
    FitSurface();
}

void PictureBox::FitSurface() {
    const QSize size = TwipsToPixelRect(Left(), Top(), Width(), Height()).size().expandedTo(QSize(1, 1));
    // A mere move stops here and leaves an owed drawing still owed.
    if (size == surface_.size())
        return;
    // An owed drawing goes onto the surface it was meant for, so the resize
    // keeps it at the top-left as it keeps any drawing.
    MakeOwedDrawing();
    // From 100 by 50 pixels to 80 by 60, the right 20 columns are cut off and the 10 new rows at
    // the bottom show the back colour.
    QImage grown = BlankSurface(size, BackColor());
    QPainter painter(&grown);
    painter.drawImage(0, 0, surface_);
    painter.end();
    surface_ = grown;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    MakeOwedDrawing();
    QPainter painter(this);
    painter.drawImage(0, 0, surface_);
    if (borderStyle_ == 1) {
        painter.setPen(Qt::black);
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so without
        // the -1 its right and bottom edges would fall outside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureBox::SetLinkItem(const QString& content) {
    if (linkItem_ == content)
        return;
    linkItem_ = content;
    ContentSet();
}

}  // namespace boxes
