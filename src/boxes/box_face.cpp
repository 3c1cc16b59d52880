/*
 * Keeps a box's place, size and colours as its own numbers and pushes them to the Qt widget, while
 * font values are read from and written to the widget itself. Setters of place and size end in
 * GeometryChanged, font setters in FontChanged and colour setters in ColorsChanged; these three
 * are virtual, so a derived box can add to or replace the step. CopyFace goes through the same
 * three hooks, once each. Sizes below zero and font sizes of zero or less leave the old value
 * standing.
 */
#include "boxes/box_face.h"

#include "boxes/box_placement.h"
#include "platform/runtime/vb_color.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

namespace boxes {

// PlaceWidget is called directly because a virtual GeometryChanged called from this constructor
// would not reach a derived class's override.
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

// Left and top are taken whatever their sign, but a negative width or height keeps the old one:
// Move(10, 20, -1, 50) on a box 100 wide gives 10, 20, 100, 50.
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
    // Works on a copy of the current font, so that attributes the change does not touch survive.
    // FontChanged runs last, when the widget already has the new font to measure with.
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

// The fields are written before their hook runs, since the hooks read the fields and take no
// arguments.
void BoxFace::CopyFace(const BoxFace& model) {
    left_ = model.left_;
    top_ = model.top_;
    width_ = model.width_;
    height_ = model.height_;
    GeometryChanged();
    const QFont& from = model.Widget()->font();
    ChangeFont([&](QFont& font) {
        font.setFamily(from.family());
        // Qt reports -1 as the point size of a font set in pixels; this box then keeps the size it
        // has.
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

namespace {

constexpr QPalette::ColorRole kTextRoles[] = {QPalette::WindowText, QPalette::Text, QPalette::ButtonText};
constexpr QPalette::ColorRole kAreaRoles[] = {QPalette::Base, QPalette::Window, QPalette::Button};

// True only if all three colour groups agree, so a box that looks right while active but not while
// disabled still counts as different.
bool ShowsColors(const QPalette& palette, const QColor& fore, const QColor& back) {
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (QPalette::ColorRole role : kTextRoles) {
            if (palette.color(group, role) != fore)
                return false;
        }
        for (QPalette::ColorRole role : kAreaRoles) {
            if (palette.color(group, role) != back)
                return false;
        }
    }
    return true;
}

}  // namespace

// setColor without a group sets the role for the active, inactive and disabled groups alike, which
// is what ShowsColors checks for. Roles outside the two lists keep the colours of base.
QPalette BoxPalette(QPalette base, qint32 fore, qint32 back) {
    const QColor foreColor = platform::VbColorToQColor(fore);
    const QColor backColor = platform::VbColorToQColor(back);
    for (QPalette::ColorRole role : kTextRoles)
        base.setColor(role, foreColor);
    for (QPalette::ColorRole role : kAreaRoles)
        base.setColor(role, backColor);
    return base;
}

void BoxFace::ColorsChanged() {
    // A palette of its own only where the inherited one shows other
    // colours: the box layer shows those of a new box, and a rebuild makes
    // hundreds of boxes, each change of palette costly. A box whose colours
    // become those of its parent again inherits them again, as a new one.
    QWidget* widget = Widget();
    const QColor fore = platform::VbColorToQColor(foreColor_);
    const QColor back = platform::VbColorToQColor(backColor_);
    const QWidget* parent = widget->parentWidget();
    // WA_SetPalette is set while the widget has a palette of its own; an empty palette gives that
    // up. This must come before the next test, which then sees the inherited colours: a
    // red-on-white box set back to black under a black-on-white parent drops its palette here and
    // gets no new one below.
    if (widget->testAttribute(Qt::WA_SetPalette) && parent && ShowsColors(parent->palette(), fore, back))
        widget->setPalette(QPalette());
    if (!ShowsColors(widget->palette(), fore, back))
        widget->setPalette(BoxPalette(widget->palette(), foreColor_, backColor_));
}

BoxFace* AsBoxFace(QObject* control) { return dynamic_cast<BoxFace*>(control); }

const BoxFace* AsBoxFace(const QObject* control) { return dynamic_cast<const BoxFace*>(control); }

}  // namespace boxes
