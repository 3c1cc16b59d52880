/*
 * Builds Qt widgets for a form from a name, a text and a rectangle in twips. The makers differ in
 * the widget class and its constructor arguments, then pass the new object through one shared
 * helper that names it, places it and hands the same pointer back. Each widget is a child of the
 * given parent, which deletes it with itself when not null. Grid shape and colours are applied to
 * finished widgets in separate calls.
 */
#include "mainwin/designer/mf_control_factory.h"

#include "mainwin/mf_twips.h"
#include "platform/grid/flex_grid.h"
#include "platform/program/warn.h"
#include "platform/runtime/vb_color.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>

namespace mainwin::ctl {
namespace {

// Templated on the widget class so that each maker can return its own type without a cast.
template <class Control>
Control* Placed(Control* control, const QString& name, const Rect& place) {
    control->setObjectName(name);
    twips::Place(control, place.left, place.top, place.width, place.height);
    return control;
}

// Red sits in the low byte, so 0x0000FF is pure red here, while read as RRGGBB it would be blue;
// hence the conversion through `VbColorToQColor` before use in a palette.
constexpr qint32 kRed = 0x0000FF;  // &HBBGGRR
constexpr qint32 kWhite = 0xFFFFFF;

}  // namespace

// Index 0 is an array element too: ("COM", 0) gives "COM(0)", ("COM", -1) gives "COM".
QString ControlName(const char* name, int index) {
    const QString base = QString::fromUtf8(name);
    return index < 0 ? base : QStringLiteral("%1(%2)").arg(base).arg(index);
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, const Rect& place) {
    return Placed(new QLabel(caption, parent), name, place);
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, const Rect& place) {
    return Placed(new QPushButton(caption, parent), name, place);
}

QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QString& caption, const Rect& place) {
    return Placed(new QCheckBox(caption, parent), name, place);
}

QLineEdit* MakeTextBox(QWidget* parent, const QString& name, const QString& text, const Rect& place) {
    return Placed(new QLineEdit(text, parent), name, place);
}

QGroupBox* MakeFrame(QWidget* parent, const QString& name, const QString& caption, const Rect& place) {
    return Placed(new QGroupBox(caption, parent), name, place);
}

QFrame* MakePanel(QWidget* parent, const QString& name, const Rect& place) {
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::NoFrame);
    return Placed(panel, name, place);
}

QScrollBar* MakeScrollBar(QWidget* parent, const QString& name, bool horizontal, const Rect& place) {
    return Placed(new QScrollBar(horizontal ? Qt::Horizontal : Qt::Vertical, parent), name, place);
}

platform::FlexGrid* MakeGrid(QWidget* parent, const QString& name, const Rect& place) {
    return Placed(new platform::FlexGrid(parent), name, place);
}

// The first `GridError` ends the sequence: if `SetCols` throws, the rows stay set and both fixed
// counts are left as they were. Other exception types pass to the caller.
void ShapeGrid(platform::FlexGrid* grid, int rows, int cols, int fixedRows, int fixedCols) {
    try {
        grid->Model().SetRows(rows);
        grid->Model().SetCols(cols);
        grid->Model().SetFixedRows(fixedRows);
        grid->Model().SetFixedCols(fixedCols);
    } catch (const platform::GridError& e) {
        // The window still opens; the grid functions reshape the grid anyway.
        platform::Warn(grid->objectName() + QStringLiteral(": ") + QString::fromUtf8(e.what()));
    }
}

// Changes one role in a copy of the label's palette, so its other colours stay.
void SetRedText(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, platform::VbColorToQColor(kRed));
    label->setPalette(palette);
}

void SetPaperBackground(QWidget* surface) {
    QPalette palette = surface->palette();
    palette.setColor(QPalette::Window, platform::VbColorToQColor(kWhite));
    surface->setPalette(palette);
    // Its own role: a child would otherwise paint with its frame's role.
    surface->setBackgroundRole(QPalette::Window);
    // Without this a plain child widget lets its parent's background show through, and the white
    // would not appear.
    surface->setAutoFillBackground(true);
}

}  // namespace mainwin::ctl
