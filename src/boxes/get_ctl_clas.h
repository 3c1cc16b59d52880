#pragma once
// `GetCtlClas`: the `BoxKind` of a control, judged by its control type
// ("TextBox", "CheckBox", "PictureBox", "Line", "Label"), which each box
// class names in its class info "ControlType". A `NameLabel`, being a
// label, gives 4; any other control, and no control, gives 0.
#include <QString>
#include <QtGlobal>

class QObject;

namespace boxes {

// The class-info key naming a control's type.
inline constexpr char kControlTypeInfo[] = "ControlType";

// The control's type name, or the empty text for a control of none.
QString ControlTypeName(const QObject* control);

qint16 GetCtlClas(const QObject* control);

}  // namespace boxes
