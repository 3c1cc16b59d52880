#include "boxes/box_face.h"

#include "boxes/box_placement.h"
#include "platform/vb_color.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

namespace boxes {

BoxFace::BoxFace(QWidget* self) : BoxControl(self) { PlaceWidget(self, 0, 0, 0, 0); }

void BoxFace::SetLeft(double left) { Move(left, top_, width_, height_); }

void BoxFace::SetTop(double top) { Move(left_, top, width_, height_); }

void BoxFace::SetWidth(double width) {
    if (width >= 0)
        Move(left_, top_, width, height_);
}

void BoxFace::SetHeight(double height) {
    if (height >= 0)
        Move(left_, top_, width_, height);
}

void BoxFace::Move(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    if (width >= 0)
        width_ = width;
    if (height >= 0)
        height_ = height;
    GeometryChanged();
}

void BoxFace::GeometryChanged() { PlaceWidget(Widget(), left_, top_, width_, height_); }

// ---- Font ----------------------------------------------------------------

template <class Change>
void BoxFace::ChangeFont(Change change) {
    QFont font = Widget()->font();
    change(font);
    Widget()->setFont(font);
    FontChanged();
}

QString BoxFace::FontName() const { return Widget()->font().family(); }

void BoxFace::SetFontName(const QString& name) {
    ChangeFont([&](QFont& font) { font.setFamily(name); });
}

double BoxFace::FontSize() const { return Widget()->font().pointSizeF(); }

void BoxFace::SetFontSize(double points) {
    if (points > 0)
        ChangeFont([&](QFont& font) { font.setPointSizeF(points); });
}

bool BoxFace::FontBold() const { return Widget()->font().bold(); }

void BoxFace::SetFontBold(bool on) {
    ChangeFont([&](QFont& font) { font.setBold(on); });
}

bool BoxFace::FontItalic() const { return Widget()->font().italic(); }

void BoxFace::SetFontItalic(bool on) {
    ChangeFont([&](QFont& font) { font.setItalic(on); });
}

bool BoxFace::FontUnderline() const { return Widget()->font().underline(); }

void BoxFace::SetFontUnderline(bool on) {
    ChangeFont([&](QFont& font) { font.setUnderline(on); });
}

bool BoxFace::FontStrikethru() const { return Widget()->font().strikeOut(); }

void BoxFace::SetFontStrikethru(bool on) {
    ChangeFont([&](QFont& font) { font.setStrikeOut(on); });
}

// ---- Colours -------------------------------------------------------------

void BoxFace::SetForeColor(qint32 color) {
    foreColor_ = color;
    ColorsChanged();
}

void BoxFace::SetBackColor(qint32 color) {
    backColor_ = color;
    ColorsChanged();
}

void BoxFace::CopyFace(const BoxFace& model) {
    left_ = model.left_;
    top_ = model.top_;
    width_ = model.width_;
    height_ = model.height_;
    GeometryChanged();
    const QFont& from = model.Widget()->font();
    ChangeFont([&](QFont& font) {
        font.setFamily(from.family());
        if (from.pointSizeF() > 0)
            font.setPointSizeF(from.pointSizeF());
        font.setBold(from.bold());
        font.setItalic(from.italic());
        font.setUnderline(from.underline());
        font.setStrikeOut(from.strikeOut());
    });
    foreColor_ = model.foreColor_;
    backColor_ = model.backColor_;
    ColorsChanged();
}

void BoxFace::ColorsChanged() {
    const QColor fore = platform::VbColorToQColor(foreColor_);
    const QColor back = platform::VbColorToQColor(backColor_);
    QPalette palette = Widget()->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, fore);
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window, QPalette::Button})
        palette.setColor(role, back);
    Widget()->setPalette(palette);
}

}  // namespace boxes
