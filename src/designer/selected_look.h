#pragma once
// `SelectedLook`: a box is selected exactly when its control shows the
// selected look; the designer keeps no list of selected boxes. The look is
// one property per kind of box (see box_properties.h for the contract):
//   text box     BackColor   = kSelectedLookColor
//   check box    Appearance  = kFlatAppearance
//   picture box  BorderStyle = kFramedBorder
//   line         Selected    = true (kLineSelected; drawn kSelectedLookColor)
//   label        BorderStyle = kFramedBorder
#include <QtGlobal>

class QObject;

namespace designer {

// The grey (&HBBGGRR) of a selected text box's background and of a
// selected line.
inline constexpr qint32 kSelectedLookColor = 0xD0D0D0;
inline constexpr int kFlatAppearance = 0;
inline constexpr int kFramedBorder = 1;
// A line's selection is a flag of its own, never its colour: a line whose
// own colour is the grey above is not selected, and a selected line keeps
// its colour (it is drawn grey while selected).
inline constexpr char kLineSelected[] = "Selected";

// `IsCtlSelected`: whether ctl shows the selected look, judged by its
// `BoxKind` alone. False for a null object, anything without a `BoxKind`
// (a `NameLabel`, a grid) or an unknown kind, and whenever the property
// cannot be read. Changes nothing.
bool IsCtlSelected(const QObject* ctl);

}  // namespace designer
