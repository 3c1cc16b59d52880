#pragma once
// The font and colour dialogs of the boxes, run on the program's one common
// dialog `CMD` (platform::SharedCommonDialog(), hosted by the popup-menu
// form). A box is any object with the font properties of box_properties.h.
// `CMD` keeps flags, font, colour and `CancelError` between uses.
#include <QtGlobal>

class QObject;
class QWidget;

namespace designer {

// `CMD` `Flags` for a box font: screen and printer fonts, with the
// strikethrough, underline and colour effects (259).
inline constexpr int kBoxFontFlags = 0x103;

// `LoadFontDialog`: presets `CMD`'s font dialog from box: flags 259, font
// name "宋体" unless the box has a font name of its own, then its size,
// bold, italic, fore colour, strikethrough and underline. A property the
// box lacks leaves that setting as it was; nothing fails.
void LoadFontDialog(const QObject* box);

// `ApplyFontDialog`: with show, shows the font dialog (then the colour,
// since the platform's font dialog has none) with `CancelError` set; with
// apply, gives box the dialog's font name, size (0 becomes 0.1, one above
// the format's font size limit the limit), bold,
// italic, colour as `ForeColor`, strikethrough and underline. True on
// success; false on a cancel or any failure, with the box unchanged.
// Both dialogs belong to owner, the window that asks (null: the window
// the box owner rules give, see platform::BoxOwner).
bool ApplyFontDialog(QObject* box, bool show, bool apply, QWidget* owner = nullptr);

// `ChooseBoxFont`: `LoadFontDialog`(box), then `ApplyFontDialog`(box, true,
// true, owner); true when the user chose a font and the box took it.
bool ChooseBoxFont(QObject* box, QWidget* owner = nullptr);

// `PickColor`: shows the colour dialog preset to color (with whatever flags
// and `CancelError` `CMD` last had), owned by owner, and gives the chosen
// colour, or color itself when nothing was chosen. Never fails.
qint32 PickColor(qint32 color, QWidget* owner = nullptr);

}  // namespace designer
